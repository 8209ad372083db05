#include "engine/nway_comparison_engine.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <stdexcept>

#include "core/logger.h"
#include "core/regex_guard.h"
#include "core/task_group.h"
#include "core/thread_pool.h"
#include "engine/alignment_rewrite.h"
#include "engine/content_check.h"
#include "engine/path_order.h"
#include "engine/run_control.h"
#include "engine/smart_alignment.h"
#include "engine/source_key.h"
#include "platform/path_checks.h"
#include "sources/source_provider_factory.h"

namespace Tarnwell {
namespace {

std::string SourceLabel(size_t index, const SourceLocation& source) {
  return "Source " + std::to_string(index + 1) + " (" + source.displayName + ")";
}

// Files listed with an empty relative path match nothing; they are dropped with a warning.
// So is, named in a warning, a path of another kind of source than a local folder that is not
// plain ("..", rooted, empty or "." components): wherever a row's path is used it could name a
// file outside the source. A local folder's walk lists plain names only ('\' may be part of one).
void DropUnusablePaths(std::vector<FileInfo>& files, size_t index, const SourceLocation& source) {
  const bool local = source.type == LOCAL_PATH;
  size_t empty = 0;
  std::erase_if(files, [&](const FileInfo& file) {
    if (file.relativePath.empty()) {
      ++empty;
      return true;
    }
    if (local || IsPlainRelativePath(file.relativePath)) return false;
    Logger::Instance().Warning("NWayComparisonEngine: " + SourceLabel(index, source) + " listed " +
                               file.relativePath + ", which is not a plain relative path; it is left out");
    return true;
  });
  if (empty == 0) return;
  Logger::Instance().Warning("NWayComparisonEngine: " + SourceLabel(index, source) + " listed " +
                             std::to_string(empty) + " files with an empty path; they are left out");
}

// Without recursion only the files of a source's top folder take part, whatever its
// provider listed.
void DropFilesInSubfolders(std::vector<FileInfo>& files) {
  std::erase_if(files, [](const FileInfo& f) { return f.relativePath.find('/') != std::string::npos; });
}

// Runs job(0) ... job(count - 1) as pool tasks and waits for them all; the first exception
// is thrown once every task has ended.
void RunPerSource(size_t count, const std::function<void(size_t)>& job) {
  TaskGroup<void> tasks;
  ThreadPool* pool = ThreadPool::Instance();
  for (size_t i = 0; i < count; ++i) tasks.Add(pool->Submit([&job, i] { job(i); }));
  for (auto& task : tasks.Tasks()) task.get();
}

// The scanned files as merge entries, a source per pool task: filling the new memory costs
// about as much as the listing did.
std::vector<std::vector<ScannedFile>> ToListings(std::vector<std::vector<FileInfo>>&& scanned) {
  std::vector<std::vector<ScannedFile>> listings(scanned.size());
  RunPerSource(scanned.size(), [&listings, &scanned](size_t i) {
    listings[i].reserve(scanned[i].size());
    for (FileInfo& file : scanned[i]) listings[i].push_back(ScannedFile{std::move(file), {}});
    std::vector<FileInfo>().swap(scanned[i]);
  });
  return listings;
}

constexpr int32_t kAlignmentSampleFiles = 2000;
constexpr int32_t kAlignmentSampleDepth = 5;

// The run's own listings serve smart alignment when they are the unfiltered, recursive
// listings the detector would otherwise make again.
bool ListingsServeAlignment(const ComparisonOptions& options) {
  return options.enableAlignment && options.recursive && options.filters.empty();
}

// Detects sources rooted at different depths and, for a confident proposal, rewrites the
// listings' match paths. Samples taken from the run's listings are used when there are
// any; otherwise the detector lists the sources itself. A failure is logged and leaves the
// listings as they are.
void ApplySmartAlignment(const std::vector<SourceLocation>& sources, const ComparisonOptions& options,
                         std::vector<std::vector<ScannedFile>>& listings, std::vector<SourceSample> samples,
                         const ProgressCallback& progress, const std::atomic<char>* cancel) {
  Report(progress, "Detecting smart folder alignment...", 30);
  try {
    SmartAlignmentDetector detector;
    detector.maxFilesPerSource = kAlignmentSampleFiles;
    detector.maxDepth = kAlignmentSampleDepth;
    detector.cancel = cancel;
    AlignmentResult alignment = samples.empty() ? detector.Detect(sources, options)
                                                : detector.DetectInSamples(sources, options, std::move(samples));
    if (alignment.confidence < 0.5) return;
    Report(progress,
           "Smart alignment applied (Confidence: " + std::to_string(static_cast<int>(alignment.confidence * 100)) +
               "%)",
           35);
    for (size_t i = 0; i < listings.size(); ++i)
      ApplyAlignmentPrefix(listings[i], i < alignment.prefixes.size() ? alignment.prefixes[i] : std::string());
  } catch (const std::exception& e) {
    Logger::Instance().Error(std::string("Error during smart alignment: ") + e.what());
  }
}

// The smallest match path at the cursors, or null when every listing is done.
const std::string* NextPath(const std::vector<size_t>& cursors, const std::vector<std::vector<ScannedFile>>& listings,
                            const PathOrder& order) {
  const std::string* best = nullptr;
  for (size_t i = 0; i < listings.size(); ++i) {
    if (cursors[i] >= listings[i].size()) continue;
    const std::string& candidate = listings[i][cursors[i]].MatchPath();
    if (!best || order.Compare(candidate, *best) < 0) best = &candidate;
  }
  return best;
}

// Moves every cursor that stands at path one entry on, as building its row does.
void StepPast(std::vector<size_t>& cursors, const std::string& path, const std::vector<std::vector<ScannedFile>>& listings,
              const PathOrder& order) {
  for (size_t i = 0; i < listings.size(); ++i)
    if (cursors[i] < listings[i].size() && order.Same(listings[i][cursors[i]].MatchPath(), path)) ++cursors[i];
}

// The number of rows the merge makes of the sorted listings, so that they can be stored
// without the slack and the copies of a growing vector.
size_t CountMergedRows(const std::vector<std::vector<ScannedFile>>& listings, const PathOrder& order) {
  std::vector<size_t> cursors(listings.size(), 0);
  size_t rows = 0;
  while (const std::string* path = NextPath(cursors, listings, order)) {
    ++rows;
    StepPast(cursors, *path, listings, order);
  }
  return rows;
}

// The instances of path, one per source; listings holding path at their cursor are consumed.
std::vector<FileInstance> BuildInstances(std::vector<size_t>& cursors, const std::string& path,
                                         const std::vector<SourceLocation>& sources,
                                         std::vector<std::vector<ScannedFile>>& listings, const PathOrder& order) {
  std::vector<FileInstance> instances(listings.size());
  for (size_t i = 0; i < listings.size(); ++i) {
    FileInstance& instance = instances[i];
    instance.sourceIndex = i;
    if (cursors[i] >= listings[i].size() || !order.Same(listings[i][cursors[i]].MatchPath(), path)) continue;
    FileInfo& file = listings[i][cursors[i]++].info;
    std::string fullPath = std::move(file.fullPath);  // the entry is consumed
    const bool isLocal = i < sources.size() && sources[i].type == LOCAL_PATH;
    instance.exists = true;
    instance.size = file.size;
    if (isLocal) instance.absolutePath = std::move(fullPath);  // kept only if it exists (KeepExistingLocalPaths)
    instance.modified = FormatFileTime(file.lastWriteTime);
    instance.hash = std::move(file.hash);
    instance.isLocal = isLocal;
    instance.listedPath = std::move(file.relativePath);
    if (isLocal) {
      instance.device = file.device;
      instance.inode = file.inode;
    }
  }
  return instances;
}

// Frees the entries the merge has consumed once they are half of a listing, so that the
// listings shrink while the rows grow. Each entry moves at most once per halving.
void ReleaseConsumedEntries(std::vector<std::vector<ScannedFile>>& listings, std::vector<size_t>& cursors) {
  constexpr size_t kFewestReleased = 4096;
  for (size_t i = 0; i < listings.size(); ++i) {
    std::vector<ScannedFile>& listing = listings[i];
    if (cursors[i] < kFewestReleased || cursors[i] * 2 < listing.size()) continue;
    listing = std::vector<ScannedFile>(std::make_move_iterator(listing.begin() + static_cast<ptrdiff_t>(cursors[i])),
                                       std::make_move_iterator(listing.end()));
    cursors[i] = 0;
  }
}

// Clears the absolutePath of a local instance whose file is not on disk now; an error
// other than "not found" throws.
void KeepPathIfOnDisk(FileInstance& instance) {
  if (!instance.absolutePath.empty() && !std::filesystem::exists(instance.absolutePath)) instance.absolutePath.clear();
}

// KeepPathIfOnDisk for every instance, in blocks on the pool; the first error is thrown
// once every block has ended.
void KeepExistingLocalPaths(std::vector<ComparisonResult>& rows) {
  constexpr size_t kRowsPerTask = 1000;
  TaskGroup<void> tasks;
  ThreadPool* pool = ThreadPool::Instance();
  for (size_t first = 0; first < rows.size(); first += kRowsPerTask) {
    size_t last = std::min(rows.size(), first + kRowsPerTask);
    tasks.Add(pool->Submit([&rows, first, last] {
      for (size_t i = first; i < last; ++i)
        for (FileInstance& instance : rows[i].instances) KeepPathIfOnDisk(instance);
    }));
  }
  for (auto& task : tasks.Tasks()) task.get();
}

// After a row's content check: an instance whose copy was just hashed is on disk; the
// others are looked up.
void KeepExistingLocalPathsOfCheckedRow(ComparisonResult& row, const std::vector<size_t>& readInstances) {
  for (size_t j = 0; j < row.instances.size(); ++j)
    if (std::find(readInstances.begin(), readInstances.end(), j) == readInstances.end())
      KeepPathIfOnDisk(row.instances[j]);
}

}  // namespace

NWayComparisonEngine::NWayComparisonEngine() : NWayComparisonEngine(&SourceProviderFactory::Create) {}

NWayComparisonEngine::NWayComparisonEngine(ProviderMaker makeProvider) : makeProvider_(std::move(makeProvider)) {}

std::vector<ComparisonResult> NWayComparisonEngine::RunNWayComparison(const std::vector<SourceLocation>& sources,
                                                                      const ComparisonOptions& options,
                                                                      ProgressCallback progress,
                                                                      const std::atomic<char>* cancel) {
  const size_t n = sources.size();
  if (!HasTwoSources(n, progress)) return {};
  ResetCostlyRegexReports();  // each costly filter pattern is reported once per run
  Report(progress, "Scanning " + std::to_string(n) + " sources...", 5);
  std::vector<SourceSample> samples;
  std::vector<std::vector<FileInfo>> scanned =
      ScanSources(sources, options, progress, cancel, ListingsServeAlignment(options) ? &samples : nullptr);
  if (IsCancelled(cancel)) return {};
  if (options.failOnUnlistableSource) ThrowIfASourceWasNotListed(sources, scanned);
  std::vector<Listing> listings = ToListings(std::move(scanned));
  if (!options.listingPrefixes.empty()) {
    for (size_t i = 0; i < listings.size() && i < options.listingPrefixes.size(); ++i)
      ApplyAlignmentPrefix(listings[i], options.listingPrefixes[i]);
  } else if (options.enableAlignment) {
    ApplySmartAlignment(sources, options, listings, std::move(samples), progress, cancel);
  }
  if (IsCancelled(cancel)) return {};

  Report(progress, "Sorting file lists...", 40);
  const PathOrder order(options.ignoreCase);
  RunPerSource(listings.size(), [&listings, &order](size_t i) {
    std::sort(listings[i].begin(), listings[i].end(), [&order](const ScannedFile& a, const ScannedFile& b) {
      return order.SortsBefore(a.MatchPath(), b.MatchPath());
    });
  });
  if (IsCancelled(cancel)) return {};

  Report(progress, "Performing N-way merge...", 50);
  std::vector<ComparisonResult> rows = MergeSourceLists(listings, sources, order, progress, cancel);
  listings.clear();  // the rows own what they need
  // A local instance keeps its absolutePath only while its file is on disk. The content
  // check's reading of a copy shows that, so only the other files are looked up.
  const bool checkContent = options.deepComparison && options.contentCheck;
  if (IsCancelled(cancel) || !checkContent) KeepExistingLocalPaths(rows);
  if (IsCancelled(cancel)) return rows;

  if (checkContent) {
    std::vector<ISourceProvider*> providers;
    RecordedHashSources recordedHash;  // a snapshot's GetFilePath names the live file, not the recorded one
    for (const SourceLocation& source : sources) {
      providers.push_back(GetProvider(source));
      recordedHash.push_back(source.type == SNAPSHOT);
    }
    ContentIdFetcher contentId = [&sources, &providers](size_t index, const std::string& listedPath) {
      if (index >= providers.size() || !providers[index]) return std::string();
      return providers[index]->ContentId(sources[index], listedPath);
    };
    std::vector<bool> prepares;
    for (ISourceProvider* provider : providers) prepares.push_back(provider && provider->PreparesCopies());
    const std::vector<std::vector<std::string>> wanted = CopiesToFetch(rows, prepares, recordedHash, contentId);
    RunPerSource(sources.size(), [&](size_t i) {
      if (!wanted[i].empty()) providers[i]->PrepareCopies(sources[i], wanted[i], cancel);
    });
    CopyFetcher fetchCopy = [&sources, &providers](size_t index, const std::string& listedPath) {
      if (index >= providers.size() || !providers[index]) return std::string();
      return providers[index]->GetFilePath(sources[index], listedPath);
    };
    ContentReader readContent = [&sources, &providers](size_t index, const std::string& listedPath,
                                                       std::string& content) {
      return index < providers.size() && providers[index] &&
             providers[index]->ReadContent(sources[index], listedPath, content);
    };
    RunContentCheck(rows, fetchCopy, progress, cancel, recordedHash, KeepExistingLocalPathsOfCheckedRow, contentId,
                    readContent);
  }
  Report(progress, "Complete - " + std::to_string(rows.size()) + " files compared", 100);
  return rows;
}

std::vector<std::vector<FileInfo>> NWayComparisonEngine::ScanSources(const std::vector<SourceLocation>& sources,
                                                                     const ComparisonOptions& options,
                                                                     const ProgressCallback& progress,
                                                                     const std::atomic<char>* cancel,
                                                                     std::vector<SourceSample>* alignmentSamples) {
  const size_t n = sources.size();
  std::vector<std::vector<FileInfo>> listings(n);
  if (alignmentSamples) alignmentSamples->assign(n, SourceSample());
  ScanOptions scanOptions = options.ToScanOptions();
  scanOptions.cancel = cancel;
  Report(progress, "Scanning " + std::to_string(n) + " sources in parallel...", 5);

  TaskGroup<std::vector<FileInfo>> tasks;  // waits for every task, also when a listing throws
  ThreadPool* pool = ThreadPool::Instance();
  for (size_t i = 0; i < n; ++i)
    tasks.Add(pool->Submit([this, i, cancel, &sources, &progress, &scanOptions, alignmentSamples] {
      SourceSample* sample = alignmentSamples ? &(*alignmentSamples)[i] : nullptr;
      return ScanSourceTask(i, cancel, sources, progress, scanOptions, sample);
    }));
  for (size_t i = 0; i < n; ++i) {
    if (IsCancelled(cancel)) break;
    listings[i] = tasks.Tasks()[i].get();
    Report(progress, "Completed source " + std::to_string(i + 1) + "/" + std::to_string(n),
           static_cast<int>(5 + (30 * (i + 1)) / n));
  }
  tasks.WaitAll();

  size_t total = 0;
  size_t empty = 0;
  for (const auto& listing : listings) {
    total += listing.size();
    if (listing.empty()) ++empty;
  }
  Report(progress,
         "Scan summary: " + std::to_string(total) + " total files from " + std::to_string(n) + " sources (" +
             std::to_string(empty) + " sources returned 0 files)",
         35);
  if (empty > 0)
    Logger::Instance().Warning(
        "Some sources returned 0 files - check GitHub token, branch names, or network connectivity");
  return listings;
}

std::vector<FileInfo> NWayComparisonEngine::ScanSourceTask(size_t index, const std::atomic<char>* cancel,
                                                           const std::vector<SourceLocation>& sources,
                                                           const ProgressCallback& progress,
                                                           const ScanOptions& scanOptions,
                                                           SourceSample* alignmentSample) {
  if (IsCancelled(cancel)) return {};
  const SourceLocation& source = sources[index];
  ISourceProvider* provider = GetProvider(source);
  if (!provider) {
    Report(progress,
           "ERROR: Failed to create provider for source " + std::to_string(index + 1) + ": " + source.displayName, 0);
    return {};
  }
  std::vector<FileInfo> files;
  {
    std::lock_guard<std::mutex> listing(*GetSourceLock(source));
    if (IsCancelled(cancel)) return {};  // waited for another source of the same key
    files = provider->ListFiles(source, scanOptions, progress);
  }
  if (alignmentSample)
    *alignmentSample = SmartAlignmentDetector::SampleListing(files, source.type == LOCAL_PATH, kAlignmentSampleFiles,
                                                             kAlignmentSampleDepth);
  DropUnusablePaths(files, index, source);
  if (!scanOptions.recursive) DropFilesInSubfolders(files);
  if (IsCancelled(cancel)) return files;  // a stopped listing is no empty source
  if (files.empty()) {
    std::string warning = "WARNING: " + SourceLabel(index, source) + " returned 0 files";
    Report(progress, warning, 0);
    Logger::Instance().Warning(warning);
  } else {
    Report(progress, SourceLabel(index, source) + ": " + std::to_string(files.size()) + " files", 0);
  }
  return files;
}

void NWayComparisonEngine::ThrowIfASourceWasNotListed(const std::vector<SourceLocation>& sources,
                                                      const std::vector<std::vector<FileInfo>>& listings) {
  for (size_t i = 0; i < sources.size() && i < listings.size(); ++i) {
    if (!listings[i].empty()) continue;
    ISourceProvider* provider = GetProvider(sources[i]);
    const std::string failure = provider ? provider->ListingFailure(sources[i]) : std::string();
    if (!failure.empty()) throw std::runtime_error(SourceLabel(i, sources[i]) + ": " + failure);
  }
}

ISourceProvider* NWayComparisonEngine::GetProvider(const SourceLocation& source) {
  std::string key = SourceKey(source);
  std::lock_guard<std::mutex> guard(lock_);
  auto found = providers_.find(key);
  if (found == providers_.end()) found = providers_.emplace(key, makeProvider_(source)).first;
  return found->second.get();
}

std::mutex* NWayComparisonEngine::GetSourceLock(const SourceLocation& source) {
  std::string key = SourceKey(source);
  std::lock_guard<std::mutex> guard(lock_);
  std::unique_ptr<std::mutex>& sourceLock = sourceLocks_[key];
  if (!sourceLock) sourceLock = std::make_unique<std::mutex>();
  return sourceLock.get();
}

std::vector<ComparisonResult> NWayComparisonEngine::MergeSourceLists(std::vector<Listing>& listings,
                                                                     const std::vector<SourceLocation>& sources,
                                                                     const PathOrder& order,
                                                                     const ProgressCallback& progress,
                                                                     const std::atomic<char>* cancel) {
  std::vector<size_t> cursors(listings.size(), 0);
  size_t total = 0;
  for (const Listing& listing : listings) total += listing.size();
  if (total == 0) total = 1;
  std::vector<ComparisonResult> rows;
  rows.reserve(CountMergedRows(listings, order));
  while (!IsCancelled(cancel)) {
    const std::string* path = NextPath(cursors, listings, order);
    if (!path) break;
    ComparisonResult& row = rows.emplace_back();
    row.relativePath = *path;  // copied: building the instances consumes the listed entries
    row.instances = BuildInstances(cursors, row.relativePath, sources, listings, order);
    row.status = row.GetStatusText();
    ReleaseConsumedEntries(listings, cursors);
    if (rows.size() % 100 == 0)
      Report(progress, "Merging... " + std::to_string(rows.size()) + " files processed",
             static_cast<int>(std::min<size_t>(75, 50 + (25 * rows.size()) / total)));
  }
  return rows;
}

}  // namespace Tarnwell
