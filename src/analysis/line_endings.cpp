/*
 * Rewrites CR LF pairs and lone CRs as LF in one pass.
 */
#include "analysis/line_endings.h"

namespace Tarnwell {

std::string NormalizeLineEndings(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out += text[i];
      continue;
    }
    out += '\n';
    // A CR LF pair yields one LF, not two.
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return out;
}

}  // namespace Tarnwell
