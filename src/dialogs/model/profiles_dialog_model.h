#pragma once
#include <string>

#include "engine/comparison_profile.h"

namespace Tarnwell {

// The texts and small rules of the "Profiles" dialog.

inline constexpr const char* kProfilesTitle = "Profiles";
inline constexpr const char* kSavedProfilesLabel = "Saved profiles:";
inline constexpr const char* kProfileLoadedCaption = "Profile";
inline constexpr const char* kProfileErrorCaption = "Error";
inline constexpr const char* kLoadProfileFailed = "Failed to load profile.";
inline constexpr const char* kSaveProfileFailed = "Failed to save profile.";
inline constexpr const char* kRenameProfileFailed = "Failed to rename profile.";
inline constexpr const char* kSaveProfileCaption = "Save Current Settings As Profile";
inline constexpr const char* kSaveProfilePrompt = "Profile name:";
inline constexpr const char* kRenameProfileCaption = "Rename Profile";
inline constexpr const char* kRenameProfilePrompt = "New name:";
inline constexpr const char* kDeleteProfileCaption = "Confirm Delete";

// Profile "<name>" loaded.
std::string ProfileLoadedMessage(const std::string& name);
// Delete profile "<name>"?
std::string DeleteProfileQuestion(const std::string& name);

// The name Save as suggests: the current settings' own name, else "My Profile".
std::string SuggestedProfileName(const ComparisonProfile& current);

// True when a rename from oldName to newName has anything to do: a new name that is not
// empty and not byte for byte the old one.
bool IsRealRename(const std::string& oldName, const std::string& newName);

}  // namespace Tarnwell
