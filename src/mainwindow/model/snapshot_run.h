#pragma once
#include <string>
#include <vector>

#include "records/comparison_options.h"
#include "records/source_location.h"

namespace Tarnwell {

inline constexpr const char* kComparingSnapshotText = "Comparing snapshot vs live folder...";
inline constexpr const char* kRunInProgressText =
    "A comparison is already running. Stop it or wait for it to finish, then compare the snapshot.";
inline constexpr const char* kRunInProgressTitle = "Comparison Running";

// The two sources of a snapshot run: the snapshot file (type 14, "Snapshot") and the live
// folder (type 0, "Live: <path>").
std::vector<SourceLocation> SnapshotRunSources(const std::string& snapshotPath, const std::string& liveFolder);

// The options of a snapshot run: those of the window's last run (the option boxes are not
// read), with an unlistable source failing the run as every run of the window does.
ComparisonOptions SnapshotRunOptions(const ComparisonOptions& lastRunOptions);

}  // namespace Tarnwell
