/*
 * Parses Wine and REGEDIT5 registry text into RegFile keys and values. ParseRegFile decodes the
 * bytes to UTF-8 and joins backslash-continued lines. It takes the syntax from the first non-blank
 * line, then reads key lines with ReadKeyLine and value lines with ReadValueLine, which passes the
 * part after '=' to ReadData. Quoted names, texts and Wine key paths go through ReadEscaped, whose
 * TextBuilder merges escaped UTF-16 units and raw bytes into one UTF-8 string. A line that cannot
 * be read is skipped rather than failing the file. SplitRegistryRoot and SubPathIn map a key's
 * path to a root and the path below it.
 */
#include "platform/reg_file.h"

#include <cctype>

#include "platform/atomic_file.h"
#include "platform/hex.h"
#include "platform/utf16.h"
#include "platform/utf8.h"

namespace Tarnwell {
namespace {

constexpr std::string_view kWineHeader = "WINE REGISTRY Version 2";
constexpr std::string_view kRegedit5Header = "Windows Registry Editor Version 5.00";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Also strips '\r', so CRLF line ends leave nothing behind in lines or key paths.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (IsBlank(text.front()) || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The file's bytes as UTF-8 text: a UTF-16LE file (with its byte-order mark) is converted, a
// UTF-8 byte-order mark dropped.
std::string DecodeFileText(std::string_view bytes) {
  // FF FE marks UTF-16LE; the two mark bytes are dropped before conversion.
  if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') return Utf16LeToUtf8(bytes.substr(2));
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  return std::string(bytes);
}

// Collects UTF-16 code units from escapes and UTF-8 bytes from plain text into UTF-8; a high
// surrogate waits for its partner.
class TextBuilder {
 public:
  // A high surrogate followed by a low one becomes one code point; example: D83D then DE00 gives
  // 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
  void Unit(unsigned unit) {
    if (pendingHigh_ != 0) {
      if (unit >= 0xDC00 && unit <= 0xDFFF) {
        AppendUtf8(text_, 0x10000 + ((pendingHigh_ - 0xD800) << 10) + (unit - 0xDC00));
        pendingHigh_ = 0;
        return;
      }
      // A high surrogate without a low one after it is written as U+FFFD before this unit is
      // handled.
      Flush();
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      pendingHigh_ = unit;
      return;
    }
    AppendUtf8(text_, unit);
  }
  // A raw byte ends any waiting high surrogate first, keeping the output in source order.
  void Byte(char c) {
    Flush();
    text_ += c;
  }
  size_t Size() const { return text_.size(); }
  std::string Take() {
    Flush();
    return std::move(text_);
  }

 private:
  void Flush() {
    if (pendingHigh_ != 0) AppendUtf8(text_, 0xFFFD);
    pendingHigh_ = 0;
  }
  std::string text_;
  unsigned pendingHigh_ = 0;
};

// Reads the escaped text at line[pos] up to (not including) an unescaped terminator;
// escapes: \\, \", C letters, octal (up to three digits), \x with up to four hex digits or
// \x{...}. pos ends on the terminator. Empty when the line ends first or the text is longer
// than kMaxRegFileValueBytes.
std::optional<std::string> ReadEscaped(std::string_view line, size_t& pos, char terminator) {
  TextBuilder text;
  while (pos < line.size()) {
    const char c = line[pos];
    if (c == terminator) return text.Take();
    // Checked before each character, so the text can pass the limit only by the output of its last
    // character.
    if (text.Size() > kMaxRegFileValueBytes) return std::nullopt;
    ++pos;
    if (c != '\\') {
      text.Byte(c);
      continue;
    }
    // A backslash as the line's last character leaves the escape unfinished.
    if (pos >= line.size()) return std::nullopt;
    const char e = line[pos++];
    switch (e) {
      case 'a': text.Unit(7); break;
      case 'b': text.Unit(8); break;
      case 'e': text.Unit(27); break;
      case 'f': text.Unit(12); break;
      case 'n': text.Unit(10); break;
      case 'r': text.Unit(13); break;
      case 't': text.Unit(9); break;
      case 'v': text.Unit(11); break;
      case 'x': {
        // Unbraced takes up to four hex digits, braced up to six and needs the '}'; example:
        // "\x{1F600}" gives 0x1F600, sent below as the pair D83D, DE00, which TextBuilder joins
        // again.
        const bool braced = pos < line.size() && line[pos] == '{';
        if (braced) ++pos;
        unsigned unit = 0;
        int digits = 0;
        while (pos < line.size() && digits < (braced ? 6 : 4) && HexDigitValue(line[pos]) >= 0) {
          unit = (unit << 4) | static_cast<unsigned>(HexDigitValue(line[pos++]));
          ++digits;
        }
        if (braced) {
          if (pos >= line.size() || line[pos] != '}') return std::nullopt;
          ++pos;
        }
        if (digits == 0) return std::nullopt;
        // Above U+10FFFF, reachable only with six digits, the escape yields U+FFFD.
        if (unit > 0x10FFFF) {
          text.Unit(0xFFFD);
        } else if (unit > 0xFFFF) {
          unit -= 0x10000;
          text.Unit(0xD800 + ((unit >> 10) & 0x3FF));
          text.Unit(0xDC00 + (unit & 0x3FF));
        } else {
          text.Unit(unit);
        }
        break;
      }
      default:
        // Up to three octal digits: "\101" is 65 ('A'), and "\0" is a NUL unit.
        if (e >= '0' && e <= '7') {
          unsigned unit = static_cast<unsigned>(e - '0');
          for (int digits = 1; digits < 3 && pos < line.size() && line[pos] >= '0' && line[pos] <= '7'; ++digits)
            unit = unit * 8 + static_cast<unsigned>(line[pos++] - '0');
          text.Unit(unit);
        } else {
          text.Byte(e);  // \\, \" and any other character stand for themselves
        }
    }
  }
  return std::nullopt;
}

// A quoted text starting at line[pos] == '"'; pos ends after the closing quote.
std::optional<std::string> ReadQuoted(std::string_view line, size_t& pos) {
  // pos must be on the opening quote; on success it moves past the closing quote that ReadEscaped
  // stopped on.
  if (pos >= line.size() || line[pos] != '"') return std::nullopt;
  ++pos;
  auto text = ReadEscaped(line, pos, '"');
  if (text) ++pos;
  return text;
}

// Comma-separated hex bytes, blanks allowed around them; empty when a pair is malformed or
// the data is larger than kMaxRegFileValueBytes.
std::optional<std::string> ReadHexBytes(std::string_view text) {
  std::string bytes;
  size_t pos = 0;
  while (true) {
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    // Empty text is empty data, but text ending right after a comma is refused.
    if (pos >= text.size()) return bytes.empty() ? std::optional<std::string>(bytes) : std::nullopt;
    const int high = HexDigitValue(text[pos]);
    const int low = pos + 1 < text.size() ? HexDigitValue(text[pos + 1]) : -1;
    if (high < 0) return std::nullopt;
    // A lone hex digit followed by a blank, a comma or the end is one byte: "1,ab" gives 01 AB.
    if (low < 0) {
      bytes += static_cast<char>(high);
      ++pos;
    } else {
      bytes += static_cast<char>(high * 16 + low);
      pos += 2;
    }
    if (bytes.size() > kMaxRegFileValueBytes) return std::nullopt;
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    if (pos >= text.size()) return bytes;
    if (text[pos] != ',') return std::nullopt;
    ++pos;
  }
}

bool IsStringType(uint32_t type) { return type == kRegSz || type == kRegExpandSz || type == kRegMultiSz; }

// The data after '=': a value, a deletion, or nothing for data that cannot be read.
std::optional<RegFileValue> ReadData(std::string_view line, size_t pos) {
  RegFileValue value;
  const std::string_view rest = TrimBlanks(line.substr(pos));
  if (rest == "-") {
    value.remove = true;
    return value;
  }
  if (!rest.empty() && rest.front() == '"') {
    // Subtracting the untrimmed start from rest.data() counts the blanks TrimBlanks removed,
    // turning the quote's place in rest into its index in line.
    size_t at = pos + (rest.data() - line.substr(pos).data());
    auto text = ReadQuoted(line, at);
    if (!text || !TrimBlanks(line.substr(at)).empty()) return std::nullopt;
    value.type = kRegSz;
    value.data = std::move(*text) + '\0';
    return value;
  }
  if (rest.rfind("dword:", 0) == 0) {
    const std::string_view digits = rest.substr(6);
    // At most eight hex digits, so the number fits 32 bits; example: "dword:00000102" gives the
    // bytes 02 01 00 00.
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    uint32_t number = 0;
    for (const char c : digits) {
      if (HexDigitValue(c) < 0) return std::nullopt;
      number = (number << 4) | static_cast<uint32_t>(HexDigitValue(c));
    }
    value.type = kRegDword;
    for (int i = 0; i < 4; ++i) value.data += static_cast<char>((number >> (8 * i)) & 0xFF);
    return value;
  }
  // hex:, hex(N): and str(N):
  const bool isHex = rest.rfind("hex", 0) == 0;
  const bool isStr = rest.rfind("str(", 0) == 0;
  if (!isHex && !isStr) return std::nullopt;
  // "hex" and "str" are both three letters, so index 3 is right after either.
  size_t at = 3;
  uint32_t type = kRegBinary;
  if (at < rest.size() && rest[at] == '(') {
    ++at;
    uint64_t number = 0;
    size_t digits = 0;
    // The type takes one to eight hex digits; "hex(7):" gives type 7, while "hex:" keeps
    // kRegBinary.
    while (at < rest.size() && HexDigitValue(rest[at]) >= 0 && digits < 8) {
      number = number * 16 + static_cast<uint64_t>(HexDigitValue(rest[at++]));
      ++digits;
    }
    if (digits == 0 || at >= rest.size() || rest[at] != ')') return std::nullopt;
    ++at;
    type = static_cast<uint32_t>(number);
  } else if (isStr) {
    return std::nullopt;
  }
  if (at >= rest.size() || rest[at] != ':') return std::nullopt;
  ++at;
  value.type = type;
  if (isStr) {
    // str(N) is accepted only for the three string types.
    if (!IsStringType(type)) return std::nullopt;
    size_t quoted = pos + (rest.data() - line.substr(pos).data()) + at;
    auto text = ReadQuoted(line, quoted);
    if (!text || !TrimBlanks(line.substr(quoted)).empty()) return std::nullopt;
    value.data = std::move(*text) + '\0';
    return value;
  }
  auto bytes = ReadHexBytes(rest.substr(at));
  if (!bytes) return std::nullopt;
  // String types are stored as UTF-16LE in both syntaxes.
  value.data = IsStringType(type) ? Utf16LeToUtf8(*bytes) : std::move(*bytes);
  return value;
}

// A value line: "name"=data or @=data.
std::optional<RegFileValue> ReadValueLine(std::string_view line) {
  size_t pos = 0;
  std::string name;
  // line is never empty here, because ParseRegFile skips empty lines before calling.
  if (line[0] == '@') {
    pos = 1;
  } else {
    auto quoted = ReadQuoted(line, pos);
    if (!quoted) return std::nullopt;
    name = std::move(*quoted);
  }
  while (pos < line.size() && IsBlank(line[pos])) ++pos;
  if (pos >= line.size() || line[pos] != '=') return std::nullopt;
  auto value = ReadData(line, pos + 1);
  if (value) value->name = std::move(name);
  return value;
}

// Counts backslash-separated names: "a\b\c" is 3, "" is 0.
size_t PathDepth(std::string_view path) {
  if (path.empty()) return 0;
  size_t depth = 1;
  for (const char c : path) depth += c == '\\';
  return depth;
}

// A leading, trailing or doubled backslash would give a key whose name is empty.
bool HasEmptyName(std::string_view path) {
  return !path.empty() && (path.front() == '\\' || path.back() == '\\' || path.find("\\\\") != std::string_view::npos);
}

// A key line "[path]" (Wine: escaped, a time may follow; REGEDIT5: "[-path]" deletes).
std::optional<RegFileKey> ReadKeyLine(std::string_view line, RegFileSyntax syntax) {
  RegFileKey key;
  size_t pos = 1;
  // Wine paths are escaped and end at the first unescaped ']'; whatever follows, such as a time,
  // is ignored.
  if (syntax == RegFileSyntax::kWine) {
    auto path = ReadEscaped(line, pos, ']');
    if (!path) return std::nullopt;
    key.path = std::move(*path);
  } else {
    // REGEDIT5 takes the last ']' and allows only blanks after it, so a ']' inside the path is
    // kept.
    const size_t close = line.rfind(']');
    if (close == std::string_view::npos || !TrimBlanks(line.substr(close + 1)).empty()) return std::nullopt;
    std::string_view path = line.substr(1, close - 1);
    if (!path.empty() && path.front() == '-') {
      key.remove = true;
      path.remove_prefix(1);
    }
    key.path = std::string(path);
    if (key.path.empty()) return std::nullopt;
  }
  // A REGEDIT5 path includes the root's name, which is not counted: "HKEY_CURRENT_USER\A\B" has
  // depth 2.
  const size_t depth = PathDepth(key.path) - (syntax == RegFileSyntax::kRegedit5 ? 1 : 0);
  if (depth > kMaxRegFileKeyDepth || HasEmptyName(key.path)) return std::nullopt;
  return key;
}

void SetError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
}

}  // namespace

bool ParseRegFile(std::string_view bytes, RegFile& file, std::string* error) {
  // Reset first, so a failure never leaves keys from an earlier parse.
  file = RegFile{};
  if (bytes.size() > kMaxRegFileBytes) {
    SetError(error, "the file is larger than 256 MiB");
    return false;
  }
  const std::string text = DecodeFileText(bytes);
  std::string_view rest = text;
  std::string line;
  bool inKey = false;  // the last key line was read; values belong to file.keys.back()
  while (!rest.empty()) {
    // One logical line: a line whose end is a backslash continues on the next, whose
    // leading blanks are dropped.
    line.clear();
    while (true) {
      const size_t end = rest.find('\n');
      std::string_view physical = rest.substr(0, end);
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
      line.append(TrimBlanks(physical));
      // A backslash ending the very last line stays in the line, since no line follows to join.
      if (line.empty() || line.back() != '\\' || rest.empty()) break;
      line.pop_back();
    }
    if (line.empty()) continue;
    // The first non-empty logical line must be a header; even a comment before it is refused.
    if (file.syntax == RegFileSyntax::kNone) {
      if (line == kWineHeader) {
        file.syntax = RegFileSyntax::kWine;
      } else if (line == kRegedit5Header) {
        file.syntax = RegFileSyntax::kRegedit5;
      } else {
        SetError(error, "not a registry file (unknown first line)");
        file = RegFile{};
        return false;
      }
      continue;
    }
    const char first = line[0];
    if (first == ';' || first == '#') continue;
    if (first == '[') {
      auto key = ReadKeyLine(line, file.syntax);
      // An unreadable key line clears inKey, so the values after it are dropped instead of joining
      // the previous key.
      inKey = key.has_value();
      if (inKey) file.keys.push_back(std::move(*key));
      continue;
    }
    // Values under a key marked for removal are ignored, as are lines starting with neither a
    // quote nor '@'.
    if (!inKey || file.keys.back().remove || (first != '"' && first != '@')) continue;
    auto value = ReadValueLine(line);
    if (value) file.keys.back().values.push_back(std::move(*value));
  }
  return true;
}

bool ReadRegFile(const std::string& path, RegFile& file, std::string* error) {
  std::string bytes;
  switch (ReadWholeFileBytesUpTo(path, bytes, kMaxRegFileBytes)) {
    case BoundedReadStatus::kRead: return ParseRegFile(bytes, file, error);
    case BoundedReadStatus::kUnreadable: SetError(error, "the file cannot be read"); return false;
    case BoundedReadStatus::kTooLarge: SetError(error, "the file is larger than 256 MiB"); return false;
  }
  return false;
}

std::optional<std::pair<RegistryRootKey, std::string>> SplitRegistryRoot(std::string_view fullPath) {
  // Without a backslash the whole text is the root name: "HKEY_LOCAL_MACHINE" gives kLocalMachine
  // and "".
  const size_t slash = fullPath.find('\\');
  const std::string_view rootName = fullPath.substr(0, slash);
  const std::string subPath = slash == std::string_view::npos ? std::string() : std::string(fullPath.substr(slash + 1));
  if (EqualsIgnoringCase(rootName, "HKEY_CURRENT_USER")) return std::make_pair(RegistryRootKey::kCurrentUser, subPath);
  if (EqualsIgnoringCase(rootName, "HKEY_LOCAL_MACHINE"))
    return std::make_pair(RegistryRootKey::kLocalMachine, subPath);
  return std::nullopt;
}

std::optional<std::string> SubPathIn(const RegFile& file, const RegFileKey& key, RegistryRootKey root) {
  // Wine paths are already below the file's root, so root is not checked for them.
  if (file.syntax == RegFileSyntax::kWine) return key.path;
  auto split = SplitRegistryRoot(key.path);
  if (!split || split->first != root) return std::nullopt;
  return std::move(split->second);
}

}  // namespace Tarnwell
