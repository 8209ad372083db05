#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/comparison_status.h"
#include "core/event_bus.h"
#include "records/comparison_options.h"
#include "records/source_location.h"

namespace Tarnwell {

// The events the main window publishes about its comparison runs.
inline constexpr const char* kComparisonStartedEvent = "comparison_started";
inline constexpr const char* kComparisonCompleteEvent = "comparison_complete";
inline constexpr const char* kResultsClearedEvent = "results_cleared";

// The row counts of a finished run.
struct ComparisonCounts {
  int32_t total = 0;
  int32_t identical = 0;
  int32_t different = 0;
  int32_t minor = 0;
  int32_t missing = 0;
};

// "github" for GitHub repository and URL sources, "git" for Git repositories, else "local".
std::string SourceKindName(int32_t sourceType);

// Each call updates the status snapshot first, then publishes its event.

// A run started (its sources passed validation): sources, kinds and flags 0, 3 and 5 are
// rebuilt, state "comparing", running 1, progress 0; "comparison_started" carries
// "source_count", "deep_compare" ("true"/"false") and "mode" ("identity" or "path").
void AnnounceComparisonStarted(const std::vector<SourceLocation>& sources, const ComparisonOptions& options,
                               bool smartAlignment, ComparisonStatusStore& store = ComparisonStatusStore::Instance(),
                               EventBus& bus = EventBus::Instance());

// A run finished and its results are shown: counters 1 to 4, state "complete", running 0,
// progress 100; "comparison_complete" carries "total_files", "identical", "different",
// "minor" and "missing".
void AnnounceComparisonComplete(const ComparisonCounts& counts,
                                ComparisonStatusStore& store = ComparisonStatusStore::Instance(),
                                EventBus& bus = EventBus::Instance());

// The user cleared the results: state "idle" only; "results_cleared" carries
// "message": "Results cleared".
void AnnounceResultsCleared(ComparisonStatusStore& store = ComparisonStatusStore::Instance(),
                            EventBus& bus = EventBus::Instance());

}  // namespace Tarnwell
