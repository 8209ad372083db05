#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <system_error>
#include <unordered_set>
#include <vector>

#include "sources/archive_comparison_result.h"
#include "sources/archive_reader.h"

namespace Tarnwell {

// Compares an archive with a local folder, or two archives, path by path and byte by byte
// without extracting anything. Only regular files take part; paths match by exact bytes.
// Both comparisons block the calling thread; the byte comparisons run on the process-wide
// thread pool. Failures come back in the result (success false, error set).
class ArchiveComparer {
 public:
  ArchiveComparer() = default;
  virtual ~ArchiveComparer() = default;
  ArchiveComparer(const ArchiveComparer&) = delete;
  ArchiveComparer& operator=(const ArchiveComparer&) = delete;

  // Called with 0, then 50 (folder) or 40 and 80 (two archives) when bytes are compared,
  // then 100. Not called for a comparison that fails before it starts.
  void SetProgressCallback(std::function<void(int percent)> callback) { progressCallback_ = std::move(callback); }

  // Stops a running comparison with "Comparison cancelled" while its rows are being built;
  // once bytes are being read it runs to its end. Safe from any thread. Each comparison
  // clears the request when it starts.
  void RequestCancel() { cancelRequested_ = true; }

  // The archive's files against the folder's. Errors: "Archive not found: <path>",
  // "Directory not found: <path>", "Failed to open archive: <reader error>", "Comparison
  // cancelled". An unreadable sub-folder is skipped, logged and counted in `errors`.
  ArchiveComparisonResult CompareWithDirectory(const std::string& archivePath, const std::string& folderPath,
                                               const std::string& passphrase);

  // The first archive's files against the second's; both are read at the same time on two
  // threads. Errors: "Archive not found: <path>", "Failed to open first archive: ...",
  // "Failed to open second archive: ...", "Comparison cancelled".
  ArchiveComparisonResult CompareArchives(const std::string& firstPath, const std::string& secondPath,
                                          const std::string& firstPassphrase, const std::string& secondPassphrase);

 protected:
  // The entries of one folder: the folder walk's only read, kept apart so a test can fail it.
  virtual std::error_code ReadFolder(const std::filesystem::path& folder,
                                     std::vector<std::filesystem::directory_entry>& entries);

 private:
  using EntryMap = std::map<std::string, ArchiveEntryInfo>;
  using FolderMap = std::map<std::string, std::string>;  // relative path -> full path

  // What the second side knows of a path.
  struct SecondSide {
    int64_t size;
    int64_t modified;
    std::string file;  // the folder file to read; empty for an archive entry
  };
  // A byte comparison still to make for one row.
  struct ByteJob {
    std::string path;
    std::string secondFile;
    size_t row;
  };
  struct RowPlan {
    std::vector<ByteJob> jobs;
    std::unordered_set<std::string> wanted;  // the entries to read
  };

  struct TaskCounts {
    std::atomic<int32_t> identical{0};
    std::atomic<int32_t> different{0};
    std::atomic<int32_t> errors{0};
  };

  // Files only, by ArchiveEntryKey; a later entry with the same key replaces an earlier one.
  static EntryMap BuildEntryMap(const std::vector<ArchiveEntryInfo>& entries);
  // Regular files below folder, symbolic links not followed; errors counts skipped folders.
  FolderMap ScanFolder(const std::string& folder, int32_t& errors);
  // Appends a row per path of first, then one per path found only in second (which loses
  // every matched path), counting what sizes settle and planning a byte comparison for
  // equal sizes. describe(value, logFailure) gives a second-side path's size and time, or
  // nothing when they cannot be read. False when cancelled.
  template <class SecondMap, class Describe>
  bool BuildRows(const EntryMap& first, SecondMap& second, Describe describe, RowPlan& plan,
                 ArchiveComparisonResult& result);
  void ReportProgress(int percent);
  // True (with the result's error set) when a cancel was requested.
  bool StopIfCancelled(ArchiveComparisonResult& result);
  static void Reset(ArchiveComparisonResult& result, const std::string& firstPath, const std::string& secondPath);
  // Runs the tasks on the pool and waits for all; a task that throws is logged and leaves
  // its row Unreadable.
  static void RunOnPool(std::vector<std::function<void()>>& tasks);
  static void AddCounts(const TaskCounts& counts, ArchiveComparisonResult& result);

  static void CompareFileTask(const std::string* entryBytes, const std::string& folderFile,
                              ArchiveComparisonEntry& row, TaskCounts& counts);
  static void CompareEntryPairTask(const std::string* firstBytes, const std::string* secondBytes,
                                   ArchiveComparisonEntry& row, TaskCounts& counts);

  std::function<void(int)> progressCallback_;
  std::atomic<bool> cancelRequested_{false};
};

}  // namespace Tarnwell
