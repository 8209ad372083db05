#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "records/comparison_result.h"
#include "records/source_location.h"
#include "records/source_provider.h"

namespace Tarnwell {

// The one rule that says where a sync or copy into a local destination folder writes a row's
// file. Every writer into a destination source (SyncNWay, the sync preview and the main
// window's sync, the dual-pane copies, the copy commands) goes through it.
//
// For source destIndex, whose local folder is destRoot, a row's file goes to:
//   1. the destination instance's absolute path, when it has one;
//   2. else destRoot joined with the destination instance's listed path, when it has one;
//   3. else destRoot joined with the row's path below the leading folders that smart
//      alignment stripped from the destination's listed paths (found once, from the first of
//      rows whose destination instance lists a longer path ending in "/" + the row's path).
// Build it once per sync: finding the stripped folders reads every row. It neither looks at
// the destination's kind (callers write only into a source of type LOCAL_PATH, destRoot being
// its location) nor at the form of the row's path beyond containment (callers that want plain
// relative paths test IsPlainRelativePath themselves).
class SyncDestination {
 public:
  SyncDestination(const std::vector<ComparisonResult>& rows, uint64_t destIndex, std::string destRoot);

  // The path the rule names for row, not yet checked for containment; empty when the
  // relative path of steps 2 or 3 is empty or rooted ("/x") and so names no file below destRoot.
  std::string NamedPath(const ComparisonResult& row) const;

  // NamedPath(row) when it lies inside destRoot (symbolic links resolved as far as they
  // exist, IsInsideFolder), else empty: the only path a writer may use. Refused rows are
  // written nowhere ("Path traversal detected: " in SyncNWay, a skipped row in the preview).
  std::string CheckedPath(const ComparisonResult& row) const;

  const std::string& Root() const { return root_; }
  // The stripped folders, "" or ending in "/".
  const std::string& StrippedPrefix() const { return prefix_; }

 private:
  uint64_t destIndex_;
  std::string root_;
  std::string prefix_;
};

// SyncDestination(rows, destIndex, destRoot).CheckedPath(row), for one row (row need not be
// one of rows; rows only say which folders alignment stripped). Empty when refused.
std::string SyncDestinationPath(const std::vector<ComparisonResult>& rows, const ComparisonResult& row,
                                uint64_t destIndex, const std::string& destRoot);

// Copies, row by row, every file that source sourceIndex holds locally (an existing
// instance with an absolute path) over the same path of source destIndex, whose location is
// a local folder. The destination is SyncDestination's; one it refuses (outside the
// destination folder, symbolic links resolved) is logged as "Path traversal detected: ".
// Copies go through SafeCopyFile with overwrite; nothing is deleted. After each row tried, progress
// gets "Syncing... <copied>/<total>" and (copied + failed) * 100 / total. The cancel flag is
// read before every row. An index out of range logs "Invalid source/dest index for NWay
// sync"; a destination of another kind than a local folder logs "NWay sync: destination is
// not a local folder: " + its display name; neither copies anything. True when every copy
// tried succeeded and the run was not cancelled.
bool SyncNWay(const std::vector<ComparisonResult>& rows, const std::vector<SourceLocation>& sources,
              uint64_t sourceIndex, uint64_t destIndex, ProgressCallback progress,
              const std::atomic<char>* cancel);

}  // namespace Tarnwell
