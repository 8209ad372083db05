#pragma once
#include <cstdint>
#include <vector>

#include "analysis/line_diff.h"

namespace Tarnwell {

// Which line a walk back through the table passes over where both give the same length.
enum class LcsTie {
  PassText2,  // a, b against b, a matches b
  PassText1,  // a, b against b, a matches a
};

// The longest common subsequence that the table of prefix lengths (analysis/lcs_table.h) walked
// back from its last cell gives, with the given choice on a tie, for two texts given as line
// numbers (analysis/line_ids.h) or any other small numbers such as byte values.
// The table is kept as one bit per cell: row i holds where its length grows along text 2, and
// is made from row i - 1 a machine word of 64 cells at a time (the bit-parallel LCS of Allison
// and Dix). Same pairs as the table of int32 lengths, in a 32nd of its memory and a fraction of
// its time. No size limit: callers check kMaxDiffCells.
MatchedPairs LcsBitTablePairs(const std::vector<int32_t>& ids1, const std::vector<int32_t>& ids2,
                              LcsTie tie = LcsTie::PassText2);

}  // namespace Tarnwell
