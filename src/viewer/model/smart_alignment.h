#pragma once
#include <string>
#include <vector>

#include "viewer/model/aligned_row.h"

namespace Tarnwell {

// The rows of a progressive alignment of sources given by their line keys (ComparisonKeys):
// the first source's lines, then each further source folded in by a longest common
// subsequence of its line keys against the rows'
// representative keys, so that inserted and deleted lines get rows of their own and equal
// lines share one. Within a gap between two matches, unmatched rows pair with unmatched lines
// from the top; what is left of the rows comes first, then what is left of the lines. A source
// with lines that matches fewer than 2 rows, or under a tenth of its lines, goes below all
// rows, one row per line.
//
// Files of any length are folded in line by line (ComputeLcsPairs). Empty, so that the caller
// aligns by index, for fewer than two sources; when fewer than 2 rows hold lines of two or more
// sources; and when more than 50 rows hold under 5 % such rows.
std::vector<AlignedRow> AlignSourcesSmart(const std::vector<std::vector<std::string>>& keys);

}  // namespace Tarnwell
