#pragma once
#include <vector>

#include "core/comparison_events.h"
#include "records/comparison_result.h"

namespace Tarnwell {

// The class a finished run counts a row under.
enum class RowClass { Identical, Different, Minor, Missing };

// In this order: held by fewer than two sources → missing; the minor flag → minor; the content
// flag or a status text beginning "Different" → different; else identical.
RowClass ClassifyRow(const ComparisonResult& row);

// The number of rows and the count of each class.
ComparisonCounts CountRows(const std::vector<ComparisonResult>& rows);

}  // namespace Tarnwell
