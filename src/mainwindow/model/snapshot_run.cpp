/*
 * Builds a snapshot run from a snapshot file and a live folder, reusing the last run's options.
 */
#include "mainwindow/model/snapshot_run.h"

namespace Tarnwell {

std::vector<SourceLocation> SnapshotRunSources(const std::string& snapshotPath, const std::string& liveFolder) {
  SourceLocation snapshot;
  snapshot.type = SNAPSHOT;
  snapshot.location = snapshotPath;
  snapshot.displayName = "Snapshot";
  // The path constructor sets the type; only the display name is overridden here.
  SourceLocation live(liveFolder);
  live.displayName = "Live: " + liveFolder;
  return {snapshot, live};
}

ComparisonOptions SnapshotRunOptions(const ComparisonOptions& lastRunOptions) {
  ComparisonOptions run = lastRunOptions;
  run.failOnUnlistableSource = true;
  return run;
}

}  // namespace Tarnwell
