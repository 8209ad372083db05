#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Tarnwell {

// A source without a line in a row.
inline constexpr int32_t kNoLine = -1;

// One row of the line alignment: per source, in source order, the 0-based index of its line
// in the row, or kNoLine.
using AlignedRow = std::vector<int32_t>;

// Rows pairing line r of every source that has more than r lines, for r below the longest
// source's line count.
std::vector<AlignedRow> AlignByIndex(const std::vector<std::vector<std::string>>& lineLists);

}  // namespace Tarnwell
