#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "sources/archive_size_limits.h"

struct archive;
struct archive_entry;

namespace Tarnwell {

class ExtractionPathGuard;

// One archive entry as its headers describe it.
struct ArchiveEntryInfo {
  std::string path;         // path name as stored; empty when the archive gives none
  std::string name;         // part of path after its last '/' or '\'
  int64_t size = 0;         // size the header states
  int64_t packedSize = 0;   // same as size
  int64_t mtime = 0;        // seconds since 1970-01-01 UTC
  bool isDirectory = false;
  bool isEncrypted = false;  // data or metadata encrypted
};

// Read access to one archive file of any format and compression libarchive reads, with an
// optional passphrase. No library handle outlives a call: every operation opens the file,
// walks the entries from the start and closes it again, so readers of one file never
// interfere. One reader is not safe for concurrent use. Failures are logged at ERROR as
// "ArchiveReader: <text>" and the text is kept in LastError().
//
// Decompressed data is capped per entry and per operation (ArchiveSizeLimits, read from the
// settings by Open): a larger entry fails with "Entry exceeds size limit: <path>".
class ArchiveReader {
 public:
  ArchiveReader() = default;
  ~ArchiveReader();
  ArchiveReader(const ArchiveReader&) = delete;
  ArchiveReader& operator=(const ArchiveReader&) = delete;

  // Closes, then checks that the archive can be opened and keeps its path and passphrase
  // (empty: none). Reads no entry data, so a wrong passphrase shows only when entries are
  // read. False with "Archive file not found: <path>", "Archive requires password or
  // incorrect password" (NeedsPassword() set) or "Failed to open archive: <library text>".
  // Throws std::filesystem::filesystem_error when the existence test itself fails.
  bool Open(const std::string& archivePath, const std::string& passphrase);

  // Back to the closed state: flags, cached entries, path and last error cleared, the
  // passphrase zeroed.
  void Close();

  // Every entry, folders included, in archive order; cached after the first call. A walk
  // cut short by a read error yields (and caches) the entries before it. Empty with
  // "Archive not open" when closed.
  std::vector<ArchiveEntryInfo> ListEntries();

  // The content of the entry whose stored path equals entryPath byte for byte. Empty on
  // failure ("Archive not open", "Entry not found in archive: <path>", "Error reading entry:
  // <library text>", "Entry exceeds size limit: <path>") and for an empty entry.
  std::string ReadEntry(const std::string& entryPath);

  // Writes the entry's content to outputPath through a unique temp name beside it and a
  // rename, so a reader of outputPath never sees a partial file. The folder must exist.
  // False with ReadEntry's failures, "Failed to create output file: <path>" or "Failed to
  // write to output file: <path>".
  bool ExtractToFile(const std::string& entryPath, const std::string& outputPath);

  // The contents of the named entries, read in one pass that stops once all were found.
  // Paths that are missing, unreadable or over the size limit are absent. Empty when closed
  // or when the archive cannot be opened (nothing reported then).
  std::unordered_map<std::string, std::string> ReadAllFiles(const std::unordered_set<std::string>& entryPaths);

  // Extracts every entry below destination (created when missing), restoring times,
  // permissions (never set-user-ID or set-group-ID bits, never owners), ACLs and file
  // flags. Absolute names, names with a ".." component and names or hard-link and
  // symbolic-link targets that would resolve outside destination are skipped and logged
  // as SECURITY lines. False when the archive cannot be read, an entry's data could not be
  // written or a size limit was hit (that entry's partial file is removed).
  bool ExtractAll(const std::string& destination);

  bool IsOpen() const { return isOpen_; }
  bool NeedsPassword() const { return needsPassword_; }
  const std::string& LastError() const { return lastError_; }

  // True when a library open-error text points at a missing or wrong passphrase: it
  // contains "assword" or "ncrypted" (so both cases of the first letter match).
  static bool OpenErrorNeedsPassword(const std::string& libraryText);

 private:
  enum class DataRead { Complete, ReadError, TooLarge };
  enum class EntryOutcome { Written, Skipped, Failed, Abort };  // Abort: stop the extraction

  void SetError(const std::string& text);
  void ReportOpenFailure(const std::string& libraryText);
  void ClearPassphrase();
  // A new library reader for all formats and filters with the passphrase added.
  struct archive* NewReader();
  // A reader opened on the archive, or null; failures are reported when `report`.
  struct archive* OpenWalk(size_t blockSize, bool report);
  // Reads the current entry's data into out in chunks; stops with TooLarge past `cap`.
  static DataRead ReadData(struct archive* reader, size_t chunkSize, int64_t cap, std::string& out);
  bool ReadEntryInto(const std::string& entryPath, std::string& content);
  // Writes the current entry below the guard's destination; totalBytes counts the data
  // written by the whole extraction.
  EntryOutcome ExtractEntry(struct archive* reader, struct archive* writer, struct archive_entry* entry,
                            const ExtractionPathGuard& guard, int64_t& totalBytes);

  bool isOpen_ = false;
  bool needsPassword_ = false;
  std::string archivePath_;
  std::vector<char> passphrase_;  // the passphrase and a NUL; zeroed before it is released
  std::string lastError_;
  std::vector<ArchiveEntryInfo> entries_;
  bool entriesCached_ = false;
  ArchiveSizeLimits limits_;
};

}  // namespace Tarnwell
