#pragma once
#include <string>
#include <vector>

#include "records/comparison_result.h"

namespace Tarnwell {

// The rows whose relative path contains text, both compared with ASCII letters lower-cased;
// every row for an empty text. The view filter plays no part.
std::vector<ComparisonResult> SearchRows(const std::vector<ComparisonResult>& rows, const std::string& text);

// "Showing %zu of %zu items".
std::string SearchStatusText(size_t shown, size_t total);

}  // namespace Tarnwell
