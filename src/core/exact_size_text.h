#pragma once
#include <string>

#include "core/text_sink.h"

namespace Tarnwell {

// The text that write(sink) produces, built with one allocation of exactly its size: write
// runs twice, first into a TextSizeCounter, then into a StringAppender over the string
// reserved at that size, so a large text never lives beside a half-grown copy of itself.
// write must give the same pieces both times (read any clock before, not inside it).
template <class Write>
std::string BuildTextAtExactSize(const Write& write) {
  TextSizeCounter counter;
  write(counter);
  std::string text;
  text.reserve(counter.Size());
  StringAppender appender(text);
  write(appender);
  return text;
}

}  // namespace Tarnwell
