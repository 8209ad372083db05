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

// Two copies of one row to rewrite to LF line ends, the first before the second.
struct LineEndingPair {
  FileInstance first;
  FileInstance second;
};

// The pairs an offer would rewrite. In a row whose status says it differs, each present copy
// pairs with the first later copy that looks like it in another line-end form (the sizes and
// the line count, LooksLikeLineEndingPair). In a minor row (the deep comparison's verdict for
// copies that differ in whitespace or line ends only), each present copy pairs with the first
// later copy whose bytes differ only in line ends (DifferOnlyInLineEndings).
std::vector<LineEndingPair> FindLineEndingPairs(const std::vector<ComparisonResult>& rows);

// What one offer did: the pairs found, those of which a copy was rewritten, and the copies
// whose rewrite failed.
struct LineEndingFixOutcome {
  int checkedPairs = 0;
  int normalizedPairs = 0;
  std::vector<std::string> failedPaths;
};

// Rewrites both copies of every pair to LF.
LineEndingFixOutcome NormalizeLineEndingPairs(const std::vector<LineEndingPair>& pairs);

// The report after an offer; empty when nothing was rewritten (no report is shown then).
std::string LineEndingFixReport(const LineEndingFixOutcome& outcome);

inline constexpr const char* kNormalizeQuestionTitle = "Normalize Line Endings";
inline constexpr const char* kNormalizeQuestionText =
    "Auto-Normalize will rewrite source files with mixed or Windows line endings to Unix (\\n) format.\n\n"
    "This modifies files on disk. Continue?";
inline constexpr const char* kNormalizeReportTitle = "Line Ending Auto-Fix";
inline constexpr const char* kNothingToNormalizeText = "No files with mixed line endings were found.";

}  // namespace Tarnwell
