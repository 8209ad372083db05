#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "mainwindow/model/line_ending_rewrite.h"
#include "records/comparison_result.h"

namespace Tarnwell {

// Whether two copies whose recorded sizes are sizeA and sizeB look like the same text with
// different line ends, given lineFeedsA LF bytes in the first: the sizes differ by 0.9 to 1.1
// times that line count, bounds included, and neither path names a web address.
bool LooksLikeLineEndingPair(const FileInstance& a, const FileInstance& b, uint64_t lineFeedsA);

// What one offer did: the pairs found, those of which a copy was rewritten, and the copies
// whose rewrite failed.
struct LineEndingFixOutcome {
  int checkedPairs = 0;
  int normalizedPairs = 0;
  std::vector<std::string> failedPaths;
};

// For every row whose status says it differs, pairs each present copy with the first later
// copy that looks like it in another line-end form, and rewrites both to LF.
LineEndingFixOutcome NormalizeLineEndingPairs(const std::vector<ComparisonResult>& rows);

// The report after an offer; empty when nothing was rewritten (no report is shown then).
std::string LineEndingFixReport(const LineEndingFixOutcome& outcome);

inline constexpr const char* kNormalizeQuestionTitle = "Normalize Line Endings";
inline constexpr const char* kNormalizeQuestionText =
    "Auto-Normalize will rewrite source files with mixed or Windows line endings to Unix (\\n) format.\n\n"
    "This modifies files on disk. Continue?";
inline constexpr const char* kNormalizeReportTitle = "Line Ending Auto-Fix";

}  // namespace Tarnwell
