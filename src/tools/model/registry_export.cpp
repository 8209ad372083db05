/*
 * Turns registry snapshots and change lists into REGEDIT5 ".reg" text, CSV and a plain-text
 * report, all with CR LF line ends. RegValueLine writes from the raw bytes through RegData when it
 * has them and otherwise falls back to the display text. RegQuoted, HexBytes and RegString supply
 * the ".reg" encodings. SnapshotAsRegFile writes every key with its values; ChangesAsRegFile
 * writes only the changes, under headings from KeyHeading, and looks their data up in the after
 * snapshot.
 */
#include "tools/model/registry_export.h"

#include <cstdint>
#include <cstdio>

#include "core/csv_escape.h"
#include "platform/registry_backend.h"
#include "platform/utf16.h"

namespace Tarnwell {
namespace {

constexpr char kCrLf[] = "\r\n";
constexpr char kRegHeader[] = "Windows Registry Editor Version 5.00\r\n\r\n";

// A name or string as a quoted .reg string: backslash and double quote escaped.
std::string RegQuoted(std::string_view text) {
  // Only backslash and double quote are escaped; for example, C:\x becomes "C:\\x".
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '\\' || c == '"') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// The name part of a value line: "@" for the default value, else the quoted name.
std::string RegNamePart(std::string_view name) {
  // Both the empty name and kDefaultValueName are written as @, since change records carry the
  // latter for the default value.
  return name.empty() || name == kDefaultValueName ? std::string("@") : RegQuoted(name);
}

std::string HexBytes(std::string_view prefix, std::string_view bytes) {
  std::string text(prefix);
  char pair[4];
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Lower-case hex pairs joined by commas, with no leading comma; bytes 01 and AB give
    // "hex:01,ab".
    std::snprintf(pair, sizeof pair, i == 0 ? "%02x" : ",%02x", static_cast<unsigned char>(bytes[i]));
    text += pair;
  }
  return text;
}

// A REG_SZ text as string data; one holding a line break as hex(1): UTF-16LE with its NUL,
// since a quoted string must stay on one line.
std::string RegString(std::string_view text) {
  // Quoted when there is no CR or LF; otherwise the text plus a terminating NUL is written as
  // UTF-16LE bytes.
  if (text.find_first_of("\r\n") == std::string_view::npos) return RegQuoted(text);
  std::string terminated(text);
  terminated += '\0';
  return HexBytes("hex(1):", Utf8ToUtf16Le(terminated));
}

std::string RegData(uint32_t type, const std::string& raw) {
  switch (type) {
    // REG_SZ raw data is cut at its first NUL, so the stored terminator and anything after it are
    // not written.
    case kRegSz: return RegString(std::string_view(raw).substr(0, raw.find('\0')));
    case kRegDword:
      if (raw.size() == 4) {
        uint32_t number = 0;
        // The four bytes are little-endian: 78 56 34 12 gives dword:12345678. Other sizes keep the
        // bytes as hex(4).
        for (int i = 3; i >= 0; --i) number = (number << 8) | static_cast<unsigned char>(raw[i]);
        char text[16];
        std::snprintf(text, sizeof text, "dword:%08x", static_cast<unsigned>(number));
        return text;
      }
      return HexBytes("hex(4):", raw);
    case kRegQword: return HexBytes("hex(b):", raw);
    case kRegBinary: return HexBytes("hex:", raw);
    // REGEDIT5 holds these as UTF-16LE, which regedit and Wine's reg read back as text.
    case kRegExpandSz: return HexBytes("hex(2):", Utf8ToUtf16Le(raw));
    case kRegMultiSz: return HexBytes("hex(7):", Utf8ToUtf16Le(raw));
    default: {
      char prefix[24];
      // Other types use their number in hex; type 8 gives "hex(8):".
      std::snprintf(prefix, sizeof prefix, "hex(%x):", static_cast<unsigned>(type));
      return HexBytes(prefix, raw);
    }
  }
}

// One value line. A value without raw bytes (read from a snapshot file) keeps its type on
// import only as a string, so any other type becomes a comment.
std::string RegValueLine(std::string_view name, const RegistryValueEntry& value) {
  // Raw bytes win when present. An empty REG_SZ takes this path too and is written as an empty
  // quoted string.
  if (!value.rawData.empty() || (value.data.empty() && value.type == kRegSz)) {
    return RegNamePart(name) + "=" + RegData(value.type, value.rawData) + kCrLf;
  }
  if (value.type == kRegSz) return RegNamePart(name) + "=" + RegString(value.data) + kCrLf;
  std::string text = value.data;
  // Line breaks become blanks so the comment stays on one line.
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return "; " + std::string(name.empty() ? "@" : name) + " (type " + std::to_string(value.type) + "): " + text +
         kCrLf;
}

// The value of key that a change record names, the later one when two share the name.
const RegistryValueEntry* FindChangedValue(const RegistryKeyMap& keys, const RegistryDiff& change) {
  const auto key = keys.find(change.keyPath);
  if (key == keys.end()) return nullptr;
  // The loop does not stop at the first match, so the last value of that name is returned.
  const RegistryValueEntry* found = nullptr;
  for (const RegistryValueEntry& value : key->second.values) {
    const std::string_view name = value.name.empty() ? std::string_view(kDefaultValueName) : value.name;
    if (name == change.valueName) found = &value;
  }
  return found;
}

// Writes "\r\n[path]\r\n" when path is not the heading written last.
void KeyHeading(std::string& out, std::string& lastHeading, bool& wroteHeading, const std::string& path) {
  // Consecutive changes of one key share a heading; a key that comes back after another key gets a
  // second heading.
  if (wroteHeading && lastHeading == path) return;
  out += "\r\n[" + path + "]\r\n";
  lastHeading = path;
  wroteHeading = true;
}

}  // namespace

std::string DiffKindName(RegistryDiffKind kind) {
  switch (kind) {
    case RegistryDiffKind::KeyAdded: return "Key Added";
    case RegistryDiffKind::KeyDeleted: return "Key Deleted";
    case RegistryDiffKind::KeyModified: return "Key Modified";
    case RegistryDiffKind::ValueAdded: return "Value Added";
    case RegistryDiffKind::ValueDeleted: return "Value Deleted";
    case RegistryDiffKind::ValueModified: return "Value Modified";
  }
  // Reached only for a value outside the enumerators.
  return "Unknown";
}

void EnsureExtension(std::string& path, std::string_view extension) {
  // Compared case-sensitively, so "x.REG" given ".reg" becomes "x.REG.reg".
  if (path.size() < extension.size() || path.compare(path.size() - extension.size(), extension.size(), extension) != 0) {
    path += extension;
  }
}

bool IsSafeCommandArgument(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Rejects empty text, double quotes, bytes below 32 and 127; bytes from 128 up, such as UTF-8,
    // pass.
    if (c == '"' || byte < 32 || byte == 127) return false;
  }
  return true;
}

std::string SnapshotAsRegFile(const RegistryKeyMap& keys) {
  std::string out = kRegHeader;
  for (const auto& [path, key] : keys) {
    // Keys come in map order, each heading followed by its values and a blank line.
    out += "[" + path + "]\r\n";
    for (const RegistryValueEntry& value : key.values) out += RegValueLine(value.name, value);
    out += kCrLf;
  }
  return out;
}

std::string ChangesAsCsv(const std::vector<RegistryDiff>& changes) {
  std::string out = "Change Type,Key Path,Value Name,Before,After\r\n";
  for (const RegistryDiff& change : changes) {
    // The kind name is written as it is; the four text fields go through CsvEscape.
    out += DiffKindName(change.kind) + "," + CsvEscape(change.keyPath) + "," + CsvEscape(change.valueName) + "," +
           CsvEscape(change.before) + "," + CsvEscape(change.after) + kCrLf;
  }
  return out;
}

std::string ChangesAsTextReport(const std::vector<RegistryDiff>& changes) {
  std::string out = "Registry Changes Report\r\n=======================\r\n";
  out += "Total changes: " + std::to_string(changes.size()) + "\r\n\r\n";
  std::string lastHeading;
  bool wroteHeading = false;
  for (const RegistryDiff& change : changes) {
    KeyHeading(out, lastHeading, wroteHeading, change.keyPath);
    // Key records have an empty value name and get one line under their heading. Value records
    // show the kind padded to 16 columns, then only the non-empty before and after texts.
    if (change.valueName.empty()) {
      out += "  " + DiffKindName(change.kind) + kCrLf;
      continue;
    }
    char kind[32];
    std::snprintf(kind, sizeof kind, "%-16s", DiffKindName(change.kind).c_str());
    out += "  " + std::string(kind) + "  \"" + change.valueName + "\"\r\n";
    if (!change.before.empty()) out += "    Before: " + change.before + kCrLf;
    if (!change.after.empty()) out += "    After:  " + change.after + kCrLf;
  }
  return out;
}

std::string ChangesAsRegFile(const std::vector<RegistryDiff>& changes, const RegistryKeyMap& after) {
  std::string out = kRegHeader;
  out += "; Registry changes export\r\n; Note: deleted keys/values are shown as comments only\r\n\r\n";
  std::string lastHeading;
  bool wroteHeading = false;
  for (const RegistryDiff& change : changes) {
    switch (change.kind) {
      // Deleted keys become comments only, with no heading, so importing the file leaves them in
      // place.
      case RegistryDiffKind::KeyDeleted: out += "; DELETED KEY: " + change.keyPath + kCrLf; break;
      case RegistryDiffKind::ValueDeleted:
        KeyHeading(out, lastHeading, wroteHeading, change.keyPath);
        // A deleted value becomes a "=-" line, which removes it on import.
        out += RegNamePart(change.valueName) + "=-\r\n";
        break;
      case RegistryDiffKind::KeyAdded:
      case RegistryDiffKind::ValueAdded:
      case RegistryDiffKind::ValueModified: {
        KeyHeading(out, lastHeading, wroteHeading, change.keyPath);
        // A KeyAdded record writes only the heading; its values follow as separate ValueAdded
        // records.
        if (change.valueName.empty()) break;
        const RegistryValueEntry* value = FindChangedValue(after, change);
        // When the after snapshot lacks the value, a REG_SZ is built from the record's after text
        // instead.
        out += value != nullptr ? RegValueLine(change.valueName, *value)
                                : RegValueLine(change.valueName, {change.valueName, kRegSz, change.after, {}});
        break;
      }
      case RegistryDiffKind::KeyModified: break;
    }
  }
  return out;
}

}  // namespace Tarnwell
