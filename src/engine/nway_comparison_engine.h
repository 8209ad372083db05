#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/identity_result.h"
#include "engine/path_order.h"
#include "engine/scanned_file.h"
#include "engine/smart_alignment.h"
#include "records/comparison_options.h"
#include "records/comparison_result.h"
#include "records/source_provider.h"

namespace Tarnwell {

// One N-way comparison of two or more sources, made on its caller's stack for one run.
// It keeps one provider and one listing lock per source key (SourceKey) for its lifetime.
class NWayComparisonEngine {
 public:
  // Makes the provider of a source.
  using ProviderMaker = std::function<std::unique_ptr<ISourceProvider>(const SourceLocation&)>;

  // An engine whose providers come from SourceProviderFactory::Create.
  NWayComparisonEngine();
  explicit NWayComparisonEngine(ProviderMaker makeProvider);
  NWayComparisonEngine(const NWayComparisonEngine&) = delete;
  NWayComparisonEngine& operator=(const NWayComparisonEngine&) = delete;

  // Lists every source in its own pool task (without recursive only the files of each top
  // folder), optionally strips the extra leading folders that smart alignment finds, sorts
  // the listings byte-wise (with ignoreCase on ASCII-lowered bytes, PathOrder) and merges
  // them into one row per distinct relative path (ascending), with one instance per source. With
  // deepComparison and contentCheck set, the contents are then checked (RunContentCheck;
  // a snapshot source's recorded hashes stand for its content and it is never fetched).
  // Progress goes through the callback from this thread and from pool threads at once.
  // A set cancel flag ends the run early: empty during the scan or the sort, the rows so
  // far during the merge, all rows during the content check. An exception from a provider
  // or the factory leaves the run; the run never returns or throws before every task it
  // started has ended.
  std::vector<ComparisonResult> RunNWayComparison(const std::vector<SourceLocation>& sources,
                                                  const ComparisonOptions& options, ProgressCallback progress,
                                                  const std::atomic<char>* cancel);

  // Lists every source as the N-way run does and groups all files by identity: the last
  // component of the relative path (lower-cased A-Z with ignoreCase) and the size,
  // wherever they lie. With verifyIdentityContent, groups of two or more files get the
  // SHA-256 of their local copies (ComputeFileSha256, in blocks on the pool); files of
  // other sources are never hashed. Results are ordered by the number of sources holding
  // them (descending), then by name. A set cancel flag gives an empty list during the scan
  // or the grouping, and the results so far (with their summaries, sorted) afterwards.
  // "Error: At least 2 sources required" at 0 and an empty list for fewer than two sources.
  std::vector<IdentityResult> RunIdentityComparison(const std::vector<SourceLocation>& sources,
                                                    const ComparisonOptions& options, ProgressCallback progress,
                                                    const std::atomic<char>* cancel);

 private:
  using Listing = std::vector<ScannedFile>;

  // One listing per source, in source order, listed in parallel (a cancelled collection
  // leaves the rest empty). With alignmentSamples given, each listing's smart-alignment
  // sample is taken into it, one per source.
  std::vector<std::vector<FileInfo>> ScanSources(const std::vector<SourceLocation>& sources,
                                                 const ComparisonOptions& options, const ProgressCallback& progress,
                                                 const std::atomic<char>* cancel,
                                                 std::vector<SourceSample>* alignmentSamples = nullptr);
  // The body of the pool task listing source index; a non-null sample receives the
  // listing's smart-alignment sample.
  std::vector<FileInfo> ScanSourceTask(size_t index, const std::atomic<char>* cancel,
                                       const std::vector<SourceLocation>& sources, const ProgressCallback& progress,
                                       const ScanOptions& scanOptions, SourceSample* alignmentSample);

  // With the option failOnUnlistableSource: throws "Source N (name): " + the reason for the
  // first source that listed nothing because its provider could not list it.
  void ThrowIfASourceWasNotListed(const std::vector<SourceLocation>& sources,
                                  const std::vector<std::vector<FileInfo>>& listings);

  // The cached provider of the source's key, made on first request; null when none could be made.
  ISourceProvider* GetProvider(const SourceLocation& source);
  // The listing lock of the source's key; never null.
  std::mutex* GetSourceLock(const SourceLocation& source);

  // The single-pass merge of listings sorted by order into rows.
  static std::vector<ComparisonResult> MergeSourceLists(std::vector<Listing>& listings,
                                                        const std::vector<SourceLocation>& sources,
                                                        const PathOrder& order, const ProgressCallback& progress,
                                                        const std::atomic<char>* cancel);

  ProviderMaker makeProvider_;
  std::map<std::string, std::unique_ptr<ISourceProvider>> providers_;
  std::map<std::string, std::unique_ptr<std::mutex>> sourceLocks_;  // destroyed before providers_
  std::mutex lock_;  // guards providers_ and sourceLocks_
};

}  // namespace Tarnwell
