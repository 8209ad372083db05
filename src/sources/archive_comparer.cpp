/*
 * Compares an archive with a folder, or two archives, by relative path. Both sides become path
 * maps; BuildRows pairs them into result rows, settles paths found on one side or with unequal
 * sizes, and queues a byte job for each same-size pair. The queued paths are read in one pass per
 * archive, then one thread-pool task per job writes its row's status and a shared tally that is
 * added to the result once all tasks end. Cancellation is polled only while rows are built.
 */
#include "sources/archive_comparer.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <future>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "core/logger.h"
#include "core/thread_pool.h"
#include "platform/file_time.h"

namespace Tarnwell {

namespace fs = std::filesystem;

namespace {

// A subfolder at depth 256 or more (the top folder is 0) is not entered and counts as one error.
constexpr int kMaxFolderDepth = 256;

using ContentMap = std::unordered_map<std::string, std::string>;

// Null when the read pass produced no content for path, which the tasks turn into an Unreadable
// row.
const std::string* Find(const ContentMap& contents, const std::string& path) {
  auto it = contents.find(path);
  return it == contents.end() ? nullptr : &it->second;
}

// True when the file at path holds exactly `expected`; nullopt when it cannot be read.
std::optional<bool> FileEquals(const std::string& path, const std::string& expected) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  char buffer[65536];
  size_t offset = 0;
  // The gcount test lets the last, partial block through after read fails at end of file; the loop
  // stops at the first block that overruns or disagrees with expected.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    size_t n = static_cast<size_t>(in.gcount());
    if (offset + n > expected.size() || expected.compare(offset, n, buffer, n) != 0) return false;
    offset += n;
  }
  if (in.bad()) return std::nullopt;
  // Example: expected holds 100 bytes, the file 70, so offset ends at 70 and the result is false.
  return offset == expected.size();
}

// A row for a path of the first side, its outcome still Unreadable.
ArchiveComparisonEntry FirstSideRow(const std::string& path, const ArchiveEntryInfo& entry) {
  ArchiveComparisonEntry row;
  row.path = path;
  row.firstSize = entry.size;
  row.firstModified = entry.mtime;
  row.inFirst = true;
  return row;
}

void LogError(const std::string& text) { Logger::Instance().Error("ArchiveComparer: " + text); }

}  // namespace

// Stops at the first error and returns it; entries read before it stay in entries.
std::error_code ArchiveComparer::ReadFolder(const fs::path& folder, std::vector<fs::directory_entry>& entries) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
  return ec;
}

// One entry per key, at the position LastFileOfEachKey gives, so a path repeated in an archive
// yields one row.
ArchiveComparer::EntryMap ArchiveComparer::BuildEntryMap(const std::vector<ArchiveEntryInfo>& entries) {
  EntryMap map;
  for (const auto& [key, position] : LastFileOfEachKey(entries)) map.emplace(key, entries[position]);
  return map;
}

// Walks the tree with an explicit stack, mapping each regular file's "/"-joined path below folder
// to its full path; symbolic links are skipped, and a folder that cannot be read is logged,
// counted in errors and passed over.
ArchiveComparer::FolderMap ArchiveComparer::ScanFolder(const std::string& folder, int32_t& errors) {
  struct Pending {
    fs::path path;
    std::string relative;  // "" for the top folder
    int depth;
  };
  FolderMap files;
  std::vector<Pending> pending{{folder, "", 0}};
  while (!pending.empty()) {
    Pending current = std::move(pending.back());
    pending.pop_back();
    std::vector<fs::directory_entry> entries;
    if (std::error_code ec = ReadFolder(current.path, entries)) {
      LogError("Error scanning directory: " + current.path.string() + ": " + ec.message());
      ++errors;
      continue;
    }
    for (const fs::directory_entry& entry : entries) {
      std::error_code ec;
      if (entry.is_symlink(ec)) continue;
      std::string name = entry.path().filename().string();
      std::string relative = current.relative.empty() ? name : current.relative + "/" + name;
      if (entry.is_directory(ec)) {
        if (current.depth + 1 < kMaxFolderDepth) {
          pending.push_back({entry.path(), relative, current.depth + 1});
        } else {
          LogError("Error scanning directory: folders nested too deep at " + entry.path().string());
          ++errors;
        }
      } else if (entry.is_regular_file(ec)) {
        files[relative] = entry.path().string();
      }
    }
  }
  return files;
}

void ArchiveComparer::ReportProgress(int percent) {
  if (progressCallback_) progressCallback_(percent);
}

bool ArchiveComparer::StopIfCancelled(ArchiveComparisonResult& result) {
  if (!cancelRequested_) return false;
  result.error = "Comparison cancelled";
  return true;
}

void ArchiveComparer::Reset(ArchiveComparisonResult& result, const std::string& firstPath,
                            const std::string& secondPath) {
  result = ArchiveComparisonResult{};
  result.firstPath = firstPath;
  result.secondPath = secondPath;
}

// Waits for every queued task even when a later Submit throws, since tasks reference the caller's
// rows, counts and contents; a task's exception is only logged, a Submit failure is rethrown after
// the wait.
void ArchiveComparer::RunOnPool(std::vector<std::function<void()>>& tasks) {
  std::vector<std::future<void>> futures;
  futures.reserve(tasks.size());
  std::exception_ptr submitFailure;
  try {
    for (auto& task : tasks) futures.push_back(ThreadPool::Instance()->Submit(task));
  } catch (...) {
    submitFailure = std::current_exception();  // the tasks already queued still use our rows
  }
  for (auto& future : futures) {
    try {
      future.get();
    } catch (const std::exception& e) {
      LogError(std::string("Comparison task failed: ") + e.what());
    } catch (...) {
      LogError("Comparison task failed");
    }
  }
  if (submitFailure) std::rethrow_exception(submitFailure);
}

void ArchiveComparer::AddCounts(const TaskCounts& counts, ArchiveComparisonResult& result) {
  result.identical += counts.identical;
  result.different += counts.different;
  result.errors += counts.errors;
}

// A folder file that cannot be read and a path with no read content both give Unreadable and one
// error.
void ArchiveComparer::CompareFileTask(const std::string* entryBytes, const std::string& folderFile,
                                      ArchiveComparisonEntry& row, TaskCounts& counts) {
  std::optional<bool> equal = entryBytes ? FileEquals(folderFile, *entryBytes) : std::nullopt;
  if (!equal) {
    row.status = ArchiveCompareStatus::Unreadable;
    ++counts.errors;
  } else if (*equal) {
    row.status = ArchiveCompareStatus::Identical;
    ++counts.identical;
  } else {
    row.status = ArchiveCompareStatus::ContentDiffers;
    ++counts.different;
  }
}

// Compares whole byte strings; content missing on either side gives Unreadable.
void ArchiveComparer::CompareEntryPairTask(const std::string* firstBytes, const std::string* secondBytes,
                                           ArchiveComparisonEntry& row, TaskCounts& counts) {
  if (!firstBytes || !secondBytes) {
    row.status = ArchiveCompareStatus::Unreadable;
    ++counts.errors;
  } else if (*firstBytes == *secondBytes) {
    row.status = ArchiveCompareStatus::Identical;
    ++counts.identical;
  } else {
    row.status = ArchiveCompareStatus::ContentDiffers;
    ++counts.different;
  }
}

// First-side paths become rows first; each matched path is erased from second, so the later loop
// sees only second-only paths. Unequal sizes settle as SizeDiffers without reading bytes. Returns
// false on cancel, leaving result partly built.
template <class SecondMap, class Describe>
bool ArchiveComparer::BuildRows(const EntryMap& first, SecondMap& second, Describe describe, RowPlan& plan,
                                ArchiveComparisonResult& result) {
  for (const auto& [path, entry] : first) {
    if (StopIfCancelled(result)) return false;
    ArchiveComparisonEntry row = FirstSideRow(path, entry);
    auto match = second.find(path);
    if (match == second.end()) {
      row.status = ArchiveCompareStatus::OnlyInFirst;
      ++result.onlyInFirst;
    } else {
      row.inSecond = true;
      // A failed describe leaves the row Unreadable; true asks it to log the failure.
      if (std::optional<SecondSide> side = describe(match->second, true)) {
        row.secondSize = side->size;
        row.secondModified = side->modified;
        if (row.secondSize != row.firstSize) {
          row.status = ArchiveCompareStatus::SizeDiffers;
          ++result.different;
        } else {
          // The job's row index is rows.size() before the push below, the slot this row takes;
          // rows are only appended, so it stays valid.
          plan.jobs.push_back({path, side->file, result.rows.size()});
          plan.wanted.insert(path);
        }
      } else {
        ++result.errors;  // stays Unreadable
      }
      second.erase(match);
    }
    result.rows.push_back(std::move(row));
  }
  for (const auto& [path, value] : second) {
    if (StopIfCancelled(result)) return false;
    ArchiveComparisonEntry row;
    row.path = path;
    row.status = ArchiveCompareStatus::OnlyInSecond;
    row.inSecond = true;
    // For a second-only path a failed describe is silent and leaves the size and time unset.
    if (std::optional<SecondSide> side = describe(value, false)) {
      row.secondSize = side->size;
      row.secondModified = side->modified;
    }
    ++result.onlyInSecond;
    result.rows.push_back(std::move(row));
  }
  return true;
}

ArchiveComparisonResult ArchiveComparer::CompareWithDirectory(const std::string& archivePath,
                                                              const std::string& folderPath,
                                                              const std::string& passphrase) {
  ArchiveComparisonResult result;
  Reset(result, archivePath, folderPath);
  // Cleared after Reset, so a cancel requested before this call is dropped; StopIfCancelled polls
  // it before each row.
  cancelRequested_ = false;
  if (!fs::exists(archivePath)) {
    result.error = "Archive not found: " + archivePath;
    return result;
  }
  if (!fs::is_directory(folderPath)) {
    result.error = "Directory not found: " + folderPath;
    return result;
  }
  ArchiveReader reader;
  if (!reader.Open(archivePath, passphrase)) {
    result.error = "Failed to open archive: " + reader.LastError();
    return result;
  }
  EntryMap archiveFiles = BuildEntryMap(reader.ListEntries());
  FolderMap folderFiles = ScanFolder(folderPath, result.errors);
  ReportProgress(0);

  // Stats a folder file while rows are built; its path becomes the byte job's second file.
  auto describeFile = [](const std::string& fullPath, bool logFailure) -> std::optional<SecondSide> {
    struct stat st;
    if (::stat(fullPath.c_str(), &st) != 0) {
      if (logFailure) LogError("Error stat'ing file: " + fullPath + ": " + std::strerror(errno));
      return std::nullopt;
    }
    return SecondSide{st.st_size, FileTimeFromStat(st), fullPath};
  };
  RowPlan plan;
  // On cancel, error reads "Comparison cancelled" and success is not set.
  if (!BuildRows(archiveFiles, folderFiles, describeFile, plan, result)) return result;

  if (!plan.jobs.empty()) {
    ReportProgress(50);
    // Reads only the archive entries that some job compares.
    ContentMap contents = reader.ReadAllFiles(plan.wanted);
    TaskCounts counts;
    std::vector<std::function<void()>> tasks;
    tasks.reserve(plan.jobs.size());
    for (const ByteJob& job : plan.jobs) {
      // job is copied; everything else is by reference, kept alive because RunOnPool waits for
      // every task.
      tasks.push_back(
          [&, job] { CompareFileTask(Find(contents, job.path), job.secondFile, result.rows[job.row], counts); });
    }
    RunOnPool(tasks);
    AddCounts(counts, result);
  }
  ReportProgress(100);
  // Per-file failures show only in errors and Unreadable rows, not in success.
  result.success = true;
  return result;
}

ArchiveComparisonResult ArchiveComparer::CompareArchives(const std::string& firstPath, const std::string& secondPath,
                                                         const std::string& firstPassphrase,
                                                         const std::string& secondPassphrase) {
  ArchiveComparisonResult result;
  Reset(result, firstPath, secondPath);
  cancelRequested_ = false;
  for (const std::string* path : {&firstPath, &secondPath}) {
    if (!fs::exists(*path)) {
      result.error = "Archive not found: " + *path;
      return result;
    }
  }
  ArchiveReader firstReader;
  if (!firstReader.Open(firstPath, firstPassphrase)) {
    result.error = "Failed to open first archive: " + firstReader.LastError();
    return result;
  }
  ArchiveReader secondReader;
  if (!secondReader.Open(secondPath, secondPassphrase)) {
    result.error = "Failed to open second archive: " + secondReader.LastError();
    return result;
  }
  EntryMap firstFiles = BuildEntryMap(firstReader.ListEntries());
  EntryMap secondFiles = BuildEntryMap(secondReader.ListEntries());
  ReportProgress(0);

  // Archive entries never fail to describe, so this step leaves no matched pair Unreadable.
  auto describeEntry = [](const ArchiveEntryInfo& entry, bool) -> std::optional<SecondSide> {
    return SecondSide{entry.size, entry.mtime, {}};
  };
  RowPlan plan;
  if (!BuildRows(firstFiles, secondFiles, describeEntry, plan, result)) return result;

  if (!plan.jobs.empty()) {
    ReportProgress(40);
    // The first archive is read on its own thread while this thread reads the second; get() waits
    // and passes on any exception it threw.
    auto firstRead = std::async(std::launch::async, [&] { return firstReader.ReadAllFiles(plan.wanted); });
    ContentMap secondContents = secondReader.ReadAllFiles(plan.wanted);
    ContentMap firstContents = firstRead.get();
    ReportProgress(80);
    TaskCounts counts;
    std::vector<std::function<void()>> tasks;
    tasks.reserve(plan.jobs.size());
    for (const ByteJob& job : plan.jobs) {
      tasks.push_back([&, job] {
        CompareEntryPairTask(Find(firstContents, job.path), Find(secondContents, job.path), result.rows[job.row],
                             counts);
      });
    }
    RunOnPool(tasks);
    AddCounts(counts, result);
  }
  ReportProgress(100);
  result.success = true;
  return result;
}

}  // namespace Tarnwell
