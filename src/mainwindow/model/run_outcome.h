#pragma once
#include "core/comparison_events.h"
#include "core/comparison_status.h"

namespace Tarnwell {

// The status record of a run the user stopped: the counts of the rows found until then,
// state "stopped", running 0. No event: the run did not complete.
void RecordStoppedRun(const ComparisonCounts& counts, ComparisonStatusStore& store = ComparisonStatusStore::Instance());

// The status record of a run that failed: state "failed", running 0; the counters keep the
// last completed run's values.
void RecordFailedRun(ComparisonStatusStore& store = ComparisonStatusStore::Instance());

// The user cleared the results: counters 1 to 4 become 0 and the state "idle"; then
// "results_cleared" is published.
void RecordResultsCleared(ComparisonStatusStore& store = ComparisonStatusStore::Instance(),
                          EventBus& bus = EventBus::Instance());

}  // namespace Tarnwell
