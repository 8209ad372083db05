/*
 * Stores comparison profiles as JSON files in one folder, one file per profile name. The kSwitches
 * table drives both writing and reading. Reading finds each key with a scanner that steps from one
 * quoted string to the next, so a switch missing from a file keeps the default of a fresh
 * ComparisonProfile. Rename is a load, then a save under the new name, then a removal of the old
 * file.
 */
#include "engine/profile_store.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "core/json_escape.h"
#include "core/logger.h"
#include "platform/ascii_text.h"
#include "platform/atomic_file.h"
#include "platform/path_checks.h"
#include "platform/state_file.h"
#include "platform/user_folders.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;

// The switches in file order, with their members.
using Switch = bool ComparisonProfile::*;
// One table drives both SerializeProfile and ParseProfile, so a switch added here is written and
// read back under the same key.
const std::pair<const char*, Switch> kSwitches[] = {
    {"checkMissingFiles", &ComparisonProfile::checkMissingFiles},
    {"checkFileSizes", &ComparisonProfile::checkFileSizes},
    {"checkModDates", &ComparisonProfile::checkModDates},
    {"deepComparison", &ComparisonProfile::deepComparison},
    {"ignoreCase", &ComparisonProfile::ignoreCase},
    {"enableAlignment", &ComparisonProfile::enableAlignment},
    {"matchByIdentity", &ComparisonProfile::matchByIdentity},
    {"autoNormalizeEOL", &ComparisonProfile::autoNormalizeEOL},
    {"filterIdentical", &ComparisonProfile::filterIdentical},
    {"filterOnlyInOne", &ComparisonProfile::filterOnlyInOne},
    {"showOnlyDiffs", &ComparisonProfile::showOnlyDiffs},
    {"flatView", &ComparisonProfile::flatView},
    {"showLeftNewer", &ComparisonProfile::showLeftNewer},
    {"showRightNewer", &ComparisonProfile::showRightNewer},
    {"alwaysFolders", &ComparisonProfile::alwaysFolders},
};

// The texts of these lines are fixed as they stand, without the class name before them.
void LogError(const std::string& text) { Logger::Instance().Error(text); }

std::string FormatBoolField(const std::string& key, bool value) {
  return "  \"" + key + "\": " + (value ? "true" : "false");
}

// Each byte that cannot stand in a file name is replaced one for one, so the length stays the
// same, and "a/b" and "a_b" both give the stem "a_b".
std::string FileStem(const std::string& name) {
  std::string stem = name;
  for (char& c : stem)
    if (c == '/' || c == '\\' || c == '"' || c == '*' || c == ':' || c == '<' || c == '>' || c == '?' || c == '|' ||
        c == '\0')
      c = '_';
  return stem;
}

// The index just past the colon that follows the first member name equal to key; npos when
// there is none. Strings are stepped over whole, so a value never passes for a key.
size_t FindMemberValue(std::string_view text, std::string_view key) {
  // The scan jumps from each string's closing quote to the next opening quote, so every quoted
  // text, key or value, is consumed whole. A quote inside a value therefore never starts a new
  // member.
  size_t open = text.find('"');
  while (open != std::string_view::npos) {
    size_t close = FindJsonStringEnd(text, open);
    if (close == std::string_view::npos) return std::string_view::npos;
    size_t after = close + 1;
    while (after < text.size() && IsBlank(text[after])) ++after;
    // Blanks may stand between the name and the colon. The name is compared in its escaped form,
    // byte for byte.
    if (after < text.size() && text[after] == ':' && text.substr(open + 1, close - open - 1) == key) return after + 1;
    open = text.find('"', close + 1);
  }
  return std::string_view::npos;
}

}  // namespace

ProfileStore::ProfileStore() : ProfileStore(DefaultFolder()) {}

ProfileStore::ProfileStore(std::string folder) : profilesFolder_(std::move(folder)) {}

std::string ProfileStore::DefaultFolder() {
  std::string roaming = RoamingAppDataFolder();
  // With no roaming folder the folder is empty, and save, load, delete and list then give false or
  // an empty list.
  return roaming.empty() ? std::string() : JoinPath(roaming, "profiles");
}

std::string ProfileStore::GetProfilePath(const std::string& name) const {
  return JoinPath(profilesFolder_, FileStem(name) + ".json");
}

std::string ProfileStore::SerializeProfile(const ComparisonProfile& profile) {
  std::string out = "{\n  \"name\": " + JsonQuote(profile.name) + ",\n";
  for (size_t i = 0; i < std::size(kSwitches); ++i) {
    out += FormatBoolField(kSwitches[i].first, profile.*kSwitches[i].second);
    out += i + 1 < std::size(kSwitches) ? ",\n" : "\n";
  }
  return out + "}\n";
}

bool ProfileStore::ExtractBool(std::string_view text, std::string_view key, bool fallback) {
  size_t at = FindMemberValue(text, key);
  if (at == std::string_view::npos) return fallback;
  while (at < text.size() && IsBlank(text[at])) ++at;
  std::string_view value = text.substr(at);
  if (value.substr(0, 4) == "true") return true;
  if (value.substr(0, 5) == "false") return false;
  return fallback;
}

std::string ProfileStore::ExtractString(std::string_view text, std::string_view key, const std::string& fallback) {
  size_t at = FindMemberValue(text, key);
  if (at == std::string_view::npos) return fallback;
  // The value is taken from the next quote after the colon, wherever it lies, so a member whose
  // value is not a string yields the following string in the text.
  size_t open = text.find('"', at);
  if (open == std::string_view::npos) return fallback;
  size_t close = FindJsonStringEnd(text, open);
  if (close == std::string_view::npos) return fallback;
  return JsonUnescape(text.substr(open + 1, close - open - 1));
}

bool ProfileStore::ParseProfile(const std::string& text, ComparisonProfile& profile) {
  const ComparisonProfile defaults;
  profile.name = ExtractString(text, "name", "");
  // A switch that is absent, or not a boolean in the text, takes the value of a
  // default-constructed profile, so every switch is set even from a file that holds only a name.
  for (const auto& [key, field] : kSwitches) profile.*field = ExtractBool(text, key, defaults.*field);
  return !profile.name.empty();
}

bool ProfileStore::SaveProfile(const ComparisonProfile& profile) {
  try {
    if (profilesFolder_.empty() || !EnsureFolder(profilesFolder_)) {
      LogError("Failed to save profile: cannot create the folder " + profilesFolder_);
      return false;
    }
    std::string error;
    if (!WriteFileAtomically(GetProfilePath(profile.name), SerializeProfile(profile), &error)) {
      LogError("Failed to save profile: " + error);
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    LogError(std::string("Failed to save profile: ") + e.what());
    return false;
  }
}

bool ProfileStore::LoadProfile(const std::string& name, ComparisonProfile& profile) {
  try {
    std::string text;
    // A missing or unreadable file returns false with no log entry and leaves profile untouched.
    if (profilesFolder_.empty() || !ReadStateFileBytes(GetProfilePath(name), text)) return false;
    return ParseProfile(text, profile);
  } catch (const std::exception& e) {
    LogError(std::string("Failed to load profile: ") + e.what());
    return false;
  }
}

bool ProfileStore::DeleteProfile(const std::string& name) {
  // POSIX unlink removes only non-directories, so a folder named like the profile file gives
  // false.
  return !profilesFolder_.empty() && ::unlink(GetProfilePath(name).c_str()) == 0;
}

bool ProfileStore::RenameProfile(const std::string& oldName, const std::string& newName) {
  try {
    ComparisonProfile profile;
    if (!LoadProfile(oldName, profile)) return false;
    profile.name = newName;
    if (!SaveProfile(profile)) return false;
    // Two names can share one file, as "a/b" and "a_b" do, and deleting in that case would remove
    // the profile just saved.
    if (GetProfilePath(oldName) != GetProfilePath(newName)) DeleteProfile(oldName);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::vector<std::string> ProfileStore::ListProfiles() const {
  std::vector<std::string> stems;
  try {
    std::error_code missing;
    if (profilesFolder_.empty() || !fs::exists(profilesFolder_, missing)) return stems;
    for (const fs::directory_entry& entry : fs::directory_iterator(profilesFolder_))
      if (entry.path().extension() == ".json") stems.push_back(entry.path().stem().string());
  } catch (const std::exception&) {
    return stems;  // what was gathered before the error
  }
  std::sort(stems.begin(), stems.end());
  return stems;
}

}  // namespace Tarnwell
