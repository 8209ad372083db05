#include "core/text_sink.h"

#include <charconv>

namespace Tarnwell {

void AppendDecimal(TextSink& sink, int64_t value) {
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  sink.Append(std::string_view(digits, static_cast<size_t>(end - digits)));
}

}  // namespace Tarnwell
