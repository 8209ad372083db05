/*
 * Both tests look only at the first kExaminedBytes bytes, so a byte 0 further on never makes text
 * binary.
 */
#include "analysis/binary_content.h"

#include <algorithm>
#include <string_view>

namespace Tarnwell {
namespace {

constexpr size_t kExaminedBytes = 8192;

}  // namespace

bool IsBinaryContent(const std::string& text) {
  const size_t examined = std::min(text.size(), kExaminedBytes);
  size_t controls = 0;
  for (size_t i = 0; i < examined; ++i) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    if (byte == 0) return true;
    if (byte < 32 && byte != '\t' && byte != '\n' && byte != '\r') ++controls;
  }
  // Integer test for more than a tenth: of 100 bytes, 10 control bytes give 100 > 100, false, and
  // 11 give true.
  return controls * 10 > examined;
}

bool HasNulInFirstBlock(const std::string& text) {
  return std::string_view(text).substr(0, kExaminedBytes).find('\0') != std::string_view::npos;
}

}  // namespace Tarnwell
