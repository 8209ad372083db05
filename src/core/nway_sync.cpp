/*
 * Copies each row's file from one source into a local destination folder. SyncNWay checks the
 * indices and the destination's type and counts the eligible rows: those whose source instance
 * exists and has an absolute path. It then builds one SyncDestination and copies row by row,
 * reporting progress and stopping on cancel. SyncDestination takes the destination's own absolute
 * path when there is one; otherwise it joins the listed path, or the stripped prefix plus the
 * row's path, to the root. CheckedPath drops any target that lies outside the root.
 * SyncDestinationPath gives the same answer for a single row.
 */
#include "core/nway_sync.h"

#include <utility>

#include "core/logger.h"
#include "core/safe_copy.h"
#include "platform/path_checks.h"

namespace Tarnwell {
namespace {

// An index past the row's instances gives null instead of reading out of range.
const FileInstance* InstanceAt(const ComparisonResult& row, uint64_t index) {
  return index < row.instances.size() ? &row.instances[index] : nullptr;
}

bool IsEligible(const ComparisonResult& row, uint64_t sourceIndex) {
  const FileInstance* instance = InstanceAt(row, sourceIndex);
  return instance && instance->exists && !instance->absolutePath.empty();
}

// Copies one eligible row; false when it was refused or the copy failed.
bool SyncRow(const ComparisonResult& row, uint64_t sourceIndex, const SyncDestination& destination) {
  const std::string named = destination.NamedPath(row);
  const std::string checked = destination.CheckedPath(row);
  // An empty checked path is logged as traversal and counted as a failed row, naming the unchecked
  // target or the root joined with the row's path.
  if (checked.empty()) {
    Logger::Instance().Error("Path traversal detected: " +
                             (named.empty() ? JoinPath(destination.Root(), row.relativePath) : named));
    return false;
  }
  return SafeCopyFile(row.instances[sourceIndex].absolutePath, checked, true);
}

// The leading folders that smart alignment stripped from the destination's paths, "" when
// none: a file the destination holds below them lists them before the row's path.
std::string FindStrippedPrefix(const std::vector<ComparisonResult>& rows, uint64_t destIndex) {
  for (const ComparisonResult& row : rows) {
    const FileInstance* instance = InstanceAt(row, destIndex);
    const std::string& path = row.relativePath;
    if (!instance || !instance->exists || path.empty()) continue;
    const std::string& listed = instance->listedPath;
    // The listed path must be strictly longer, so a leading folder is left to cut.
    if (listed.size() <= path.size()) continue;
    size_t cut = listed.size() - path.size();
    // The slash check stops "xsrc/a.c" from matching "src/a.c". For listed "proj/src/a.c" and path
    // "src/a.c", cut is 5, listed[4] is '/' and the prefix is "proj/". The first row that matches
    // decides for every row.
    if (listed.compare(cut, path.size(), path) == 0 && listed[cut - 1] == '/') return listed.substr(0, cut);
  }
  return {};
}

}  // namespace

SyncDestination::SyncDestination(const std::vector<ComparisonResult>& rows, uint64_t destIndex, std::string destRoot)
    : destIndex_(destIndex), root_(std::move(destRoot)), prefix_(FindStrippedPrefix(rows, destIndex)) {}

std::string SyncDestination::NamedPath(const ComparisonResult& row) const {
  const FileInstance* instance = InstanceAt(row, destIndex_);
  // An existing absolute path is returned as it stands; CheckedPath still tests whether it lies
  // inside the root.
  if (instance && !instance->absolutePath.empty()) return instance->absolutePath;
  std::string relative =
      instance && !instance->listedPath.empty() ? instance->listedPath : prefix_ + row.relativePath;
  if (relative.empty() || relative.front() == '/') return {};  // names no file below the folder
  return JoinPath(root_, relative);
}

std::string SyncDestination::CheckedPath(const ComparisonResult& row) const {
  std::string path = NamedPath(row);
  if (path.empty() || !IsInsideFolder(root_, path)) return {};
  return path;
}

std::string SyncDestinationPath(const std::vector<ComparisonResult>& rows, const ComparisonResult& row,
                                uint64_t destIndex, const std::string& destRoot) {
  return SyncDestination(rows, destIndex, destRoot).CheckedPath(row);
}

bool SyncNWay(const std::vector<ComparisonResult>& rows, const std::vector<SourceLocation>& sources,
              uint64_t sourceIndex, uint64_t destIndex, ProgressCallback progress,
              const std::atomic<char>* cancel) {
  if (sourceIndex >= sources.size() || destIndex >= sources.size()) {
    Logger::Instance().Error("Invalid source/dest index for NWay sync");
    return false;
  }
  if (sources[destIndex].type != LOCAL_PATH) {  // its location is no folder to write into
    Logger::Instance().Error("NWay sync: destination is not a local folder: " + sources[destIndex].displayName);
    return false;
  }
  // An empty list succeeds without touching the destination.
  if (rows.empty()) return true;

  int32_t total = 0;
  for (const ComparisonResult& row : rows)
    if (IsEligible(row, sourceIndex)) ++total;

  // The destination is built once, so the prefix search over all rows runs a single time.
  const SyncDestination destination(rows, destIndex, sources[destIndex].location);
  int32_t copied = 0;
  int32_t failed = 0;
  for (const ComparisonResult& row : rows) {
    // Cancel is checked before each row and returns false even when no copy failed; copies already
    // made stay in place.
    if (cancel && cancel->load() != 0) return false;
    if (!IsEligible(row, sourceIndex)) continue;
    if (SyncRow(row, sourceIndex, destination))
      ++copied;
    else
      ++failed;
    // The percentage counts failed rows too (3 copied and 1 failed of 8 gives 50), while the text
    // shows only the copied count.
    if (progress && total > 0)
      progress("Syncing... " + std::to_string(copied) + "/" + std::to_string(total),
               static_cast<int32_t>((int64_t{copied} + failed) * 100 / total));
  }
  // Rows that were not eligible are never counted, so only real copy failures make the result
  // false.
  return failed == 0;
}

}  // namespace Tarnwell
