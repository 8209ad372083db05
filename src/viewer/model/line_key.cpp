#include "viewer/model/line_key.h"

#include "platform/ascii_text.h"

namespace Tarnwell {

std::string CollapseWhitespace(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool pendingBlank = false;
  for (char c : text) {
    if (IsAsciiSpace(c)) {
      pendingBlank = !out.empty();
      continue;
    }
    if (pendingBlank) out += ' ';
    pendingBlank = false;
    out += c;
  }
  return out;
}

std::string ComparisonKey(const std::string& line, bool ignoreWhitespace) {
  return ignoreWhitespace ? CollapseWhitespace(line) : line;
}

}  // namespace Tarnwell
