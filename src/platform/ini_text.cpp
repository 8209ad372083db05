/*
 * Reads INI text into a map of groups to keys to values, and escapes values so that reading them
 * back restores them. ParseIniText tracks the current group line by line and passes each value
 * through UnescapeValue, the inverse of EscapeIniValue.
 */
#include "platform/ini_text.h"

#include <sstream>

#include "platform/ascii_text.h"

namespace Tarnwell {
namespace {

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

}  // namespace

IniEntries ParseIniText(const std::string& text) {
  IniEntries entries;
  std::istringstream lines(text);
  std::string line, group;
  while (std::getline(lines, line)) {
    std::string trimmed = TrimBlanks(line);
    if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#') continue;
    // A line such as "[/Net]" sets the group to "Net", and every following key lands there until
    // the next group line; "[]" returns to the group "".
    if (trimmed.front() == '[' && trimmed.back() == ']') {
      group = trimmed.substr(1, trimmed.size() - 2);
      while (!group.empty() && group.front() == '/') group.erase(0, 1);
      continue;
    }
    // Splits at the first '=', so a value may itself hold '=', and a line without one is skipped;
    // the value is trimmed before its quotes are removed, so blanks inside the quotes survive.
    size_t eq = trimmed.find('=');
    if (eq == std::string::npos) continue;
    entries[group][TrimBlanks(trimmed.substr(0, eq))] = UnescapeValue(TrimBlanks(trimmed.substr(eq + 1)));
  }
  return entries;
}

std::string EscapeIniValue(const std::string& value) {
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

}  // namespace Tarnwell
