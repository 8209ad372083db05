#pragma once
#include <functional>
#include <string>

#include "core/text_sink.h"

namespace Tarnwell {

// The text that write produces, built with one allocation of exactly its size: write runs
// twice, first into a TextSizeCounter, then into the string reserved at that size, so a
// large text never lives beside a half-grown copy of itself. write must give the same
// pieces both times (read any clock before, not inside it).
std::string BuildTextAtExactSize(const std::function<void(TextSink&)>& write);

}  // namespace Tarnwell
