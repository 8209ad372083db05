/*
 * Converts text between LF and CR LF line ends, and decides which of the two a written-back text
 * takes.
 */
#include "viewer/model/line_end_style.h"

namespace Tarnwell {

bool TakesCrLfLineEnds(const std::string& content) {
  return content.size() > 1 && content.find("\r\n") != std::string::npos;
}

std::string WithCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    // An LF that already follows a CR is left alone, so text with CR LF ends comes through
    // unchanged.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

std::string CrLfToLf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] != '\r' || i + 1 == text.size() || text[i + 1] != '\n') out += text[i];
  return out;
}

}  // namespace Tarnwell
