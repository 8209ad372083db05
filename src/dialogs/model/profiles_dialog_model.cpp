/*
 * Formats the "Profiles" dialog's messages, suggests a name for Save as, and decides whether a
 * rename has anything to do.
 */
#include "dialogs/model/profiles_dialog_model.h"

namespace Tarnwell {

std::string ProfileLoadedMessage(const std::string& name) { return "Profile \"" + name + "\" loaded."; }

std::string DeleteProfileQuestion(const std::string& name) { return "Delete profile \"" + name + "\"?"; }

std::string SuggestedProfileName(const ComparisonProfile& current) {
  return current.name.empty() ? "My Profile" : current.name;
}

bool IsRealRename(const std::string& oldName, const std::string& newName) {
  // The comparison is case-sensitive: "A" to "a" is a real rename, while "A" to "A" or to "" is
  // not.
  return !newName.empty() && newName != oldName;
}

}  // namespace Tarnwell
