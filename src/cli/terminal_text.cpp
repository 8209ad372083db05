/*
 * Makes text fit for terminal display in two ways. TerminalSafeText repairs the UTF-8 first and
 * replaces control characters with '?'. TerminalName keeps every byte visible, writing the suspect
 * ones as \x escapes.
 */
#include "cli/terminal_text.h"

#include "platform/hex.h"
#include "platform/utf8.h"

namespace Tarnwell {

std::string TerminalSafeText(std::string_view text) {
  std::string valid = SanitizeUtf8(text);
  std::string out;
  out.reserve(valid.size());
  for (size_t i = 0; i < valid.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(valid[i]);
    if ((c < 0x20 && c != '\t') || c == 0x7f) {
      out += '?';
    } else if (c == 0xc2 && i + 1 < valid.size() && static_cast<unsigned char>(valid[i + 1]) <= 0x9f) {
      out += '?';  // U+0080..U+009F; a valid sequence, so the next byte is a continuation byte
      ++i;
    } else {
      out += valid[i];
    }
  }
  return out;
}

namespace {

void AppendEscaped(std::string& out, std::string_view bytes) {
  for (char c : bytes) {
    const auto byte = static_cast<uint8_t>(c);
    out += "\\x" + HexEncode(&byte, 1);
  }
}

}  // namespace

std::string TerminalName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (size_t i = 0; i < name.size();) {
    const auto c = static_cast<unsigned char>(name[i]);
    const size_t length = Utf8SequenceLength(name, i);
    // A C1 character is a two-byte sequence from C2 80 to C2 9F, and both of its bytes get
    // escaped.
    const bool c1 = length == 2 && c == 0xc2 && static_cast<unsigned char>(name[i + 1]) <= 0x9f;
    if (length == 0 || c1 || c < 0x20 || c == 0x7f) {
      // An invalid byte (length 0) is escaped on its own and the scan resumes at the next byte, so
      // one bad byte does not swallow the text after it.
      const size_t escaped = length == 0 ? 1 : length;
      AppendEscaped(out, name.substr(i, escaped));
      i += escaped;
    } else {
      out.append(name, i, length);
      i += length;
    }
  }
  return out;
}

}  // namespace Tarnwell
