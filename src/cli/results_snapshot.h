#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "records/comparison_result.h"

namespace Tarnwell {

// The JSON snapshot of one recorded comparison, as the state commands show it: sources,
// statistics (totalItems is the row count, the others the caller's counts), one object per
// row (path, status, existsInCount) and the Unix timestamp; built at its exact size.
std::string BuildResultsSnapshot(const std::vector<std::string>& sources, const std::vector<ComparisonResult>& rows,
                                 int identical, int different, int missing, int64_t timestamp);

}  // namespace Tarnwell
