/*
 * Reads and writes per-user settings stored as INI text, reparsing the whole file on each Get and
 * rewriting it whole on each SetMany. A key is split at its last '/' into a group and a name, so
 * "Remote/MaxConnections" lives under [Remote]. The typed getters build on Get. Set routes to
 * SetMany, which creates the folder, takes the lock file, merges the new values into the parsed
 * entries and writes the result atomically.
 */
#include "platform/settings_store.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "platform/atomic_file.h"
#include "platform/file_lock.h"
#include "platform/ini_text.h"
#include "platform/state_file.h"
#include "platform/user_folders.h"

namespace Tarnwell {
namespace {

IniEntries ReadEntries(const std::string& path) {
  std::string text;
  // Any read failure, a missing file included, yields no entries, so Get then reports every key as
  // missing.
  if (!ReadStateFileBytes(path, text)) return {};
  return ParseIniText(text);
}

// "Registry/WinePrefix" gives {"Registry", "WinePrefix"}, and "/A/B/c" gives {"A/B", "c"}. A key
// with no slash goes into the "" group.
std::pair<std::string, std::string> SplitKey(const std::string& key) {
  size_t slash = key.rfind('/');
  if (slash == std::string::npos) return {"", key};
  std::string group = key.substr(0, slash);
  while (!group.empty() && group.front() == '/') group.erase(0, 1);
  return {group, key.substr(slash + 1)};
}

}  // namespace

SettingsStore& SettingsStore::Instance() {
  // The path is fixed at first use. An unknown roaming folder leaves it empty, and from then on
  // every Get finds nothing and every Set fails.
  static SettingsStore store(RoamingAppDataFolder().empty() ? std::string()
                                                             : RoamingAppDataFolder() + "/settings.ini");
  return store;
}

SettingsStore::SettingsStore(std::string filePath) : filePath_(std::move(filePath)) {}

std::optional<std::string> SettingsStore::Get(const std::string& key) const {
  if (filePath_.empty()) return std::nullopt;
  auto [group, name] = SplitKey(key);
  IniEntries entries = ReadEntries(filePath_);
  auto g = entries.find(group);
  if (g == entries.end()) return std::nullopt;
  auto v = g->second.find(name);
  if (v == g->second.end()) return std::nullopt;
  return v->second;
}

std::optional<long long> SettingsStore::GetInt(const std::string& key) const {
  auto text = Get(key);
  if (!text || text->empty()) return std::nullopt;
  char* end = nullptr;
  long long value = std::strtoll(text->c_str(), &end, 10);
  // Trailing text such as "12abc" or "12 " makes the value unreadable; strtoll skips leading
  // blanks.
  if (*end != '\0') return std::nullopt;
  return value;
}

std::optional<bool> SettingsStore::GetBool(const std::string& key) const {
  auto text = Get(key);
  // A missing key compares unequal to both texts and yields nothing, as does any other text such
  // as "true".
  if (text == "1") return true;
  if (text == "0") return false;
  return std::nullopt;
}

long long SettingsStore::GetPositiveInt(const std::string& key, long long fallback) const {
  std::optional<long long> value = GetInt(key);
  // "0" or "-5" gives the fallback, the same as a missing or non-numeric value.
  return value && *value > 0 ? *value : fallback;
}

bool SettingsStore::Set(const std::string& key, const std::string& value, std::string* error) {
  return SetMany({{key, value}}, error);
}

bool SettingsStore::SetMany(const std::vector<std::pair<std::string, std::string>>& values,
                            std::string* error) {
  if (filePath_.empty()) {
    if (error) *error = "SettingsStore: no per-user settings folder";
    return false;
  }
  // The lock file sits beside the settings file, so the folder must exist before the lock is
  // taken.
  size_t slash = filePath_.rfind('/');
  if (slash != std::string::npos && !EnsureFolder(filePath_.substr(0, slash))) {
    if (error) *error = "SettingsStore: cannot create " + filePath_.substr(0, slash);
    return false;
  }
  // The lock is held from the read through the write, so a writer in another process cannot change
  // the file between the two.
  ExclusiveFileLock lock(filePath_ + ".lock");
  if (!lock.IsHeld()) {
    if (error) *error = "SettingsStore: cannot lock " + filePath_ + ": " + lock.Error();
    return false;
  }
  std::string text;
  // A missing file (ENOENT) starts from empty text. Any other read failure stops here before
  // anything is written.
  if (!ReadStateFileBytes(filePath_, text) && errno != ENOENT) {
    // Rewriting would lose what the file holds.
    if (error) *error = "SettingsStore: cannot read " + filePath_ + ": " + StateFileReadError(errno);
    return false;
  }
  IniEntries entries = ParseIniText(text);
  for (const auto& [key, value] : values) {
    auto [group, name] = SplitKey(key);
    // A later pair overrides an earlier one for the same key. Keys not named in values keep their
    // stored values.
    entries[group][name] = value;
  }
  std::ostringstream out;
  for (const auto& [groupName, keys] : entries) {
    // The "" group gets no header line, so its keys are written as bare key=value lines.
    if (!groupName.empty()) out << "[" << groupName << "]\n";
    for (const auto& [k, v] : keys) out << k << "=" << EscapeIniValue(v) << "\n";
  }
  // The file is replaced in one step with mode 0600.
  return WriteFileAtomically(filePath_, out.str(), error, 0600);
}

}  // namespace Tarnwell
