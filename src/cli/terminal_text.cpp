#include "cli/terminal_text.h"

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

}  // namespace Tarnwell
