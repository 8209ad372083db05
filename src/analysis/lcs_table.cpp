/*
 * Fills the table of common-subsequence lengths for all prefix pairs, each row from the row above
 * it, each cell from its left, upper and upper-left neighbours.
 */
#include "analysis/lcs_table.h"

#include <algorithm>

namespace Tarnwell {

LcsTable::LcsTable(size_t lines1, size_t lines2)
    : width_(lines2 + 1), cells_(std::make_unique_for_overwrite<int32_t[]>((lines1 + 1) * (lines2 + 1))) {
  // Only row 0 and column 0 are zeroed here; make_unique_for_overwrite leaves the other cells
  // unset until BuildLcsTable writes them.
  std::fill(cells_.get(), cells_.get() + width_, 0);
  for (size_t i = 1; i <= lines1; ++i) Row(i)[0] = 0;
}

LcsTable BuildLcsTable(const std::vector<int32_t>& ids1, const std::vector<int32_t>& ids2) {
  const size_t m = ids1.size(), n = ids2.size();
  LcsTable table(m, n);
  const int32_t* id2 = ids2.data();
  for (size_t i = 0; i < m; ++i) {
    const int32_t id1 = ids1[i];
    const int32_t* above = table.Row(i);
    int32_t* row = table.Row(i + 1);
    for (size_t j = 1; j <= n; ++j)
      row[j] = id1 == id2[j - 1] ? above[j - 1] + 1 : std::max(above[j], row[j - 1]);
  }
  return table;
}

}  // namespace Tarnwell
