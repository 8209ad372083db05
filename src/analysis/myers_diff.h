#pragma once
#include <cstdint>
#include <vector>

#include "analysis/line_diff.h"

namespace Tarnwell {

// The matched lines of a (near-)longest common subsequence of two texts given as line numbers
// (0 and up, as analysis/line_ids.h gives them), ascending in both: Myers' O(ND) diff with its linear-space
// divide-and-conquer refinement, so memory stays linear in the line counts whatever their
// product. Lines that occur in only one text are set aside first; they never match. The
// result is a longest common subsequence while the edits between the texts stay within the
// cost limit (about the square root of the line count, at least 4096, as in GNU diff);
// beyond it the search splits where it has got furthest, a common subsequence that may be
// shorter, found in near-linear time.
MatchedPairs MyersLcsPairs(const std::vector<int32_t>& ids1, const std::vector<int32_t>& ids2);

}  // namespace Tarnwell
