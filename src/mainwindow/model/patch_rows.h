#pragma once
#include <vector>

#include "dialogs/model/box_text.h"
#include "records/comparison_result.h"

namespace Tarnwell {

// The rows Generate Patch offers: copies of every row, in order, that at least two sources
// hold, whatever its status (identical rows too).
std::vector<ComparisonResult> PatchRowsOf(const std::vector<ComparisonResult>& rows);

// "No differing files found in the current comparison." ("Generate Patch"): no row qualifies.
BoxText NoPatchRowsBox();

}  // namespace Tarnwell
