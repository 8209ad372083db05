#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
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
  bool sizeKnown = true;    // false: the header states no size (size is 0)
  int64_t packedSize = 0;   // same as size
  int64_t mtime = 0;        // seconds since 1970-01-01 UTC
  bool isDirectory = false;
  bool isSymlink = false;
  bool isEncrypted = false;  // data or metadata encrypted
};

// The position in entries of the last file entry (folders left out) of each ArchiveEntryKey:
// the one extraction leaves on disk.
std::unordered_map<std::string, size_t> LastFileOfEachKey(const std::vector<ArchiveEntryInfo>& entries);

// Takes the contents of chosen file entries while a walk over the archive passes them
// (ArchiveReader::ListEntries, ArchiveReader::ExtractFilesTo), so that one pass serves both
// the walk and the reads. Called on the walking thread, in archive order.
class EntryContentKeeper {
 public:
  virtual ~EntryContentKeeper() = default;
  // For every file entry (folders left out) the walk meets: true when its content is
  // wanted in memory. key is ArchiveEntryKey(entry.path).
  virtual bool WantsContent(const std::string& key, const ArchiveEntryInfo& entry) = 0;
  // The whole content of a wanted entry, read completely (holes as zero bytes); index is the
  // entry's position in archive order.
  virtual void Keep(const std::string& key, size_t index, std::string content) = 0;
};

// Read access to one archive file of any format and compression libarchive reads, with an
// optional passphrase. No library handle outlives a call: every operation opens the file,
// walks the entries from the start and closes it again, so readers of one file never
// interfere. One reader is not safe for concurrent use. Failures are logged at ERROR as
// "ArchiveReader: <text>" and the text is kept in LastError().
//
// Decompressed data is capped per entry and per operation, or across readers that share one
// running total (ShareTotal) (ArchiveSizeLimits, read from the settings by Open): a larger
// entry fails with "Entry exceeds size limit: <path>". An entry's logical size counts, the
// holes of a sparse entry included.
//
// Entries are found by ArchiveEntryKey (archive_entry_path.h): when several entries share a
// key, the last one in the archive is the one read, as extraction leaves it on disk.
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
  // "Archive not open" when closed. With a keeper, the walk that makes the list also hands it
  // the entries it wants, each counted against the caps of this one walk; a wanted entry
  // whose data cannot be read whole, or that holds more than its stated size, is not kept,
  // and the list is the same as without a keeper. Only tars (compressed or not) keep
  // entries here: skipping their entries reads through the data anyway.
  std::vector<ArchiveEntryInfo> ListEntries(EntryContentKeeper* keeper = nullptr);

  // The content of the last entry whose key equals entryPath's. Empty on failure ("Archive not open", "Entry not found in archive: <path>", "Error reading entry:
  // <library text>", "Entry exceeds size limit: <path>") and for an empty entry.
  std::string ReadEntry(const std::string& entryPath);

  // Streams the entry's content (never held whole in memory) to outputPath through a unique
  // temp name beside it and a rename, so a reader of outputPath never sees a partial file.
  // The folder must exist. False with ReadEntry's failures, "Failed to create output file:
  // <path>" or "Failed to write to output file: <path>", leaving no file behind.
  bool ExtractToFile(const std::string& entryPath, const std::string& outputPath);

  // Extracts the file entries of the given keys in one pass over the archive, each to
  // JoinPath(folder, key) (parent folders made as needed) through a temp name and a rename,
  // the last entry of a key winning as on disk. Returns, per wanted key, empty for a copy
  // now on disk or the failure ExtractToFile would have given ("Entry not found in archive:
  // <key>" for a key the archive lacks); a failed key leaves no file. Keys must be plain
  // relative keys (ArchiveEntryKey, no ".." component). A set cancel flag ends the pass
  // before the next entry (the keys not reached keep "Entry not found"). Empty when closed.
  // A keeper takes the wanted entries it asks for in memory instead (with the same caps and
  // failures); folder() is asked for the first entry that goes to disk, and an empty answer
  // fails such entries with kNoFolder.
  std::unordered_map<std::string, std::string> ExtractFilesTo(const std::unordered_set<std::string>& keys,
                                                              const std::function<std::string()>& folder,
                                                              const std::atomic<char>* cancel = nullptr,
                                                              EntryContentKeeper* keeper = nullptr);

  // The contents of the named entries (by key, the last entry of a key), read in one pass
  // that stops after the last wanted entry. Paths that are missing, unreadable or over the
  // size limit are absent. Empty when closed or when the archive cannot be opened.
  std::unordered_map<std::string, std::string> ReadAllFiles(const std::unordered_set<std::string>& entryPaths);

  // Extracts every entry below destination (created when missing), restoring times,
  // permissions (never set-user-ID or set-group-ID bits, never owners), ACLs and file
  // flags. Absolute names, names with a ".." component, hard-link targets that would resolve
  // outside destination and symbolic links whose target is absolute or has a ".." component
  // are skipped and logged as SECURITY lines; device nodes, FIFOs and sockets are never
  // made (a WARNING each). False when the archive cannot be read, an entry's data could not
  // be read or written or a size limit was hit (that entry's file is removed).
  bool ExtractAll(const std::string& destination);

  // Counts every decompressed byte of this reader in *total as well, against the total cap,
  // so the cap holds across several readers of one archive (they may run on several
  // threads). Null: each operation counts on its own.
  void ShareTotal(std::atomic<int64_t>* total) { sharedTotal_ = total; }

  static constexpr const char* kNoFolder = "No folder for extracted entries";

  bool IsOpen() const { return isOpen_; }
  bool NeedsPassword() const { return needsPassword_; }
  const std::string& LastError() const { return lastError_; }

  // True when a library open-error text points at a missing or wrong passphrase: it
  // contains "assword" or "ncrypted" (so both cases of the first letter match).
  static bool OpenErrorNeedsPassword(const std::string& libraryText);

 private:
  enum class DataRead { Complete, ReadError, TooLarge, TotalTooLarge, WriteError };
  // Takes one data block of an entry (its bytes and their offset in the entry); false to stop.
  using BlockSink = std::function<bool(const void* data, size_t size, int64_t offset)>;
  enum class EntryOutcome { Written, Skipped, Failed, Abort };  // Abort: stop the extraction

  void SetError(const std::string& text);
  void ReportOpenFailure(const std::string& libraryText);
  void ClearPassphrase();
  // A new library reader for all formats and filters with the passphrase added.
  struct archive* NewReader();
  // A reader opened on the archive, or null; failures are reported when `report`.
  struct archive* OpenWalk(size_t blockSize, bool report);
  // Hands the current entry's data blocks to sink, counting its logical size against the
  // entry cap and the total; logicalSize is the end of the last block.
  DataRead CopyBlocks(struct archive* reader, struct archive_entry* entry, const BlockSink& sink,
                      int64_t& logicalSize);
  // Adds bytes to the running total; false once it passes the total cap.
  bool ChargeTotal(int64_t bytes);
  // Reports a failed read of entryPath's data; false.
  bool ReportDataFailure(DataRead outcome, const std::string& entryPath, struct archive* reader);
  // The index (archive order) of the last file entry whose key is entryPath's, or -1.
  int64_t FindEntry(const std::string& entryPath);
  // Starts an operation on one entry: a walk positioned at the data of the entry FindEntry
  // gives for entryPath (its header in *entry), or null ("Archive not open", "Entry not
  // found in archive: <path>" or an open failure, reported).
  struct archive* OpenAtEntry(const std::string& entryPath, struct archive_entry** entry);
  // CopyBlocks into content (emptied first), the holes of a sparse entry as zero bytes;
  // content holds the whole entry when Complete. An entry that would hold more than maxBytes
  // stops with WriteError.
  DataRead ReadWholeEntry(struct archive* reader, struct archive_entry* entry, std::string& content,
                          size_t maxBytes = SIZE_MAX);
  // Streams the current entry's data to outputPath through a temp file beside it and a
  // rename; on failure the error is set and no file is left at either name. outcome tells
  // how the data read ended (WriteError also when no temp file could be made).
  bool WriteCurrentEntry(struct archive* reader, struct archive_entry* entry, const std::string& entryPath,
                         const std::string& outputPath, DataRead& outcome);
  // Writes the current entry below the guard's destination.
  EntryOutcome ExtractEntry(struct archive* reader, struct archive* writer, struct archive_entry* entry,
                            const ExtractionPathGuard& guard);

  bool isOpen_ = false;
  bool needsPassword_ = false;
  std::string archivePath_;
  std::vector<char> passphrase_;  // the passphrase and a NUL; zeroed before it is released
  std::string lastError_;
  std::vector<ArchiveEntryInfo> entries_;
  bool entriesCached_ = false;
  ArchiveSizeLimits limits_;
  std::atomic<int64_t>* sharedTotal_ = nullptr;
  std::atomic<int64_t> operationTotal_{0};  // the total of the running operation without a shared one
};

}  // namespace Tarnwell
