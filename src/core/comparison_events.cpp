/*
 * Keeps the shared comparison status and the event bus in step with a run. Each announcer copies
 * the current status, changes its own fields, stores the copy back and only then publishes, so a
 * handler that reads the store sees the new state. Fields an announcer does not touch keep their
 * earlier values.
 */
#include "core/comparison_events.h"

namespace Tarnwell {

// Any source type other than the three named ones, unknown values included, counts as local.
std::string SourceKindName(int32_t sourceType) {
  switch (sourceType) {
    case GITHUB_REPO:
    case GITHUB_URL:
      return "github";
    case GIT_REPO:
      return "git";
    default:
      return "local";
  }
}

void AnnounceComparisonStarted(const std::vector<SourceLocation>& sources, const ComparisonOptions& options,
                               bool smartAlignment, ComparisonStatusStore& store, EventBus& bus) {
  ComparisonStatus status = store.Get();
  // Sources and kinds are cleared and refilled in one loop, so both lists keep the same length and
  // order as sources.
  status.sources.clear();
  status.sourceKinds.clear();
  for (const SourceLocation& source : sources) {
    status.sources.push_back(source.location);
    status.sourceKinds.push_back(SourceKindName(source.type));
  }
  status.flags[0] = options.deepComparison;
  status.flags[3] = options.ignoreCase;
  status.flags[5] = smartAlignment;
  status.state = "comparing";
  status.running = 1;
  status.progressPercent = 0;
  store.Set(status);

  bus.Publish(kComparisonStartedEvent, {{"source_count", std::to_string(sources.size())},
                                        {"deep_compare", options.deepComparison ? "true" : "false"},
                                        {"mode", options.matchByIdentity ? "identity" : "path"}});
}

void AnnounceComparisonComplete(const ComparisonCounts& counts, ComparisonStatusStore& store, EventBus& bus) {
  ComparisonStatus status = store.Get();
  // The minor count is published with the event but has no counter slot in the status.
  status.counters[1] = counts.total;
  status.counters[2] = counts.identical;
  status.counters[3] = counts.different;
  status.counters[4] = counts.missing;
  status.state = "complete";
  status.running = 0;
  status.progressPercent = 100;
  store.Set(status);

  bus.Publish(kComparisonCompleteEvent, {{"total_files", std::to_string(counts.total)},
                                         {"identical", std::to_string(counts.identical)},
                                         {"different", std::to_string(counts.different)},
                                         {"minor", std::to_string(counts.minor)},
                                         {"missing", std::to_string(counts.missing)}});
}

void AnnounceResultsCleared(ComparisonStatusStore& store, EventBus& bus) {
  ComparisonStatus status = store.Get();
  // Only the state changes; the last run's counters and sources remain.
  status.state = "idle";
  store.Set(status);
  bus.Publish(kResultsClearedEvent, {{"message", "Results cleared"}});
}

}  // namespace Tarnwell
