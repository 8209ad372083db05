/*
 * Records a stopped, failed or cleared run in the shared comparison status. Each function reads
 * the current record, changes some fields and stores the whole record back.
 */
#include "mainwindow/model/run_outcome.h"

namespace Tarnwell {

void RecordStoppedRun(const ComparisonCounts& counts, ComparisonStatusStore& store) {
  ComparisonStatus status = store.Get();
  // Slots 1 to 4 hold total, identical, different and missing; the minor count is not written.
  status.counters[1] = counts.total;
  status.counters[2] = counts.identical;
  status.counters[3] = counts.different;
  status.counters[4] = counts.missing;
  status.state = "stopped";
  status.running = 0;
  store.Set(status);
}

void RecordFailedRun(ComparisonStatusStore& store) {
  ComparisonStatus status = store.Get();
  status.state = "failed";
  status.running = 0;
  store.Set(status);
}

void RecordResultsCleared(ComparisonStatusStore& store, EventBus& bus) {
  ComparisonStatus status = store.Get();
  for (int counter = 1; counter <= 4; ++counter) status.counters[counter] = 0;
  store.Set(status);
  AnnounceResultsCleared(store, bus);
}

}  // namespace Tarnwell
