/*
 * Lists an archive as a folder-like source, holds small entry contents in memory for a content
 * check, and extracts other entries into a temp folder. ListFiles keeps only the last file entry
 * of each key and hands any contents it gathered to kept_. PrepareCopies turns the listed paths
 * into per-key read counts, lets kept_ match them against held contents under the total cap, then
 * reads the rest in one pass and records what failed. GetFilePath reuses an extracted file or a
 * recorded failure before opening a reader of its own. Every reader shares extractedBytes_, so the
 * size limit spans all of them.
 */
#include "sources/archive_file_provider.h"

#include <exception>
#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "core/logger.h"
#include "platform/file_time.h"
#include "platform/path_checks.h"
#include "sources/archive_entry_path.h"
#include "sources/archive_reader.h"
#include "sources/archive_size_limits.h"
#include "sources/filter_rules.h"

namespace Tarnwell {

namespace fs = std::filesystem;

namespace {

// Logs one warning and returns the empty path, so each refusal in GetFilePath is a single return.
std::string Refuse(const std::string& why) {
  Logger::Instance().Warning("ArchiveFileProvider: GetFilePath: " + why);
  return {};
}

}  // namespace

std::vector<FileInfo> ArchiveFileProvider::ListFiles(const SourceLocation& source, const ScanOptions& options,
                                                     ProgressCallback progress) {
  if (source.type != ARCHIVE_FILE) return {};
  if (progress) progress("Opening archive: " + source.location, 10);
  ArchiveReader reader;
  // A failed open empties the held contents, so nothing from an earlier listing is served, and
  // stores the reader's error for ListingFailure.
  if (!reader.Open(source.location, archivePassword_)) {
    kept_.ReplaceAll({});
    if (progress) progress("Failed to open archive: " + reader.LastError(), 0);
    std::lock_guard<std::mutex> lock(failureMutex_);
    listingFailure_ = reader.LastError();
    return {};
  }
  {
    std::lock_guard<std::mutex> lock(failureMutex_);
    listingFailure_.clear();
  }
  CompiledFilterRules rules(options.filters);
  KeptContentCollector collector(ArchiveKeptContents::kBudgetBytes,
                                 [&rules](const std::string& key, const ArchiveEntryInfo& entry) {
                                   return !key.empty() && !IsRootedPath(entry.path) && !HasParentComponent(key) &&
                                          !entry.isSymlink && !entry.isEncrypted && rules.Passes(key);
                                 });
  // Without a content check to follow, no collector is passed and the held set ends up empty.
  std::vector<ArchiveEntryInfo> entries = reader.ListEntries(options.deepComparison ? &collector : nullptr);
  if (progress) progress("Reading archive entries...", 30);
  // Entries that share a key are one file: the last of them, as extraction leaves it.
  const std::unordered_map<std::string, size_t> lastOfKey = LastFileOfEachKey(entries);
  std::unordered_map<std::string, KeptContent> held = collector.Take();
  // A held content whose index is not its key's last file entry is dropped, so ReadContent never
  // serves the bytes of a shadowed entry.
  std::erase_if(held, [&lastOfKey](const auto& kept) { return lastOfKey.at(kept.first) != kept.second.index; });
  kept_.ReplaceAll(std::move(held));
  std::vector<FileInfo> files;
  for (size_t i = 0; i < entries.size(); ++i) {
    const ArchiveEntryInfo& entry = entries[i];
    if (entry.isDirectory) continue;
    std::string key = ArchiveEntryKey(entry.path);
    if (lastOfKey.at(key) != i || key.empty() || !rules.Passes(key)) continue;
    if (entry.isSymlink) {  // as a folder walk does: never followed, never listed
      if (progress) progress("Skipped symlink: " + source.location + "/" + key, -1);
      continue;
    }
    FileInfo file;
    // "a/b.txt" gives "b.txt"; with no '/', rfind returns npos and npos + 1 wraps to 0, so "c.txt"
    // stays whole.
    file.name = key.substr(key.rfind('/') + 1);
    file.relativePath = std::move(key);
    file.size = entry.size;
    file.lastWriteTime = FileTimeFromUnix(entry.mtime);
    files.push_back(std::move(file));
  }
  if (progress) progress("Found " + std::to_string(files.size()) + " files in archive", 100);
  return files;
}

std::string ArchiveFileProvider::ListingFailure(const SourceLocation&) {
  std::lock_guard<std::mutex> lock(failureMutex_);
  return listingFailure_;
}

std::string ArchiveFileProvider::GetFilePath(const SourceLocation& source, const std::string& relativePath) {
  // Any exception from extraction becomes an empty path with a warning, so GetFilePath itself
  // never throws.
  try {
    return ExtractEntry(source, relativePath);
  } catch (const std::exception& e) {
    return Refuse("cannot extract " + relativePath + ": " + e.what());
  }
}

void ArchiveFileProvider::PrepareCopies(const SourceLocation& source, const std::vector<std::string>& listedPaths,
                                        const std::atomic<char>* cancel) {
  if (source.type != ARCHIVE_FILE || listedPaths.empty()) return;
  std::lock_guard<std::mutex> pass(prepareLock_);
  // Each listed occurrence is one announced ReadContent: ["a.txt", "./a.txt", "../x"] gives
  // {"a.txt": 2}, with the ".." path left out because GetFilePath would refuse it.
  std::unordered_map<std::string, int> reads;  // key -> how often the content check reads it
  for (const std::string& path : listedPaths) {
    std::string key = ArchiveEntryKey(path);
    if (!key.empty() && !IsRootedPath(path) && !HasParentComponent(key)) ++reads[std::move(key)];
  }
  std::vector<std::string> overCap;
  // The returned map holds only keys not already held; held keys whose bytes no longer fit under
  // the total cap come back in overCap.
  reads = kept_.Claim(std::move(reads), ArchiveSizeLimits::FromSettings().maxTotalBytes, overCap);
  for (const std::string& key : overCap) RecordFailure(key, "Archive exceeds total size limit: " + source.location);
  const std::string folder = tempDir_.ExistingPath();  // no file is on disk before it exists
  std::unordered_set<std::string> keys;
  for (const auto& [key, count] : reads) {
    std::error_code ec;
    // A key already extracted or already failed is not read again; symlink_status keeps a link at
    // the target from counting as a copy.
    if ((!folder.empty() && fs::is_regular_file(fs::symlink_status(JoinPath(folder, key), ec))) || PreparedFailure(key))
      continue;
    keys.insert(key);
  }
  if (keys.empty()) return;
  ArchiveReader reader;
  if (!reader.Open(source.location, archivePassword_)) return;  // each GetFilePath tries, and reports, itself
  reader.ShareTotal(&extractedBytes_);
  KeptContentCollector collector(kept_.Room(), [](const std::string&, const ArchiveEntryInfo&) { return true; });
  std::unordered_map<std::string, std::string> outcomes =
      reader.ExtractFilesTo(keys, [this] { return tempDir_.Path(); }, cancel, &collector);
  std::unordered_map<std::string, KeptContent> read = collector.Take();
  // operator[] gives a key with no outcome an empty failure, so its content is kept.
  std::erase_if(read, [&outcomes](const auto& kept) { return !outcomes[kept.first].empty(); });  // a later entry failed
  // Each new content takes its count from reads, so Serve releases it after its last announced
  // read.
  kept_.Add(std::move(read), reads);
  if (cancel && cancel->load(std::memory_order_relaxed)) return;  // the keys not reached were not looked for
  for (auto& [key, failure] : outcomes)  // without a folder, GetFilePath tries again itself
    if (!failure.empty() && failure != ArchiveReader::kNoFolder) RecordFailure(key, std::move(failure));
}

bool ArchiveFileProvider::ReadContent(const SourceLocation& source, const std::string& listedPath,
                                      std::string& content) {
  return source.type == ARCHIVE_FILE && kept_.Serve(ArchiveEntryKey(listedPath), content);
}

void ArchiveFileProvider::RecordFailure(const std::string& key, std::string failure) {
  std::lock_guard<std::mutex> guard(failuresLock_);
  // emplace leaves an existing entry untouched, so the first failure for a key is the one kept.
  prepareFailures_.emplace(key, std::move(failure));
}

const std::string* ArchiveFileProvider::PreparedFailure(const std::string& key) {
  std::lock_guard<std::mutex> guard(failuresLock_);
  auto found = prepareFailures_.find(key);
  // The pointer stays valid after the lock is dropped: entries are only ever added, and rehashing
  // does not move an unordered_map's elements.
  return found == prepareFailures_.end() ? nullptr : &found->second;
}

std::string ArchiveFileProvider::ExtractEntry(const SourceLocation& source, const std::string& relativePath) {
  std::string folder = tempDir_.Path();
  if (folder.empty()) return Refuse("EnsureTempDir failed");
  const std::string key = ArchiveEntryKey(relativePath);
  if (key.empty()) return Refuse("empty path blocked");
  // Rootedness is tested on the raw path, because the key drops a leading '/': "/a" has the key
  // "a".
  if (IsRootedPath(relativePath)) return Refuse("absolute archive path blocked");
  if (HasParentComponent(key)) return Refuse("traversal path blocked");

  std::string target = JoinPath(folder, key);
  std::error_code ec;
  // Reuses a copy left by PrepareCopies or by an earlier call; a link at the target does not count
  // as one.
  if (fs::is_regular_file(fs::symlink_status(target, ec))) return target;  // extracted by an earlier call
  // A failure from PrepareCopies is repeated without reopening the archive.
  if (const std::string* failure = PreparedFailure(key)) return Refuse("ExtractToFile failed: " + *failure);
  fs::create_directories(fs::path(target).parent_path(), ec);
  if (ec) return Refuse("mkdir failed: " + ec.message());
  ArchiveReader reader;
  if (!reader.Open(source.location, archivePassword_)) return Refuse("Open failed: " + reader.LastError());
  reader.ShareTotal(&extractedBytes_);
  if (!reader.ExtractToFile(key, target)) return Refuse("ExtractToFile failed: " + reader.LastError());
  return target;
}

}  // namespace Tarnwell
