#pragma once
#include <vector>

#include "core/comparison_events.h"
#include "records/comparison_result.h"

namespace Tarnwell {

// The class a finished run counts a row under.
enum class RowClass { Identical, Different, Minor, Missing };

// One rule for every count of a finished run (status line, Summary, collaborators), in this
// order: held by only some of the sources → missing (partial); the minor flag → minor; the
// content flag, a status text beginning "Different" or copies of different sizes → different;
// else identical. So a row is identical only when every source holds it and all copies agree.
RowClass ClassifyRow(const ComparisonResult& row);

// The number of rows and the count of each class.
ComparisonCounts CountRows(const std::vector<ComparisonResult>& rows);

}  // namespace Tarnwell
