/*
 * Serves a saved folder snapshot as a read-only source. The snapshot is loaded once into a const
 * member. ListFiles turns its file entries into records, and GetFilePath maps an entry back to the
 * live file under the recorded source folder.
 */
#include "sources/snapshot_adapter.h"

#include <filesystem>

#include "core/json_escape.h"
#include "core/logger.h"
#include "platform/path_checks.h"
#include "sources/folder_snapshot.h"

namespace Tarnwell {

SnapshotAdapter::SnapshotAdapter(const SourceLocation& location)
    : snapshot_(FolderSnapshot::Instance().LoadSnapshot(location.location)) {}

std::vector<FileInfo> SnapshotAdapter::ListFiles(const SourceLocation&, const ScanOptions&, ProgressCallback) {
  std::vector<FileInfo> files;
  for (const SnapshotEntry& entry : snapshot_.entries) {
    if (entry.isDirectory) continue;
    FileInfo& file = files.emplace_back();
    size_t slash = entry.path.rfind('/');
    // "a/b/c.txt" gives the name "c.txt"; a path without '/' is its own name.
    file.name = slash == std::string::npos ? entry.path : entry.path.substr(slash + 1);
    file.relativePath = entry.path;
    file.size = static_cast<int64_t>(entry.size);
    file.hash = entry.hash;
  }
  return files;
}

std::string SnapshotAdapter::GetFilePath(const SourceLocation&, const std::string& relativePath) {
  if (!IsSafeRelativePath(relativePath)) {
    Logger::Instance().Warning("SnapshotAdapter: refused entry path " + JsonQuote(relativePath));
    return {};
  }
  std::string path = snapshot_.source;
  // Source "/data" and "x/y" give "/data/x/y"; a source ending in '\' gets no extra '/'.
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
  path += relativePath;
  // symlink_status throws for every failure but "not found".
  return std::filesystem::exists(std::filesystem::symlink_status(path)) ? path : std::string();
}

}  // namespace Tarnwell
