#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "analysis/line_diff.h"
#include "analysis/line_record.h"

namespace Tarnwell {

// Longest-common-subsequence lengths of every pair of prefixes: (M + 1) × (N + 1) int32
// cells in one allocation; At(i, j) is the length for the first i lines of text 1 and the
// first j lines of text 2.
class LcsTable {
 public:
  LcsTable(size_t lines1, size_t lines2);
  LcsTable(const LcsTable&) = delete;
  LcsTable& operator=(const LcsTable&) = delete;
  LcsTable(LcsTable&&) = default;

  int32_t At(size_t i, size_t j) const { return cells_[i * width_ + j]; }
  int32_t* Row(size_t i) { return cells_.get() + i * width_; }

 private:
  size_t width_;
  std::unique_ptr<int32_t[]> cells_;
};

// Fills the table for two texts given as line numbers (analysis/line_ids.h), equal numbers
// meaning equal lines. No size limit: callers check kMaxDiffCells.
LcsTable BuildLcsTable(const std::vector<int32_t>& ids1, const std::vector<int32_t>& ids2);

}  // namespace Tarnwell
