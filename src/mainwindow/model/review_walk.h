#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "records/comparison_result.h"

namespace Tarnwell {

// Whether the review walk stops at a row: its content differs or some source lacks it (minor
// rows included).
bool IsReviewDifference(const ComparisonResult& row);

// The index of the next difference after current (from the first row when there is none) that
// the review marks do not give as "reviewed", wrapping round to current itself; none when no
// row qualifies. With no marks every difference qualifies.
std::optional<size_t> FindNextUnreviewed(const std::vector<ComparisonResult>& rows, std::optional<size_t> current,
                                         const std::map<std::string, std::string>& reviewStatus);

// "Jumped to: <path>"
std::string JumpedToText(const std::string& relativePath);
inline constexpr const char* kNoMoreUnreviewedText = "No more unreviewed differences.";

}  // namespace Tarnwell
