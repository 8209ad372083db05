/*
 * Turns a RegistryKeyMap into the text of a snapshot file and back, and saves or loads that text
 * as a file. FormatSnapshotText walks the map in key order and chooses, for each key and each
 * value, between a plain line and an escaped one. ParseSnapshotText reads the lines back into a
 * fresh map, keeping a pointer to the entry of the last key line so that the value lines after it
 * land there. LoadSnapshotFile parses into its own map and merges that into the caller's keys only
 * once the whole text is accepted.
 */
#include "tools/model/registry_snapshot_file.h"

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "core/logger.h"
#include "platform/atomic_file.h"
#include "platform/leading_number.h"
#include "platform/state_file.h"
#include "platform/text_lines.h"

namespace Tarnwell {
namespace {

// Compared after the line end is cut off, so a first line of "REGSNAPSHOT_V1" followed by CR LF is
// accepted as well.
constexpr std::string_view kFirstLine = "REGSNAPSHOT_V1";

// Only CR and LF force escaping of a path or text: the parser takes a key path, and a value's
// text, as the whole rest of the line, so a tab in them survives unescaped.
bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// The form of a field in "KEYX" and "VALUEX" lines.
std::string EscapeField(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\': escaped += "\\\\"; break;
      case '\t': escaped += "\\t"; break;
      case '\r': escaped += "\\r"; break;
      case '\n': escaped += "\\n"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

// The byte that a backslash followed by c stands for in an escaped field, or '\0' for none.
char EscapedByte(char c) {
  switch (c) {
    case '\\': return '\\';
    case 't': return '\t';
    case 'r': return '\r';
    case 'n': return '\n';
    default: return '\0';
  }
}

// The reverse of EscapeField; a backslash before any other byte, or at the end, stays.
std::string UnescapeField(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Looks one byte ahead; EscapedByte answers '\0' both for an unknown pair and when nothing
    // follows, so backslash-q and a trailing backslash come back unchanged.
    const char escaped = text[i] == '\\' && i + 1 < text.size() ? EscapedByte(text[i + 1]) : '\0';
    if (escaped != '\0') {
      plain += escaped;
      // Skips the second byte of the pair, so the bytes backslash, backslash, n decode to a
      // backslash and an n, not to a backslash and a line feed.
      ++i;
    } else {
      plain += text[i];
    }
  }
  return plain;
}

// Fields are joined with tabs as given and the line ends with one LF; callers escape fields
// beforehand where needed.
void AppendLine(std::string& text, std::initializer_list<std::string_view> fields) {
  bool first = true;
  for (std::string_view field : fields) {
    if (!first) text += '\t';
    text.append(field);
    first = false;
  }
  text += '\n';
}

std::string FormatSnapshotText(const RegistryKeyMap& keys) {
  std::string text(kFirstLine);
  text += '\n';
  for (const auto& [path, entry] : keys) {
    // Once a path is escaped, every value under it is escaped too, so a reader knowing only plain
    // tags drops the KEYX line with all its values instead of attaching plain VALUE lines to the
    // previous key.
    const bool keyEscaped = HasLineBreak(entry.path);
    if (keyEscaped) {
      AppendLine(text, {"KEYX", EscapeField(entry.path)});
    } else {
      AppendLine(text, {"KEY", entry.path});
    }
    for (const RegistryValueEntry& value : entry.values) {
      const std::string type = std::to_string(value.type);
      // A tab in the name must be escaped as well, because the name ends at the first tab of the
      // line.
      const bool escaped =
          keyEscaped || value.name.find_first_of("\t\r\n") != std::string::npos || HasLineBreak(value.data);
      if (escaped) {
        AppendLine(text, {"VALUEX", EscapeField(value.name), type, EscapeField(value.data)});
      } else {
        AppendLine(text, {"VALUE", value.name, type, value.data});
      }
    }
  }
  return text;
}

std::string_view WithoutLineEnd(std::string_view line) {
  // Cuts every trailing CR and LF, not just one; a line made only of them becomes empty.
  const size_t end = line.find_last_not_of("\r\n");
  return line.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

// Name, type and text of the rest of a value line after its tag; false without two tabs.
bool ParseValueFields(std::string_view rest, bool escaped, RegistryValueEntry& value) {
  const size_t nameEnd = rest.find('\t');
  if (nameEnd == std::string_view::npos) return false;
  const size_t typeEnd = rest.find('\t', nameEnd + 1);
  if (typeEnd == std::string_view::npos) return false;
  const std::string_view name = rest.substr(0, nameEnd);
  // The text is everything after the second tab, tabs included.
  const std::string_view text = rest.substr(typeEnd + 1);
  value.name = escaped ? UnescapeField(name) : std::string(name);
  // A type field that ParseLeadingUint32 rejects becomes 0 rather than dropping the line.
  value.type = ParseLeadingUint32(std::string(rest.substr(nameEnd + 1, typeEnd - nameEnd - 1))).value_or(0);
  value.data = escaped ? UnescapeField(text) : std::string(text);
  return true;
}

// The keys of a snapshot file's text; false when its first line is not kFirstLine.
bool ParseSnapshotText(const std::string& content, RegistryKeyMap& keys) {
  const std::vector<std::string_view> lines = SplitTextLineViews(content);
  if (lines.empty() || WithoutLineEnd(lines.front()) != kFirstLine) return false;
  RegistryKeyEntry* current = nullptr;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = WithoutLineEnd(lines[i]);
    const size_t tab = line.find('\t');
    // Lines without a tab, empty ones included, are skipped.
    if (tab == std::string_view::npos) continue;
    const std::string_view tag = line.substr(0, tab);
    const std::string_view rest = line.substr(tab + 1);
    if (tag == "KEY" || tag == "KEYX") {
      RegistryKeyEntry entry;
      entry.path = tag == "KEYX" ? UnescapeField(rest) : std::string(rest);
      // insert_or_assign replaces an earlier entry of the same path and its values; the pointer
      // into the std::map stays valid while later keys are inserted.
      current = &keys.insert_or_assign(entry.path, std::move(entry)).first->second;
    } else if ((tag == "VALUE" || tag == "VALUEX") && current != nullptr) {
      RegistryValueEntry value;
      if (ParseValueFields(rest, tag == "VALUEX", value)) current->values.push_back(std::move(value));
    }
  }
  return true;
}

}  // namespace

bool SaveSnapshotFile(const RegistryKeyMap& keys, const std::string& path) {
  std::string error;
  if (WriteFileAtomically(path, FormatSnapshotText(keys), &error)) return true;
  Logger::Instance().Error("RegistrySnapshotFile: cannot write " + path + ": " + error);
  return false;
}

bool LoadSnapshotFile(const std::string& path, RegistryKeyMap& keys) {
  std::string content;
  if (!ReadStateFileBytes(path, content)) {
    Logger::Instance().Warning("RegistrySnapshotFile: cannot read " + path + " (" + StateFileReadError(errno) + ")");
    return false;
  }
  // Parsed into a separate map so that a rejected file leaves keys untouched.
  RegistryKeyMap loaded;
  if (!ParseSnapshotText(content, loaded)) {
    Logger::Instance().Warning("RegistrySnapshotFile: " + path + " is not a registry snapshot");
    return false;
  }
  // Entries from the file replace those of the same path in keys; other entries of keys stay.
  for (auto& [keyPath, entry] : loaded) keys.insert_or_assign(keyPath, std::move(entry));
  return true;
}

}  // namespace Tarnwell
