/*
 * Reads archives through libarchive and either lists their entries, reads entries into memory or
 * writes them to disk. Open checks that the file opens with the given passphrase; every later
 * operation opens its own fresh walk from the start of the file, so Open must succeed first. The
 * listing is cached, and its positions decide which entry a path means: the last non-directory
 * entry whose key matches. CopyBlocks is the one loop that moves entry data; it enforces the
 * per-entry and total size caps, and each caller passes it a sink for memory, a temp file or the
 * disk writer.
 */
#include "sources/archive_reader.h"

#include <archive.h>
#include <archive_entry.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "core/logger.h"
#include "platform/fd_io.h"
#include "platform/path_checks.h"
#include "platform/scoped_utf8_locale.h"
#include "sources/archive_entry_path.h"
#include "sources/extraction_path_guard.h"

namespace Tarnwell {

namespace fs = std::filesystem;

namespace {

// The read block size for walks that reach one entry, plain listings and ExtractAll;
// kBulkBlockSize is for walks that read many entries' data.
constexpr size_t kBlockSize = 10240;
constexpr size_t kBulkBlockSize = 65536;
constexpr int64_t kReserveBytes = int64_t{16} << 20;  // the most ReadWholeEntry reserves before data comes

// Deleters that let unique_ptr free reader and writer handles on every return path.
struct ReadFree {
  void operator()(struct archive* handle) const { archive_read_free(handle); }
};
struct WriteFree {
  void operator()(struct archive* handle) const { archive_write_free(handle); }
};
using ReadHandle = std::unique_ptr<struct archive, ReadFree>;
using WriteHandle = std::unique_ptr<struct archive, WriteFree>;

// archive_error_string may give null when no error is recorded; that becomes an empty string.
std::string LibraryError(struct archive* handle) {
  const char* text = archive_error_string(handle);
  return text ? text : "";
}

// A warning still delivers a usable header (e.g. an unknown extended attribute).
bool NextHeader(struct archive* reader, struct archive_entry** entry) {
  // ARCHIVE_EOF and every failure both end the callers' loops, so a damaged archive lists only the
  // entries before the damage.
  int status = archive_read_next_header(reader, entry);
  return status == ARCHIVE_OK || status == ARCHIVE_WARN;
}

std::string EntryPath(struct archive_entry* entry) {
  const char* path = archive_entry_pathname(entry);
  return path ? path : "";
}

// The name is the text after the last '/' or '\\' (for example "a/b\\c.txt" gives "c.txt").
// packedSize is simply the unpacked size. When the header states no size, size is 0 and sizeKnown
// is false.
ArchiveEntryInfo DescribeEntry(struct archive_entry* entry) {
  ArchiveEntryInfo info;
  info.path = EntryPath(entry);
  size_t slash = info.path.find_last_of("/\\");
  info.name = slash == std::string::npos ? info.path : info.path.substr(slash + 1);
  info.size = archive_entry_size(entry);
  info.sizeKnown = archive_entry_size_is_set(entry) != 0;
  info.packedSize = info.size;
  info.mtime = archive_entry_mtime(entry);
  info.isDirectory = archive_entry_filetype(entry) == AE_IFDIR;
  info.isSymlink = archive_entry_filetype(entry) == AE_IFLNK;
  info.isEncrypted = archive_entry_is_encrypted(entry) != 0;
  return info;
}

// A tar, compressed or not: skipping an entry reads past its data just as reading it does, so
// a listing may read what it would skip without changing what it finds. (A zip entry is
// skipped by seeking past it, and other formats may fail a read they would skip.)
bool IsTar(struct archive* reader) {
  // Masking off the variant bits makes every tar variant match the base format.
  return (archive_format(reader) & ARCHIVE_FORMAT_BASE_MASK) == ARCHIVE_FORMAT_TAR;
}

// The archive position of path's key in lastOfKey, or -1.
int64_t PositionOfKey(const std::unordered_map<std::string, size_t>& lastOfKey, const std::string& path) {
  // The path is turned into its key first, so any spelling that gives the same key finds the same
  // entry.
  auto found = lastOfKey.find(ArchiveEntryKey(path));
  return found == lastOfKey.end() ? -1 : static_cast<int64_t>(found->second);
}

void LogWarning(const std::string& text) { Logger::Instance().Warning("ArchiveReader: " + text); }
void LogError(const std::string& text) { Logger::Instance().Error("ArchiveReader: " + text); }

}  // namespace

// A later entry overwrites an earlier one of the same key, so duplicates resolve to the last.
// Example: a.txt at 0, a directory at 1, a.txt at 2 gives {key of a.txt: 2}. Positions count
// directories too, matching the walks' indexing.
std::unordered_map<std::string, size_t> LastFileOfEachKey(const std::vector<ArchiveEntryInfo>& entries) {
  std::unordered_map<std::string, size_t> lastOfKey;
  for (size_t i = 0; i < entries.size(); ++i)
    if (!entries[i].isDirectory) lastOfKey[ArchiveEntryKey(entries[i].path)] = i;
  return lastOfKey;
}

ArchiveReader::~ArchiveReader() { Close(); }

void ArchiveReader::SetError(const std::string& text) {
  lastError_ = text;
  LogError(text);
}

// The first letters are left out so "Password" and "password", "Encrypted" and "encrypted" all
// match.
bool ArchiveReader::OpenErrorNeedsPassword(const std::string& libraryText) {
  return libraryText.find("assword") != std::string::npos || libraryText.find("ncrypted") != std::string::npos;
}

// needsPassword_ is set only here; Close clears it beforehand and a successful Open leaves it
// false.
void ArchiveReader::ReportOpenFailure(const std::string& libraryText) {
  if (OpenErrorNeedsPassword(libraryText)) {
    needsPassword_ = true;
    SetError("Archive requires password or incorrect password");
  } else {
    SetError("Failed to open archive: " + libraryText);
  }
}

// explicit_bzero overwrites the bytes in a way the compiler may not drop; clear alone would only
// shorten the string and leave them in memory.
void ArchiveReader::ClearPassphrase() {
  if (!passphrase_.empty()) explicit_bzero(passphrase_.data(), passphrase_.size());
  passphrase_.clear();
}

// Resets everything so the next Open starts fresh; limits_, sharedTotal_ and operationTotal_ are
// left as they are.
void ArchiveReader::Close() {
  isOpen_ = false;
  needsPassword_ = false;
  entriesCached_ = false;
  entries_.clear();
  archivePath_.clear();
  ClearPassphrase();
  lastError_.clear();
}

// All filters and formats are enabled so any supported compression and format is detected.
// passphrase_ carries its own terminating NUL, which is why data() can be passed as a C string.
struct archive* ArchiveReader::NewReader() {
  struct archive* reader = archive_read_new();
  if (!reader) return nullptr;
  archive_read_support_filter_all(reader);
  archive_read_support_format_all(reader);
  if (!passphrase_.empty() && passphrase_[0] != '\0') archive_read_add_passphrase(reader, passphrase_.data());
  return reader;
}

// The reader opened here only tests that the archive opens; it is freed on return. limits_ is read
// from settings only after that test passes.
bool ArchiveReader::Open(const std::string& archivePath, const std::string& passphrase) {
  Close();
  archivePath_ = archivePath;
  if (!passphrase.empty()) {
    passphrase_.reserve(passphrase.size() + 1);  // one allocation, so no unzeroed copy is left behind
    passphrase_.assign(passphrase.begin(), passphrase.end());
    passphrase_.push_back('\0');
  }
  if (!fs::exists(archivePath)) {
    SetError("Archive file not found: " + archivePath);
    return false;
  }
  // libarchive converts pathnames according to the current locale, so each walk runs under a UTF-8
  // locale for its duration.
  ScopedUtf8Locale utf8;
  ReadHandle reader(NewReader());
  if (!reader) {
    SetError("Failed to create archive reader");
    return false;
  }
  if (archive_read_open_filename(reader.get(), archivePath_.c_str(), kBlockSize) != ARCHIVE_OK) {
    // The text is copied before the reset because the handle owns the string that
    // archive_error_string returned.
    std::string text = LibraryError(reader.get());
    reader.reset();
    ReportOpenFailure(text);
    return false;
  }
  limits_ = ArchiveSizeLimits::FromSettings();
  isOpen_ = true;
  needsPassword_ = false;
  return true;
}

// Returns an owning raw pointer that the caller wraps in a ReadHandle. With report false a failure
// leaves lastError_ untouched.
struct archive* ArchiveReader::OpenWalk(size_t blockSize, bool report) {
  ReadHandle reader(NewReader());
  if (!reader) {
    if (report) SetError("Failed to create archive reader");
    return nullptr;
  }
  if (archive_read_open_filename(reader.get(), archivePath_.c_str(), blockSize) != ARCHIVE_OK) {
    if (report) SetError("Failed to open archive: " + LibraryError(reader.get()));
    return nullptr;
  }
  return reader.release();
}

// With a keeper and a tar archive, wanted file contents are read during the same pass and handed
// over with their archive position; other formats only skip. A failed open returns empty without
// caching.
std::vector<ArchiveEntryInfo> ArchiveReader::ListEntries(EntryContentKeeper* keeper) {
  if (!isOpen_) {
    SetError("Archive not open");
    return {};
  }
  // A cached listing returns before any walk, so a keeper passed to a second call is never
  // consulted.
  if (entriesCached_) return entries_;
  entries_.clear();
  ScopedUtf8Locale utf8;
  operationTotal_ = 0;
  ReadHandle reader(OpenWalk(keeper ? kBulkBlockSize : kBlockSize, true));
  if (!reader) return {};
  std::atomic<int64_t>* const shared = std::exchange(sharedTotal_, nullptr);  // this walk's reads count on their own
  struct archive_entry* entry = nullptr;
  while (NextHeader(reader.get(), &entry)) {
    entries_.push_back(DescribeEntry(entry));
    const ArchiveEntryInfo& info = entries_.back();
    if (keeper && IsTar(reader.get()) && !info.isDirectory) {
      const std::string key = ArchiveEntryKey(info.path);
      std::string content;
      // maxBytes is the header's stated size, so an entry whose data runs past what its header
      // states is not kept. A failed or unwanted read falls through to the skip, which passes over
      // whatever data remains.
      if (keeper->WantsContent(key, info) &&
          ReadWholeEntry(reader.get(), entry, content, static_cast<size_t>(info.size)) == DataRead::Complete) {
        keeper->Keep(key, entries_.size() - 1, std::move(content));
        continue;
      }
    }
    archive_read_data_skip(reader.get());
  }
  // The loop has no early exit, so the shared total is always restored here.
  sharedTotal_ = shared;
  entriesCached_ = true;
  return entries_;
}

// fetch_add returns the old value, so the sum is the total after this charge. The charge stays
// even when it fails: with a cap of 100 and a total of 90, charging 20 leaves 110 and returns
// false. Pointing sharedTotal_ at one counter lets several readers share one cap.
bool ArchiveReader::ChargeTotal(int64_t bytes) {
  std::atomic<int64_t>& total = sharedTotal_ ? *sharedTotal_ : operationTotal_;
  return total.fetch_add(bytes) + bytes <= limits_.maxTotalBytes;
}

ArchiveReader::DataRead ArchiveReader::CopyBlocks(struct archive* reader, struct archive_entry* entry,
                                                  const BlockSink& sink, int64_t& logicalSize) {
  // Only growth of the logical end is charged, so overlapping blocks are not counted twice.
  // Example: a 10-byte block at 0 charges 10; a 10-byte block at 100 then charges 100 (the hole
  // plus its data), leaving logicalSize 110. A stated size over maxEntryBytes is refused before
  // any data is read.
  logicalSize = 0;
  if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > limits_.maxEntryBytes) return DataRead::TooLarge;
  const void* block = nullptr;
  size_t size = 0;
  la_int64_t offset = 0;
  for (;;) {
    int status = archive_read_data_block(reader, &block, &size, &offset);
    if (status == ARCHIVE_EOF) {
      // A sparse entry may end in a hole that no block describes.
      const int64_t stated = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : 0;
      if (stated > logicalSize) {
        if (!ChargeTotal(stated - logicalSize)) return DataRead::TotalTooLarge;
        logicalSize = stated;
      }
      return DataRead::Complete;
    }
    // A warning while reading data is a failed check (a zip entry whose CRC does not match, the
    // sign of a damaged entry or a wrong passphrase): its bytes are not the entry's.
    if (status != ARCHIVE_OK) return DataRead::ReadError;
    // A block past the end so far counts the hole before it too.
    const int64_t end = static_cast<int64_t>(offset) + static_cast<int64_t>(size);
    // The entry cap is checked against the blocks themselves too, since a header may state no size
    // or a false one.
    if (offset < 0 || end > limits_.maxEntryBytes) return DataRead::TooLarge;
    if (end > logicalSize) {
      if (!ChargeTotal(end - logicalSize)) return DataRead::TotalTooLarge;
      logicalSize = end;
    }
    // A sink that fails stops the copy at once; no further blocks are read.
    if (!sink(block, size, static_cast<int64_t>(offset))) return DataRead::WriteError;
  }
}

// True only for Complete. A WriteError leaves lastError_ as it was, for the writer's own message.
bool ArchiveReader::ReportDataFailure(DataRead outcome, const std::string& entryPath, struct archive* reader) {
  switch (outcome) {
    case DataRead::Complete:
      return true;
    case DataRead::ReadError:
      SetError("Error reading entry: " + LibraryError(reader));
      break;
    case DataRead::TooLarge:
      SetError("Entry exceeds size limit: " + entryPath);
      break;
    case DataRead::TotalTooLarge:
      SetError("Archive exceeds total size limit: " + archivePath_);
      break;
    case DataRead::WriteError:
      break;  // the writer reports its own failure
  }
  return false;
}

// Uses the cached listing when there is one; -1 when no file entry has the path's key.
int64_t ArchiveReader::FindEntry(const std::string& entryPath) {
  return PositionOfKey(LastFileOfEachKey(ListEntries()), entryPath);
}

// Returns a new walk stopped at the entry's header, so the entry's data is what the next read
// gives. The check after the loop covers a walk that ends before reaching the listed position.
struct archive* ArchiveReader::OpenAtEntry(const std::string& entryPath, struct archive_entry** entry) {
  if (!isOpen_) {
    SetError("Archive not open");
    return nullptr;
  }
  operationTotal_ = 0;
  const int64_t index = FindEntry(entryPath);
  if (index < 0) {
    SetError("Entry not found in archive: " + entryPath);
    return nullptr;
  }
  ReadHandle reader(OpenWalk(kBlockSize, true));
  if (!reader) return nullptr;
  for (int64_t i = 0; NextHeader(reader.get(), entry); ++i) {
    if (i == index) return reader.release();
    archive_read_data_skip(reader.get());
  }
  SetError("Entry not found in archive: " + entryPath);
  return nullptr;
}

namespace {

// Writes a block at its offset of an in-memory copy; the bytes of a hole before it stay 0.
// False, writing nothing, when the copy would grow past maxBytes.
bool PlaceBlock(std::string& content, const void* data, size_t size, int64_t offset, size_t maxBytes) {
  // Example: with 5 bytes held, a 4-byte block at offset 8 resizes to 12, leaving bytes 5 to 7 as
  // 0, then writes bytes 8 to 11.
  const auto at = static_cast<size_t>(offset);
  if (at + size > maxBytes) return false;
  if (at == content.size()) {  // the usual case: the blocks in order, no hole
    content.append(static_cast<const char*>(data), size);
    return true;
  }
  if (content.size() < at + size) content.resize(at + size);
  content.replace(at, size, static_cast<const char*>(data), size);
  return true;
}

}  // namespace

// The caller's reader must be at the entry's header. On any outcome other than Complete, content
// holds only what arrived before the failure.
ArchiveReader::DataRead ArchiveReader::ReadWholeEntry(struct archive* reader, struct archive_entry* entry,
                                                      std::string& content, size_t maxBytes) {
  content.clear();
  // Room for the stated size up front, but never more than a small entry's: a header may lie.
  const int64_t stated = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : 0;
  if (stated > 0 && stated <= kReserveBytes && static_cast<uint64_t>(stated) <= maxBytes)
    content.reserve(static_cast<size_t>(stated));
  int64_t logicalSize = 0;
  DataRead outcome = CopyBlocks(
      reader, entry,
      [&content, maxBytes](const void* data, size_t size, int64_t offset) {
        return PlaceBlock(content, data, size, offset, maxBytes);
      },
      logicalSize);
  // logicalSize may be past the data received when the entry ends in a hole. Example: stated 100,
  // blocks ending at 60: CopyBlocks reports 100 and the resize pads 40 zero bytes. A result over
  // maxBytes counts as a WriteError.
  if (outcome == DataRead::Complete && static_cast<uint64_t>(logicalSize) > maxBytes) return DataRead::WriteError;
  if (outcome == DataRead::Complete) content.resize(static_cast<size_t>(logicalSize));
  return outcome;
}

// An empty result means either an empty entry or a failure; failures are recorded through
// SetError.
std::string ArchiveReader::ReadEntry(const std::string& entryPath) {
  ScopedUtf8Locale utf8;
  struct archive_entry* entry = nullptr;
  ReadHandle reader(OpenAtEntry(entryPath, &entry));
  if (!reader) return {};
  std::string content;
  if (!ReportDataFailure(ReadWholeEntry(reader.get(), entry, content), entryPath, reader.get())) return {};
  return content;
}

bool ArchiveReader::ExtractToFile(const std::string& entryPath, const std::string& outputPath) {
  ScopedUtf8Locale utf8;
  struct archive_entry* entry = nullptr;
  ReadHandle reader(OpenAtEntry(entryPath, &entry));
  if (!reader) return false;
  DataRead outcome;
  return WriteCurrentEntry(reader.get(), entry, entryPath, outputPath, outcome);
}

// Data goes to a temp file beside the output and is renamed over it only when complete, so
// outputPath never holds a partial copy. Each block is placed by seeking to its offset, leaving
// holes unwritten. outcome starts as WriteError so a failed temp creation reports that.
bool ArchiveReader::WriteCurrentEntry(struct archive* reader, struct archive_entry* entry,
                                      const std::string& entryPath, const std::string& outputPath,
                                      DataRead& outcome) {
  outcome = DataRead::WriteError;
  std::string tempPath;
  int fd = CreateTempFileBeside(outputPath, tempPath);
  if (fd < 0) {
    SetError("Failed to create output file: " + outputPath);
    return false;
  }
  int64_t logicalSize = 0;
  outcome = CopyBlocks(
      reader, entry,
      [fd](const void* data, size_t size, int64_t offset) {
        return ::lseek(fd, offset, SEEK_SET) == offset &&
               WriteAllToFd(fd, std::string_view(static_cast<const char*>(data), size));
      },
      logicalSize);
  bool ok = ReportDataFailure(outcome, entryPath, reader);
  bool written = outcome == DataRead::Complete && ::ftruncate(fd, logicalSize) == 0;  // a trailing hole
  written = ::close(fd) == 0 && written;
  // Rename is tried only after a Complete copy, since written needs it. The write message replaces
  // lastError_ when the copy was Complete but truncate, close or rename failed, or when the sink
  // failed; read and size failures keep their own message.
  if ((ok || outcome == DataRead::WriteError) && (!written || ::rename(tempPath.c_str(), outputPath.c_str()) != 0)) {
    SetError("Failed to write to output file: " + outputPath);
    ok = false;
  }
  // The temp file is removed after every failure, including a failed rename.
  if (!ok) ::unlink(tempPath.c_str());
  return ok;
}

// One walk serves every key. Each outcome is empty on success or the error text, and starts as
// "not found". Since a later entry of a key is handled again, the last entry decides its outcome.
// folder() is asked on the first entry that goes to disk and asked again while it returns empty.
std::unordered_map<std::string, std::string> ArchiveReader::ExtractFilesTo(const std::unordered_set<std::string>& keys,
                                                                           const std::function<std::string()>& folder,
                                                                           const std::atomic<char>* cancel,
                                                                           EntryContentKeeper* keeper) {
  std::unordered_map<std::string, std::string> outcomes;
  if (!isOpen_) {
    SetError("Archive not open");
    return outcomes;
  }
  for (const std::string& key : keys) outcomes[key] = "Entry not found in archive: " + key;
  ScopedUtf8Locale utf8;
  operationTotal_ = 0;
  ReadHandle reader(OpenWalk(kBulkBlockSize, true));
  if (!reader) {
    // The walk never opened, so every key gets the open error.
    for (auto& [key, outcome] : outcomes) outcome = lastError_;
    return outcomes;
  }
  std::string destination;  // folder(), asked for once an entry goes to disk
  size_t index = 0;         // the next entry's position in archive order
  std::unordered_set<std::string> madeFolders;
  std::unordered_set<std::string> reached;
  std::string cutShort;  // why the walk ended before the archive's end
  struct archive_entry* entry = nullptr;
  while (!(cancel && cancel->load(std::memory_order_relaxed))) {
    const int status = archive_read_next_header(reader.get(), &entry);
    if (status == ARCHIVE_EOF) break;
    if (status != ARCHIVE_OK && status != ARCHIVE_WARN) {
      cutShort = "Error reading entry: " + LibraryError(reader.get());
      break;
    }
    const size_t position = index++;
    // position is taken before directories are skipped, so it matches the listing's indexing.
    if (archive_entry_filetype(entry) == AE_IFDIR) continue;
    const std::string key = ArchiveEntryKey(EntryPath(entry));
    auto wanted = outcomes.find(key);
    if (wanted == outcomes.end()) continue;
    reached.insert(key);
    DataRead outcome;
    if (keeper && keeper->WantsContent(key, DescribeEntry(entry))) {
      // The key's content is about to be held in memory, so a file an earlier entry of the key
      // wrote must not remain.
      if (!destination.empty()) ::unlink(JoinPath(destination, key).c_str());  // an earlier entry of the key
      std::string content;
      outcome = ReadWholeEntry(reader.get(), entry, content);
      if (ReportDataFailure(outcome, key, reader.get())) {
        wanted->second.clear();
        keeper->Keep(key, position, std::move(content));
        continue;
      }
      wanted->second = lastError_;
      if (outcome == DataRead::TotalTooLarge) {
        cutShort = lastError_;
        break;
      }
      continue;
    }
    if (destination.empty()) destination = folder();
    if (destination.empty()) {
      wanted->second = kNoFolder;
      continue;
    }
    const std::string target = JoinPath(destination, key);
    const std::string parent = fs::path(target).parent_path().string();
    std::error_code ec;
    // Each parent is created once; on failure it is forgotten so a later entry tries again.
    if (madeFolders.insert(parent).second) fs::create_directories(parent, ec);
    if (ec) {
      madeFolders.erase(parent);
      wanted->second = "Failed to create output file: " + target;
      continue;
    }
    if (WriteCurrentEntry(reader.get(), entry, key, target, outcome)) {
      wanted->second.clear();
      continue;
    }
    wanted->second = lastError_;
    ::unlink(target.c_str());  // an earlier entry of the key is not the one extraction leaves
    // Past the total cap every later read would be charged over it too, so the walk ends.
    if (outcome == DataRead::TotalTooLarge) {
      cutShort = lastError_;
      break;
    }
  }
  // Keys reached keep their own outcome; only keys the walk never got to take the reason it
  // stopped.
  if (!cutShort.empty())
    for (auto& [key, outcome] : outcomes)
      if (!reached.count(key)) outcome = cutShort;
  return outcomes;
}

// Returns contents by key; keys not found or failed are simply absent, and lastError_ changes only
// for the size caps. The walk stops after the last wanted position; with nothing found, lastWanted
// stays -1 and no entry is read.
std::unordered_map<std::string, std::string> ArchiveReader::ReadAllFiles(
    const std::unordered_set<std::string>& entryPaths) {
  std::unordered_map<std::string, std::string> contents;
  if (!isOpen_ || entryPaths.empty()) return contents;
  // The entry read for each wanted key is the last one of that key.
  const std::unordered_map<std::string, size_t> lastOfKey = LastFileOfEachKey(ListEntries());
  std::unordered_set<int64_t> wanted;
  int64_t lastWanted = -1;
  for (const std::string& path : entryPaths) {
    int64_t index = PositionOfKey(lastOfKey, path);
    if (index < 0) continue;
    wanted.insert(index);
    lastWanted = std::max(lastWanted, index);
  }
  ScopedUtf8Locale utf8;
  operationTotal_ = 0;
  ReadHandle reader(OpenWalk(kBulkBlockSize, false));
  if (!reader) return contents;
  struct archive_entry* entry = nullptr;
  // i counts every entry, directories included, to match the listing's positions.
  for (int64_t i = 0; i <= lastWanted && NextHeader(reader.get(), &entry); ++i) {
    if (!wanted.count(i)) {
      archive_read_data_skip(reader.get());
      continue;
    }
    const std::string key = ArchiveEntryKey(EntryPath(entry));
    std::string data;
    DataRead outcome = ReadWholeEntry(reader.get(), entry, data);
    if (outcome == DataRead::Complete) {
      contents[key] = std::move(data);
      continue;
    }
    // A partly read entry is left out, so it can never compare equal to anything.
    contents.erase(key);
    if (outcome == DataRead::TooLarge || outcome == DataRead::TotalTooLarge)
      ReportDataFailure(outcome, key, reader.get());
    // Past the total cap every later read would also fail, so the walk stops.
    if (outcome == DataRead::TotalTooLarge) break;
  }
  return contents;
}

// Runs a walk of its own with a disk writer. Entries that fail leave the result false but the walk
// goes on; only a total cap overrun stops it early.
bool ArchiveReader::ExtractAll(const std::string& destination) {
  if (!isOpen_) {
    SetError("Archive not open");
    return false;
  }
  std::error_code ec;
  fs::create_directories(destination, ec);
  if (ec) {
    SetError("Failed to create destination directory: " + ec.message());
    return false;
  }
  ScopedUtf8Locale utf8;
  ReadHandle reader(NewReader());
  WriteHandle writer(archive_write_disk_new());
  if (!reader || !writer) {
    SetError("Failed to create archive handlers");
    return false;
  }
  // Restores times, permissions, ACLs and file flags; the secure options make the writer refuse to
  // write through symlinks or accept ".." in paths, alongside the guard's own checks.
  archive_write_disk_set_options(writer.get(), ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_ACL |
                                                   ARCHIVE_EXTRACT_FFLAGS | ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                                                   ARCHIVE_EXTRACT_SECURE_NODOTDOT);
  // Standard lookup maps user and group names in the archive to local ids.
  archive_write_disk_set_standard_lookup(writer.get());
  if (archive_read_open_filename(reader.get(), archivePath_.c_str(), kBlockSize) != ARCHIVE_OK) {
    SetError("Failed to open archive: " + LibraryError(reader.get()));
    return false;
  }
  // Every entry name is resolved against destination through this guard before anything is
  // written.
  ExtractionPathGuard guard(destination);
  bool result = true;
  operationTotal_ = 0;
  struct archive_entry* entry = nullptr;
  while (NextHeader(reader.get(), &entry)) {
    switch (ExtractEntry(reader.get(), writer.get(), entry, guard)) {
      case EntryOutcome::Written:
      case EntryOutcome::Skipped:
        break;
      case EntryOutcome::Failed:
        result = false;
        break;
      case EntryOutcome::Abort:
        return false;
    }
  }
  return result;
}

namespace {

// Device, FIFO and socket entries are never written.
bool IsSpecialFile(mode_t type) { return type == AE_IFCHR || type == AE_IFBLK || type == AE_IFIFO || type == AE_IFSOCK; }

// Logs why the guard refused a name; true when the name may be used.
bool AcceptPlacement(const std::string& name, const ExtractionPathGuard::Placement& placement) {
  switch (placement.verdict) {
    case ExtractionPathGuard::Verdict::Allowed:
      return true;
    case ExtractionPathGuard::Verdict::Absolute:
      LogWarning("SECURITY: Blocked absolute path in archive: " + name);
      return false;
    case ExtractionPathGuard::Verdict::Traversal:
      LogError("SECURITY: Blocked path traversal attempt: " + name + " (would escape to: " + placement.target + ")");
      return false;
    case ExtractionPathGuard::Verdict::Unresolvable:
      LogWarning("Path canonicalization failed for: " + name + " - " + placement.target);
      return false;
  }
  return false;
}

// Logs a refused link target; true when the link may be created.
bool AcceptLinkTarget(const std::string& name, const std::string& linkTarget, ExtractionPathGuard::Verdict verdict) {
  switch (verdict) {
    case ExtractionPathGuard::Verdict::Allowed:
      return true;
    case ExtractionPathGuard::Verdict::Absolute:
      LogWarning("SECURITY: Blocked absolute link target in archive: " + name + " -> " + linkTarget);
      return false;
    default:
      LogError("SECURITY: Blocked link target outside destination: " + name + " -> " + linkTarget);
      return false;
  }
}

}  // namespace

// Names are checked before anything is written: the entry's placement, then a hardlink's target or
// a symlink's target relative to the placed location. An entry refused by a check, or whose header
// the writer rejects, is Skipped and leaves the result true.
ArchiveReader::EntryOutcome ArchiveReader::ExtractEntry(struct archive* reader, struct archive* writer,
                                                        struct archive_entry* entry, const ExtractionPathGuard& guard) {
  std::string name = EntryPath(entry);
  if (name.empty()) return EntryOutcome::Skipped;
  if (IsSpecialFile(archive_entry_filetype(entry))) {
    LogWarning("Skipped device, FIFO or socket in archive: " + name);
    return EntryOutcome::Skipped;
  }
  ExtractionPathGuard::Placement placement = guard.Place(name);
  if (!AcceptPlacement(name, placement)) return EntryOutcome::Skipped;

  if (const char* hardlink = archive_entry_hardlink(entry)) {
    ExtractionPathGuard::Placement linkPlacement = guard.Place(hardlink);
    if (linkPlacement.verdict != ExtractionPathGuard::Verdict::Allowed) {
      AcceptLinkTarget(name, hardlink, linkPlacement.verdict);
      return EntryOutcome::Skipped;
    }
    // The hardlink is rewritten to the placed path so the writer links inside the destination.
    archive_entry_set_hardlink(entry, linkPlacement.target.c_str());
  } else if (archive_entry_filetype(entry) == AE_IFLNK) {
    const char* symlink = archive_entry_symlink(entry);
    std::string linkTarget = symlink ? symlink : "";
    if (!AcceptLinkTarget(name, linkTarget, guard.CheckSymlink(placement.target, linkTarget)))
      return EntryOutcome::Skipped;
  }

  archive_entry_set_pathname(entry, placement.target.c_str());
  // The setuid and setgid bits are cleared: mode 04755 becomes 0755.
  archive_entry_set_perm(entry, archive_entry_perm(entry) & ~static_cast<mode_t>(S_ISUID | S_ISGID));
  // ARCHIVE_WARN and better are accepted; a worse status skips the entry before its data is read.
  if (archive_write_header(writer, entry) < ARCHIVE_WARN) {
    LogWarning("Failed to write header for: " + name + " - " + LibraryError(writer));
    return EntryOutcome::Skipped;
  }

  int64_t logicalSize = 0;
  DataRead copied = CopyBlocks(
      reader, entry,
      [writer](const void* block, size_t size, int64_t offset) {
        return archive_write_data_block(writer, block, size, offset) == ARCHIVE_OK;
      },
      logicalSize);
  EntryOutcome outcome = EntryOutcome::Written;
  if (copied == DataRead::WriteError) {
    LogWarning("Failed to write data for: " + name);
    outcome = EntryOutcome::Failed;
  } else if (copied == DataRead::ReadError) {
    LogWarning("Failed to read data for: " + name + " - " + LibraryError(reader));
    outcome = EntryOutcome::Failed;
  } else if (copied != DataRead::Complete) {
    ReportDataFailure(copied, name, reader);
    // Only the total cap aborts the whole extraction; an oversized entry just fails and the walk
    // continues.
    outcome = copied == DataRead::TotalTooLarge ? EntryOutcome::Abort : EntryOutcome::Failed;
  }
  // The entry is finished even after a failure so the writer closes it before its file is removed.
  if (archive_write_finish_entry(writer) < ARCHIVE_WARN) LogWarning("Failed to finish entry: " + name);
  if (outcome != EntryOutcome::Written) {
    std::error_code ec;
    fs::remove(placement.target, ec);  // never leave a truncated file behind
  }
  return outcome;
}

}  // namespace Tarnwell
