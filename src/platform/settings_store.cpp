#include "platform/settings_store.h"

#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/user_folders.h"

namespace Tarnwell {
namespace {

std::string Trim(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return {};
  size_t end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}

// wxFileConfig escapes backslashes, quotes and control characters in values.
std::string UnescapeValue(const std::string& raw) {
  std::string value = raw;
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    char next = value[++i];
    switch (next) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      default: out += next;
    }
  }
  return out;
}

std::string EscapeValue(const std::string& value) {
  std::string out;
  for (char c : value) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '"': out += "\\\""; break;
      default: out += c;
    }
  }
  return out;
}

using Entries = std::map<std::string, std::map<std::string, std::string>>;  // group -> key -> value

Entries ReadEntries(const std::string& path) {
  Entries entries;
  std::string text;
  if (!ReadWholeFileBytes(path, text)) return entries;
  std::istringstream lines(text);
  std::string line, group;
  while (std::getline(lines, line)) {
    std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#') continue;
    if (trimmed.front() == '[' && trimmed.back() == ']') {
      group = trimmed.substr(1, trimmed.size() - 2);
      while (!group.empty() && group.front() == '/') group.erase(0, 1);
      continue;
    }
    size_t eq = trimmed.find('=');
    if (eq == std::string::npos) continue;
    entries[group][Trim(trimmed.substr(0, eq))] = UnescapeValue(Trim(trimmed.substr(eq + 1)));
  }
  return entries;
}

std::pair<std::string, std::string> SplitKey(const std::string& key) {
  size_t slash = key.rfind('/');
  if (slash == std::string::npos) return {"", key};
  std::string group = key.substr(0, slash);
  while (!group.empty() && group.front() == '/') group.erase(0, 1);
  return {group, key.substr(slash + 1)};
}

}  // namespace

SettingsStore& SettingsStore::Instance() {
  static SettingsStore store(RoamingAppDataFolder().empty() ? std::string()
                                                             : RoamingAppDataFolder() + "/settings.ini");
  return store;
}

SettingsStore::SettingsStore(std::string filePath) : filePath_(std::move(filePath)) {}

std::optional<std::string> SettingsStore::Get(const std::string& key) const {
  if (filePath_.empty()) return std::nullopt;
  auto [group, name] = SplitKey(key);
  Entries entries = ReadEntries(filePath_);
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
  if (*end != '\0') return std::nullopt;
  return value;
}

bool SettingsStore::Set(const std::string& key, const std::string& value, std::string* error) {
  if (filePath_.empty()) {
    if (error) *error = "SettingsStore: no per-user settings folder";
    return false;
  }
  size_t slash = filePath_.rfind('/');
  if (slash != std::string::npos && !EnsureFolder(filePath_.substr(0, slash))) {
    if (error) *error = "SettingsStore: cannot create " + filePath_.substr(0, slash);
    return false;
  }
  auto [group, name] = SplitKey(key);
  Entries entries = ReadEntries(filePath_);
  entries[group][name] = value;
  std::ostringstream out;
  for (const auto& [groupName, keys] : entries) {
    if (!groupName.empty()) out << "[" << groupName << "]\n";
    for (const auto& [k, v] : keys) out << k << "=" << EscapeValue(v) << "\n";
  }
  return WriteFileAtomically(filePath_, out.str(), error, 0600);
}

}  // namespace Tarnwell
