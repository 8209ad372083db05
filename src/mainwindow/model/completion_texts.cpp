/*
 * Formats the texts shown after a comparison run: the status summary, the identity summary, the
 * per-source totals and the message-box bodies for skipped links, source errors and failure. Every
 * printf-style piece goes through a 256-byte snprintf helper, so each formatted piece is cut at
 * 255 characters. The paths and messages are joined by plain string concatenation and are not cut.
 */
#include "mainwindow/model/completion_texts.h"

#include <algorithm>
#include <cstdio>

namespace Tarnwell {
namespace {

template <class... Args>
std::string Format(const char* format, Args... args) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

// Negative counts from the signed fields print as 0 rather than as huge unsigned numbers.
size_t Count(int32_t value) { return value > 0 ? static_cast<size_t>(value) : 0; }

}  // namespace

std::string CompletionSummaryText(const CompletionSummary& summary) {
  const ComparisonCounts& counts = summary.counts;
  // The format is chosen at run time, but both variants take the same arguments in the same order.
  std::string text = Format(summary.stopped ? "Comparison stopped (%.1fs) - %zu items: %zu different, %zu minor, %zu identical"
                                            : "Comparison complete (%.1fs) - %zu items: %zu different, %zu minor, %zu identical",
                            summary.elapsedSeconds, Count(counts.total), Count(counts.different), Count(counts.minor),
                            Count(counts.identical));
  if (counts.missing > 0) text += Format(", %zu missing", Count(counts.missing));
  if (!summary.deepComparison) text += "  [QUICK COMPARE - file content NOT verified]";
  if (summary.cacheHits > 0) text += Format("  [%zu cached]", static_cast<size_t>(summary.cacheHits));
  return text;
}

std::string IdentityCompletionText(size_t groupCount, double elapsedSeconds) {
  return Format("Identity comparison complete - %zu unique files (%.1fs)", groupCount, elapsedSeconds);
}

std::string FormatByteSize(uint64_t bytes) {
  constexpr double kKb = 1024.0;
  // Below 1024 bytes the integer prints exactly; after that with one decimal, so 1536 reads 1.5 KB
  // and 1048576 reads 1.0 MB.
  if (bytes < 1024) return Format("%zu B", static_cast<size_t>(bytes));
  double value = static_cast<double>(bytes);
  if (value < kKb * kKb) return Format("%.1f KB", value / kKb);
  if (value < kKb * kKb * kKb) return Format("%.1f MB", value / (kKb * kKb));
  return Format("%.1f GB", value / (kKb * kKb * kKb));
}

std::string PerSourceTotalsText(const std::vector<ComparisonResult>& rows, size_t sourceCount) {
  std::string text;
  for (size_t source = 0; source < sourceCount; ++source) {
    size_t files = 0;
    uint64_t bytes = 0;
    for (const ComparisonResult& row : rows) {
      // A source counts only the rows where ExistsIn is true, so a file absent from one source
      // leaves that source's totals unchanged.
      if (!row.ExistsIn(source)) continue;
      ++files;
      // Sizes that are not above zero add nothing to the total.
      if (row.instances[source].size > 0) bytes += static_cast<uint64_t>(row.instances[source].size);
    }
    if (source > 0) text += "  |  ";
    text += Format("%zu file(s), ", files) + FormatByteSize(bytes);
  }
  return text;
}

std::string SkippedLinksText(const std::vector<std::string>& paths) {
  std::string text = Format("The following %zu symbolic link(s) were skipped during scanning:\n\n", paths.size());
  // With 25 paths, 20 are listed and the last line reads "... and 5 more".
  const size_t listed = std::min(paths.size(), kMaxListedSkippedLinks);
  for (size_t i = 0; i < listed; ++i) text += paths[i] + "\n";
  if (listed < paths.size()) text += Format("... and %zu more (the log lists them all)\n", paths.size() - listed);
  text += "\nSymbolic links are skipped to prevent infinite loops and unintended traversal into system directories.";
  return text;
}

std::string SourceErrorsText(const std::vector<std::string>& lines) {
  std::string text = "One or more sources encountered errors:\n\n";
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::string ComparisonFailedText(const std::string& message) {
  return "The comparison could not be completed.\n\nPlease check that all sources are accessible and correctly "
         "configured.\n\nDetails: " +
         message;
}

}  // namespace Tarnwell
