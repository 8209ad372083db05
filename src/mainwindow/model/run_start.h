#pragma once
#include <string>
#include <vector>

#include "engine/alignment_result.h"
#include "records/comparison_options.h"
#include "records/filter_rule.h"
#include "records/source_location.h"

namespace Tarnwell {

// The comparison switches of the main window's check boxes, read when a run starts.
struct RunSwitches {
  bool checkMissingFiles = true;
  bool checkFileSizes = true;
  bool checkModDates = true;
  bool ignoreCase = false;
  bool deepComparison = false;
  bool matchByIdentity = false;
};

// Writes the switches into the run's options (deepComparison also sets verifyIdentityContent);
// every other field keeps its value.
void ApplyRunSwitches(const RunSwitches& switches, ComparisonOptions& options);

// The rules a run filters by: the stored list (the filter dialog's and the exclusion commands')
// followed by one wildcard rule for every non-empty piece of the comma-separated pattern texts
// (blanks kept as written), include pieces first. The boxes' rules are never stored, so a box
// the user cleared filters nothing.
std::vector<FilterRule> RunFilters(const std::vector<FilterRule>& stored, const std::string& includePatterns,
                                   const std::string& excludePatterns);

// The key under which an alignment answer is remembered: every location followed by "|".
std::string AlignmentKey(const std::vector<SourceLocation>& sources);

// Whether the alignment question is worth asking: a proposal of at least 0.5 confidence that
// strips a prefix from some source. Trees that already start at the same depth give a confident
// proposal with nothing to strip, and asking about it before every such run helps nobody.
bool ShouldOfferAlignment(const AlignmentResult& proposal);

// "Starting comparison..." or, without content check, the quick-mode text.
std::string StartStatusText(bool deepComparison);

inline constexpr const char* kNotEnoughSourcesText = "Please add at least 2 sources for comparison.";
inline constexpr const char* kNotEnoughSourcesTitle = "Not Enough Sources";
inline constexpr const char* kValidationErrorTitle = "Validation Error";
inline constexpr const char* kUsingAlignedPathsText = "Using aligned paths for comparison";
inline constexpr const char* kSkippingAlignmentText = "Skipping alignment - using original paths";

}  // namespace Tarnwell
