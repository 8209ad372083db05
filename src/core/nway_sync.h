#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

#include "records/comparison_result.h"
#include "records/source_location.h"
#include "records/source_provider.h"

namespace Tarnwell {

// Copies, row by row, every file that source sourceIndex holds locally (an existing
// instance with an absolute path) over the same path of source destIndex, whose location is
// a local folder. The destination is the destination instance's absolute path when it has
// one, else the destination folder joined with that instance's listed path or, for a file
// the destination lacks, the row's path (below the folders that smart alignment stripped
// from the destination's listed paths); a destination outside the destination folder
// (symbolic links resolved) is refused and logged as "Path traversal detected: ". Copies go
// through SafeCopyFile with overwrite; nothing is deleted. After each row tried, progress
// gets "Syncing... <copied>/<total>" and (copied + failed) * 100 / total. The cancel flag is
// read before every row. An index out of range logs "Invalid source/dest index for NWay
// sync"; a destination of another kind than a local folder logs "NWay sync: destination is
// not a local folder: " + its display name; neither copies anything. True when every copy tried succeeded and the run was not cancelled.
bool SyncNWay(const std::vector<ComparisonResult>& rows, const std::vector<SourceLocation>& sources,
              uint64_t sourceIndex, uint64_t destIndex, ProgressCallback progress,
              const std::atomic<char>* cancel);

}  // namespace Tarnwell
