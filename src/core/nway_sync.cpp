#include "core/nway_sync.h"

#include "core/logger.h"
#include "core/safe_copy.h"
#include "platform/path_checks.h"

namespace Tarnwell {
namespace {

const FileInstance* InstanceAt(const ComparisonResult& row, uint64_t index) {
  return index < row.instances.size() ? &row.instances[index] : nullptr;
}

bool IsEligible(const ComparisonResult& row, uint64_t sourceIndex) {
  const FileInstance* instance = InstanceAt(row, sourceIndex);
  return instance && instance->exists && !instance->absolutePath.empty();
}

// Where the row's file goes in the destination folder.
std::string DestinationPath(const ComparisonResult& row, uint64_t destIndex, const std::string& destRoot) {
  const FileInstance* instance = InstanceAt(row, destIndex);
  if (instance && !instance->absolutePath.empty()) return instance->absolutePath;
  const std::string& relative = instance && !instance->listedPath.empty() ? instance->listedPath : row.relativePath;
  if (relative.empty() || relative.front() == '/') return {};  // names no file below the folder
  return JoinPath(destRoot, relative);
}

// Copies one eligible row; false when it was refused or the copy failed.
bool SyncRow(const ComparisonResult& row, uint64_t sourceIndex, uint64_t destIndex, const std::string& destRoot) {
  std::string destination = DestinationPath(row, destIndex, destRoot);
  if (destination.empty() || !IsInsideFolder(destRoot, destination)) {
    Logger::Instance().Error("Path traversal detected: " +
                             (destination.empty() ? JoinPath(destRoot, row.relativePath) : destination));
    return false;
  }
  return SafeCopyFile(row.instances[sourceIndex].absolutePath, destination, true);
}

}  // namespace

bool SyncNWay(const std::vector<ComparisonResult>& rows, const std::vector<SourceLocation>& sources,
              uint64_t sourceIndex, uint64_t destIndex, ProgressCallback progress,
              const std::atomic<char>* cancel) {
  if (sourceIndex >= sources.size() || destIndex >= sources.size()) {
    Logger::Instance().Error("Invalid source/dest index for NWay sync");
    return false;
  }
  if (rows.empty()) return true;

  int32_t total = 0;
  for (const ComparisonResult& row : rows)
    if (IsEligible(row, sourceIndex)) ++total;

  const std::string& destRoot = sources[destIndex].location;
  int32_t copied = 0;
  int32_t failed = 0;
  for (const ComparisonResult& row : rows) {
    if (cancel && cancel->load() != 0) return false;
    if (!IsEligible(row, sourceIndex)) continue;
    if (SyncRow(row, sourceIndex, destIndex, destRoot))
      ++copied;
    else
      ++failed;
    if (progress && total > 0)
      progress("Syncing... " + std::to_string(copied) + "/" + std::to_string(total),
               static_cast<int32_t>((int64_t{copied} + failed) * 100 / total));
  }
  return failed == 0;
}

}  // namespace Tarnwell
