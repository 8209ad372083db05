/*
 * Prepares a run from the window's state: copies the check-box switches into the options and
 * builds the filter list from the stored rules and the typed pattern boxes. It also builds the key
 * for remembered alignment answers and decides whether alignment is worth offering.
 */
#include "mainwindow/model/run_start.h"

namespace Tarnwell {
namespace {

void AppendPieces(const std::string& text, bool isExclude, std::vector<FilterRule>& filters) {
  size_t start = 0;
  // The <= lets a text ending in a comma reach its empty tail. Empty pieces are skipped, so
  // "*.h,,*.c" gives two rules and "" gives none.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    size_t end = comma == std::string::npos ? text.size() : comma;
    if (end > start) filters.push_back(FilterRule{text.substr(start, end - start), false, isExclude});
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
}

}  // namespace

void ApplyRunSwitches(const RunSwitches& switches, ComparisonOptions& options) {
  options.checkMissingFiles = switches.checkMissingFiles;
  options.checkFileSizes = switches.checkFileSizes;
  options.checkModDates = switches.checkModDates;
  options.ignoreCase = switches.ignoreCase;
  options.deepComparison = switches.deepComparison;
  options.matchByIdentity = switches.matchByIdentity;
  // Identity matches are checked by content only in deep mode.
  options.verifyIdentityContent = switches.deepComparison;
}

std::vector<FilterRule> RunFilters(const std::vector<FilterRule>& stored, const std::string& includePatterns,
                                   const std::string& excludePatterns) {
  std::vector<FilterRule> filters = stored;
  AppendPieces(includePatterns, false, filters);
  AppendPieces(excludePatterns, true, filters);
  return filters;
}

std::string AlignmentKey(const std::vector<SourceLocation>& sources) {
  std::string key;
  for (const auto& source : sources) key += source.location + "|";
  return key;
}

std::string StartStatusText(bool deepComparison) {
  return deepComparison ? "Starting comparison..." : "Starting comparison (Quick mode - content not verified)...";
}

bool ShouldOfferAlignment(const AlignmentResult& proposal) {
  // A confidence of 0.49 is never offered, whatever it would strip.
  if (proposal.confidence < 0.5) return false;
  for (const std::string& prefix : proposal.prefixes) {
    if (!prefix.empty()) return true;
  }
  return false;
}

}  // namespace Tarnwell
