#pragma once
#include <string>
#include <vector>

#include "records/source_provider.h"
#include "sources/snapshot.h"

namespace Tarnwell {

// The provider of folder-snapshot sources (type 14): the location names a ".twlsnap"
// file, loaded once at construction and never changed, so every call may run on any thread.
class SnapshotAdapter : public ISourceProvider {
 public:
  // Loads location.location with FolderSnapshot::LoadSnapshot; an unreadable file gives
  // an empty snapshot. A malformed number in the file throws (std::invalid_argument or
  // std::out_of_range).
  explicit SnapshotAdapter(const SourceLocation& location);

  // One record per file entry (folders skipped), in snapshot order: the recorded path,
  // size and hash, no full path and time 0. The location, the options (no filter rule is
  // applied) and the callback are not used.
  std::vector<FileInfo> ListFiles(const SourceLocation& source, const ScanOptions& options,
                                  ProgressCallback progress) override;

  // The live file: the snapshot's source folder, a '/' unless the folder is empty or ends
  // in '/' or '\', and relativePath, when that path exists now (a link counts); empty when
  // it does not, or when relativePath is rooted or has a ".." component ('\' counting as
  // a separator). Another failure to test the path throws std::filesystem::filesystem_error.
  std::string GetFilePath(const SourceLocation& source, const std::string& relativePath) override;

  // True when the snapshot recorded hashes.
  bool CanCompareContent() override { return snapshot_.hasHashes; }
  std::string GetName() override { return "Snapshot"; }

 private:
  const Snapshot snapshot_;
};

}  // namespace Tarnwell
