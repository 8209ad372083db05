#include "analysis/binary_content.h"

#include <algorithm>

namespace Tarnwell {

bool IsBinaryContent(const std::string& text) {
  const size_t examined = std::min<size_t>(text.size(), 8192);
  size_t controls = 0;
  for (size_t i = 0; i < examined; ++i) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    if (byte == 0) return true;
    if (byte < 32 && byte != '\t' && byte != '\n' && byte != '\r') ++controls;
  }
  return controls * 10 > examined;
}

}  // namespace Tarnwell
