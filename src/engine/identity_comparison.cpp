// NWayComparisonEngine::RunIdentityComparison: matching files by name and size.
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "core/logger.h"
#include "core/task_group.h"
#include "core/thread_pool.h"
#include "engine/file_sha256.h"
#include "engine/nway_comparison_engine.h"
#include "engine/run_control.h"
#include "platform/ascii_text.h"

namespace Tarnwell {
namespace {

// Identity groups per pool task of the content verification.
constexpr size_t kVerifyBlockGroups = 100;

using IdentityKey = std::pair<std::string, uint64_t>;
using IdentityGroups = std::map<IdentityKey, std::vector<IdentityEntry>>;

// The last component of a relative path; with ignoreCase its A-Z lower-cased.
std::string IdentityName(const std::string& relativePath, bool ignoreCase) {
  // When there is no '/', find_last_of gives npos and npos + 1 wraps to 0, so the whole path is
  // the name; "a/b/c.txt" gives "c.txt".
  std::string name = relativePath.substr(relativePath.find_last_of('/') + 1);
  return ignoreCase ? AsciiLower(std::move(name)) : name;
}

// Collects every listed file under its identity. False when cancelled before a source.
bool GroupByIdentity(const std::vector<std::vector<FileInfo>>& listings, const std::vector<SourceLocation>& sources,
                     bool ignoreCase, const std::atomic<char>* cancel, IdentityGroups& groups) {
  // ScanSources makes one listing per source, so listings[i] and sources[i] describe the same
  // source here.
  for (size_t i = 0; i < listings.size(); ++i) {
    if (IsCancelled(cancel)) return false;
    const bool isLocal = sources[i].type == LOCAL_PATH;
    for (const FileInfo& file : listings[i]) {
      IdentityEntry entry;
      entry.sourceIndex = i;
      entry.relativePath = file.relativePath;
      // Only local sources whose file exists now get an absolutePath; this overload of exists
      // throws on an error other than not-found.
      if (isLocal && std::filesystem::exists(file.fullPath)) entry.absolutePath = file.fullPath;
      entry.size = static_cast<uint64_t>(file.size);
      entry.modified = FormatFileTime(file.lastWriteTime);
      // The key is name plus size: two 10-byte "x.txt" files in different folders, even of one
      // source, share a group, while a 10-byte and an 11-byte "x.txt" do not.
      groups[{IdentityName(file.relativePath, ignoreCase), entry.size}].push_back(std::move(entry));
    }
  }
  return true;
}

// One result per identity, in map order. False when cancelled before an identity.
bool BuildResults(IdentityGroups& groups, size_t sourceCount, const std::atomic<char>* cancel,
                  std::vector<IdentityResult>& results) {
  // std::map visits keys ordered by name, then size, so results start out in that order.
  for (auto& [key, entries] : groups) {
    if (IsCancelled(cancel)) return false;
    IdentityResult& result = results.emplace_back();
    result.name = key.first;
    result.size = key.second;
    result.perSource.resize(sourceCount);
    // sourceIndex came from a listing index below the source count, so it always fits perSource;
    // the entries are moved out, leaving groups with emptied entries.
    for (IdentityEntry& entry : entries) result.perSource[entry.sourceIndex].push_back(std::move(entry));
  }
  return true;
}

size_t FileCount(const IdentityResult& result) {
  size_t files = 0;
  for (const auto& entries : result.perSource) files += entries.size();
  return files;
}

// Hashes the group's local copies. False when cancelled before a file; the group's
// flags then stay unset.
bool VerifyGroup(IdentityResult& result, const std::atomic<char>* cancel) {
  // A set keeps distinct digests sorted: its size counts the different contents, and its first
  // element is the smallest digest.
  std::set<std::string> digests;
  for (auto& entries : result.perSource)
    for (IdentityEntry& entry : entries) {
      if (IsCancelled(cancel)) return false;
      std::error_code error;
      // Entries with no local path, or whose file has gone since listing, are skipped; a group
      // with no local copy therefore stays unhashed. The error_code overload does not throw.
      if (entry.absolutePath.empty() || !std::filesystem::exists(entry.absolutePath, error)) continue;
      entry.hash = ComputeFileSha256(entry.absolutePath);
      if (!entry.hash.empty()) digests.insert(entry.hash);
    }
  result.hashed = !digests.empty();
  result.contentDiffers = digests.size() >= 2;
  if (result.hashed) result.hash = *digests.begin();
  return true;
}

// A group whose verification failed counts as never hashed.
void MarkUnverified(IdentityResult& result) {
  // Clears digests already written to some entries before the exception, so a half-verified group
  // looks the same as an unverified one.
  for (auto& entries : result.perSource)
    for (IdentityEntry& entry : entries) entry.hash.clear();
  result.hash.clear();
  result.hashed = false;
  result.contentDiffers = false;
}

// The body of one verification task: results [first, last).
void VerifyContentTask(size_t first, size_t last, const std::atomic<char>* cancel,
                       std::vector<IdentityResult>& results, std::atomic<uint64_t>& verified,
                       const ProgressCallback& progress) {
  const size_t total = results.size();
  for (size_t i = first; i < last; ++i) {
    if (IsCancelled(cancel)) return;
    IdentityResult& result = results[i];
    // A single file has nothing to compare with: it stays unhashed and does not count as verified.
    if (FileCount(result) < 2) continue;
    try {
      if (!VerifyGroup(result, cancel)) return;
    } catch (const std::exception& e) {
      Logger::Instance().Error("NWayComparisonEngine: content verification of " + result.name + " failed: " +
                               e.what());
      MarkUnverified(result);
      continue;
    }
    // The atomic increment gives each verified group its own count, so exactly one task reports
    // each multiple of 50. With 50 of 200 results done the percentage is 70 + 1000 / 200 = 75.
    // total also counts the single-file results skipped above, so the bar can stop short of 90.
    uint64_t done = ++verified;
    if (done % 50 == 0)
      Report(progress, "Verifying content... " + std::to_string(done) + "/" + std::to_string(total),
             static_cast<int>(70 + (done * 20) / total));
  }
}

void VerifyContent(std::vector<IdentityResult>& results, const ProgressCallback& progress,
                   const std::atomic<char>* cancel) {
  std::atomic<uint64_t> verified{0};
  TaskGroup<void> tasks;
  ThreadPool* pool = ThreadPool::Instance();
  // Blocks of kVerifyBlockGroups: 250 results become the tasks [0, 100), [100, 200) and [200,
  // 250).
  for (size_t first = 0; first < results.size(); first += kVerifyBlockGroups) {
    size_t last = std::min(results.size(), first + kVerifyBlockGroups);
    // Each task writes only its own range of results, so they need no lock; the captured
    // references stay valid because WaitAll waits for every task before returning.
    tasks.Add(pool->Submit([first, last, cancel, &results, &verified, &progress] {
      VerifyContentTask(first, last, cancel, results, verified, progress);
    }));
  }
  tasks.WaitAll();
}

}  // namespace

std::vector<IdentityResult> NWayComparisonEngine::RunIdentityComparison(const std::vector<SourceLocation>& sources,
                                                                        const ComparisonOptions& options,
                                                                        ProgressCallback progress,
                                                                        const std::atomic<char>* cancel) {
  const size_t n = sources.size();
  if (!HasTwoSources(n, progress)) return {};
  Report(progress, "Scanning sources for identity matching...", 5);
  ComparisonOptions listingOptions = options;
  listingOptions.contentCheck = false;  // no content check follows: providers keep no contents for one
  std::vector<std::vector<FileInfo>> listings = ScanSources(sources, listingOptions, progress, cancel);
  if (IsCancelled(cancel)) return {};

  Report(progress, "Building file identity map...", 40);
  IdentityGroups groups;
  if (!GroupByIdentity(listings, sources, options.ignoreCase, cancel, groups) || IsCancelled(cancel)) return {};
  // Drops the per-source file lists, whose data now lives in groups.
  listings.clear();

  Report(progress, "Analyzing file identities...", 60);
  std::vector<IdentityResult> results;
  results.reserve(groups.size());
  // Content is verified only when every identity got its result, verification was asked for and
  // the run is still going.
  if (BuildResults(groups, n, cancel, results) && options.verifyIdentityContent && !IsCancelled(cancel))
    VerifyContent(results, progress, cancel);

  // Summaries are filled in even after a cancellation, for whatever results were built.
  for (IdentityResult& result : results) result.summary = result.GetSummary(n);
  // Identities present in more sources come first, then by name; stable_sort keeps the map order
  // for equal names, so a 10-byte "x.txt" stays ahead of an 11-byte one.
  std::stable_sort(results.begin(), results.end(), [](const IdentityResult& a, const IdentityResult& b) {
    size_t presentA = a.PresentSources(), presentB = b.PresentSources();
    return presentA != presentB ? presentA > presentB : a.name < b.name;
  });
  Report(progress, "Identity matching complete - " + std::to_string(results.size()) + " unique files found", 100);
  return results;
}

}  // namespace Tarnwell
