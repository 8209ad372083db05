#pragma once
#include <string>
#include <vector>

#include "records/comparison_result.h"

namespace Tarnwell {

// The most rows a collaboration notice lists before its "truncated" entry.
inline constexpr size_t kMaxCollabResultEntries = 200;

// The rows a collaboration notice of a finished run carries: a JSON array without blanks of
// {"f":<path>,"s":<status>} for every row whose content differs or that some source lacks, in
// row order; right after the 200th entry one {"f":"...","s":"truncated"} ends it.
std::string CollaborationResultsText(const std::vector<ComparisonResult>& rows);

}  // namespace Tarnwell
