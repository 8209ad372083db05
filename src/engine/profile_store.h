#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/comparison_profile.h"

namespace Tarnwell {

// Comparison profiles, one small JSON file each ("<name>.json", with \ / " * : < > ? | and
// NUL in the name turned into '_') in one folder. The files are written in a fixed layout
// and read back by looking up each member by key, so members may stand in any order and
// unknown ones are ignored. Writes are atomic; failures are logged and returned as false.
// Holds nothing but the folder; not shared between threads.
class ProfileStore {
 public:
  // The store in DefaultFolder().
  ProfileStore();
  explicit ProfileStore(std::string folder);

  // "profiles" in the roaming app-data folder; empty when that folder is unknown.
  static std::string DefaultFolder();

  // Writes the profile to the file of its name (an empty name gives ".json"), creating the
  // folder first when it is missing. False when the folder or the file cannot be written.
  bool SaveProfile(const ComparisonProfile& profile);

  // Reads the file of name into profile: every field is set, from the file or from its
  // default. True when the file holds a non-empty name; when the file cannot be read,
  // false and profile unchanged.
  bool LoadProfile(const std::string& name, ComparisonProfile& profile);

  // Removes the file of name; false when there was none or it is not a file.
  bool DeleteProfile(const std::string& name);

  // Loads oldName, saves it as newName and removes the old file when the two names lead to
  // different files. A profile already filed under newName is replaced.
  bool RenameProfile(const std::string& oldName, const std::string& newName);

  // The stems of the folder's "*.json" entries (of any kind), in byte order: a name with a
  // replaced character is listed, and loads, under its stem.
  std::vector<std::string> ListProfiles() const;

  std::string GetProfilePath(const std::string& name) const;
  const std::string& ProfilesFolder() const { return profilesFolder_; }

  static std::string SerializeProfile(const ComparisonProfile& profile);
  // False when the text names no profile (no or an empty "name").
  static bool ParseProfile(const std::string& text, ComparisonProfile& profile);

  // The value of the first member named key: true or false (after blanks, tabs and line
  // ends), else fallback. Only member names match, never text inside a string value.
  static bool ExtractBool(std::string_view text, std::string_view key, bool fallback);
  // The first string after the member named key, unescaped; fallback when there is none.
  static std::string ExtractString(std::string_view text, std::string_view key, const std::string& fallback);

 private:
  std::string profilesFolder_;
};

}  // namespace Tarnwell
