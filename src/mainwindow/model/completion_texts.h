#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/comparison_events.h"
#include "records/comparison_result.h"

namespace Tarnwell {

// What the summary line of a finished N-way run reports.
struct CompletionSummary {
  double elapsedSeconds = 0;
  ComparisonCounts counts;
  bool deepComparison = true;
  uint64_t cacheHits = 0;
  bool stopped = false;  // the user stopped the run: the rows are those found until then
};

// "Comparison complete (%.1fs) - %zu items: %zu different, %zu minor, %zu identical", then
// ", %zu missing" when some are missing, the quick-mode note without deep comparison and
// "  [%zu cached]" after cache hits. A stopped run reads "Comparison stopped (...".
std::string CompletionSummaryText(const CompletionSummary& summary);

// "Identity comparison complete - %zu unique files (%.1fs)".
std::string IdentityCompletionText(size_t groupCount, double elapsedSeconds);

// "%zu B" below 1 KB, else "%.1f KB", "%.1f MB" or "%.1f GB" (1 KB = 1024 bytes).
std::string FormatByteSize(uint64_t bytes);

// Per source: "%zu file(s), %s" with the rows it holds and their total size, joined by "  |  ".
std::string PerSourceTotalsText(const std::vector<ComparisonResult>& rows, size_t sourceCount);

// The after-run reports, one path or line per line. A box taller than the screen hides its OK
// button, so the skipped links list their first kMaxListedSkippedLinks paths and count the rest.
inline constexpr size_t kMaxListedSkippedLinks = 20;
std::string SkippedLinksText(const std::vector<std::string>& paths);
std::string SourceErrorsText(const std::vector<std::string>& lines);
// The failure report with the engine's message.
std::string ComparisonFailedText(const std::string& message);

inline constexpr const char* kSkippedLinksTitle = "Symbolic Links Skipped";
inline constexpr const char* kSourceErrorsTitle = "Source Errors";
inline constexpr const char* kComparisonFailedTitle = "Comparison Failed";
inline constexpr const char* kComparisonFailedStatus = "Comparison failed";

}  // namespace Tarnwell
