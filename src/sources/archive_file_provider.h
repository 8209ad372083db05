#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/on_demand_temp_folder.h"
#include "sources/archive_kept_contents.h"
#include "records/source_provider.h"

namespace Tarnwell {

// The provider of archive sources (type ARCHIVE_FILE; `location` is the archive file). It
// lists the archive's files as if it were a folder. The entries a content check will ask for
// are read in one pass over the archive (PrepareCopies): small ones are held in memory
// (ArchiveKeptContents) and served by ReadContent, the others extracted into a private temp
// folder of its own ("twl_archive_…"), made on the first extraction and removed with
// everything in it when the provider is destroyed. Any other single entry is extracted
// there on demand (GetFilePath). When a content check follows the listing
// (ScanOptions::deepComparison), the listing's own walk over a tar already keeps the small
// entries, so that the content check needs no second pass.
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

  // Makes the entries of the listed paths that are neither held nor on disk yet ready in one
  // pass over the archive, so that ReadContent (once per listed path) or GetFilePath then
  // finds them, and releases the held entries that are not asked for; an entry that fails
  // there is refused by GetFilePath with the same warning a single extraction gives, and
  // never read again. A set cancel flag ends the pass before its next entry. Runs one pass
  // at a time.
  void PrepareCopies(const SourceLocation& source, const std::vector<std::string>& listedPaths,
                     const std::atomic<char>* cancel) override;
  bool PreparesCopies() override { return true; }

  // The content of an entry held for the content check, released after its last announced
  // read; false for any other entry.
  bool ReadContent(const SourceLocation& source, const std::string& listedPath, std::string& content) override;

  bool CanCompareContent() override { return true; }
  std::string GetName() override { return "ArchiveFileProvider"; }

 private:
  std::string ExtractEntry(const SourceLocation& source, const std::string& relativePath);
  // Keeps the first failure PrepareCopies met for key.
  void RecordFailure(const std::string& key, std::string failure);
  // The failure PrepareCopies met for key, or null when it has none.
  const std::string* PreparedFailure(const std::string& key);

  const std::string archivePassword_;
  std::mutex failureMutex_;
  std::string listingFailure_;  // guarded by failureMutex_
  std::atomic<int64_t> extractedBytes_{0};  // shared by every reader of this provider
  OnDemandTempFolder tempDir_{"twl_archive_"};
  std::mutex prepareLock_;  // one PrepareCopies pass at a time
  std::mutex failuresLock_;  // guards prepareFailures_
  std::unordered_map<std::string, std::string> prepareFailures_;  // key -> why its extraction failed
  ArchiveKeptContents kept_{extractedBytes_};
};

}  // namespace Tarnwell
