#pragma once
#include <string>
#include <vector>

#include "records/comparison_result.h"

namespace Tarnwell {

// Whether the row's relative path contains text, both compared with ASCII letters lower-cased;
// every row matches an empty text. The view shows the rows that pass both this and the view
// filter.
bool MatchesSearch(const ComparisonResult& row, const std::string& text);

// "Showing %zu of %zu items".
std::string SearchStatusText(size_t shown, size_t total);

}  // namespace Tarnwell
