#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "records/comparison_result.h"
#include "records/source_location.h"

namespace Tarnwell {

// What a synchronisation would do with one file (fixed underlying type: an item may carry a
// value out of range, which the preview counts and lists nowhere).
enum class SyncAction : int32_t {
  CopyNew = 0,     // the destination lacks the file: copied to destPath
  CopyUpdate = 1,  // both hold it and it differs: the source's copy replaces destPath
  Orphan = 2,      // only the destination holds it: deleted only when the user asks
  Skip = 3,        // nothing happens to it
};

// Why an item that would otherwise be copied or deleted is skipped.
enum class SyncSkipReason : int32_t {
  None = 0,            // an ordinary skip: identical copies, or a file neither side holds
  UnsafePath = 1,      // the destination rule refused the path (SyncDestination)
  NotLocalFolder = 2,  // the destination is not a local folder, so nothing can be written there
                       // (or, for the main window's sync, the copying side has no local file)
};

// One step of a sync plan, per comparison row. Paths are full local paths (UTF-8 bytes).
struct SyncPlanItem {
  SyncAction action = SyncAction::Skip;
  std::string relativePath;  // the row's path relative to the source roots
  std::string sourcePath;    // the source's file; empty when the source lacks it
  std::string destPath;      // the destination's file, or where a new one goes; empty when neither has it
  SyncSkipReason skipReason = SyncSkipReason::None;
  // A copy the other way: the destination's file goes onto the source's (its copy won by
  // being newer or larger); sourcePath is then the destination's file, destPath the source's.
  bool fromDestination = false;

  bool operator==(const SyncPlanItem&) const = default;
};

// The plan of copying source sourceIndex into source destIndex, one item per row in row
// order. "Holds" means the row has an instance at that index that exists; paths are the
// instances' absolute paths.
// - Held by both: CopyUpdate when the row's content-different flag is set (also when, among
//   three or more sources, the difference lies between others), else Skip.
// - Held by the destination only: Orphan. By the source only: CopyNew. By neither: Skip.
// A copy's destPath is SyncDestination's checked path, the file the sync writes; a path it
// refuses makes the item a Skip with UnsafePath. A destination that is not a local folder
// (type LOCAL_PATH) turns every item that would copy or delete into a Skip with NotLocalFolder.
std::vector<SyncPlanItem> BuildSyncPlan(const std::vector<ComparisonResult>& results,
                                        const std::vector<SourceLocation>& sources, uint64_t sourceIndex,
                                        uint64_t destIndex);

// The item's "Action" text: "Copy (new)", "Copy (update)", "Orphan", "Skip", or for a
// skip with a reason "Skip (unsafe path)" / "Skip (not a local folder)"; "" out of range.
std::string SyncActionText(const SyncPlanItem& item);

// How many items of each action a plan holds; items out of range are counted nowhere.
struct SyncPlanCounts {
  int32_t copyNew = 0;
  int32_t copyUpdate = 0;
  int32_t orphan = 0;
  int32_t skip = 0;

  bool operator==(const SyncPlanCounts&) const = default;
};
SyncPlanCounts CountSyncPlan(const std::vector<SyncPlanItem>& plan);

}  // namespace Tarnwell
