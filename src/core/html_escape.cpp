/*
 * Escapes the five HTML-special characters byte by byte in one pass; the output is never shorter
 * than the input, so its size is reserved first.
 */
#include "core/html_escape.h"

namespace Tarnwell {

std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '"': out += "&quot;"; break;
      case '&': out += "&amp;"; break;
      case '\'': out += "&#39;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace Tarnwell
