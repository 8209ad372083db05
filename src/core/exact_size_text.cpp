/*
 * Runs write once to measure the text, then once more to fill a string reserved at that size.
 */
#include "core/exact_size_text.h"

namespace Tarnwell {

std::string BuildTextAtExactSize(const std::function<void(TextSink&)>& write) {
  TextSizeCounter counter;
  write(counter);
  std::string text;
  text.reserve(counter.Size());
  StringAppender appender(text);
  write(appender);
  return text;
}

}  // namespace Tarnwell
