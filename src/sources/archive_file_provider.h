#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/on_demand_temp_folder.h"
#include "records/source_provider.h"

namespace Tarnwell {

// The provider of archive sources (type ARCHIVE_FILE; `location` is the archive file). It
// lists the archive's files as if it were a folder and extracts single entries on demand
// into a private temp folder of its own ("twl_archive_…"), made on the first GetFilePath
// and removed with everything in it when the provider is destroyed.
class ArchiveFileProvider : public ISourceProvider {
 public:
  // archivePassword is the passphrase for encrypted entries (empty: none).
  explicit ArchiveFileProvider(std::string archivePassword) : archivePassword_(std::move(archivePassword)) {}

  // The archive's file entries (folders left out) in archive order, filtered by the rules;
  // relativePath is the entry's key (archive_entry_path.h), and of entries sharing a key only
  // the last is listed, at its place; lastWriteTime the entry time in 1601 ticks, fullPath
  // empty. Progress: "Opening archive: " + location at 10, "Reading archive entries..." at
  // 30, "Found N files in archive" at 100; an archive that cannot be opened gives "Failed to
  // open archive: " + the reader's error at 0 and an empty list. Other types list nothing.
  // A symbolic-link entry is left out as a folder walk leaves a link out, with "Skipped
  // symlink: " + location + "/" + key at -1.
  std::vector<FileInfo> ListFiles(const SourceLocation& source, const ScanOptions& options,
                                  ProgressCallback progress) override;

  // The reader's error when the last listing could not open the archive; else empty.
  std::string ListingFailure(const SourceLocation& source) override;

  // A local copy of the last entry whose key is relativePath's, streamed to disk on the first
  // call and reused afterwards. Never throws: empty, after one WARNING line, for rooted
  // paths, paths with a ".." component, names the file system refuses, missing or unreadable
  // entries and entries over the size limits; the total limit counts every entry this
  // provider extracts. Safe to call from several threads at once, also for the same entry.
  std::string GetFilePath(const SourceLocation& source, const std::string& relativePath) override;

  bool CanCompareContent() override { return true; }
  std::string GetName() override { return "ArchiveFileProvider"; }

 private:
  std::string ExtractEntry(const SourceLocation& source, const std::string& relativePath);

  const std::string archivePassword_;
  std::mutex failureMutex_;
  std::string listingFailure_;  // guarded by failureMutex_
  std::atomic<int64_t> extractedBytes_{0};  // shared by every reader of this provider
  OnDemandTempFolder tempDir_{"twl_archive_"};
};

}  // namespace Tarnwell
