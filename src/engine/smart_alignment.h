#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/alignment_result.h"
#include "records/comparison_options.h"
#include "records/file_info.h"
#include "records/source_location.h"

namespace Tarnwell {

// One sampled file of a source.
struct SampleFile {
  std::string relativePath;  // as the provider listed it
  std::string name;
  int64_t size = 0;
  std::string fingerprint;  // QuickFingerprint once FingerprintComparedFiles ran; empty for other kinds
  std::filesystem::path fullPath;  // local folders only: the file QuickFingerprint reads
};

// The sample of one source.
struct SourceSample {
  std::vector<std::string> folders;  // ancestor folders of the sampled files, "/"-joined, sorted, unique
  std::vector<SampleFile> files;     // in listing order
  int32_t sampledFiles = 0;
  bool truncated = false;  // the listing held more files after the limit was reached
};

// The folder-and-file tree of one sample.
struct PathHierarchy {
  struct Node {
    std::string name;  // one component; empty only at the root
    std::vector<std::unique_ptr<Node>> children;  // in order of first insertion, unique names
    std::vector<std::string> files;               // file names recorded here, unique
    int32_t depth = 0;
  };
  std::unique_ptr<Node> root = std::make_unique<Node>();
  std::map<std::string, std::vector<std::string>> filesByFolder;  // parent folder -> sampled names
};

// The longest path suffix that every source's tree holds, and where it starts in each.
struct CommonSuffix {
  std::vector<std::string> components;
  uint64_t levels = 0;  // 0: no suffix common to all sources
  std::vector<SourceAdjustment> adjustments;  // one per source
};

// Suffix text -> the full node paths that end with it, in depth-first order.
using SuffixMap = std::map<std::string, std::vector<std::string>>;

// Detects sources that hold the same tree rooted at different depths and proposes, per
// source, a leading folder path to strip. Detect lists the sources itself (through
// SourceProviderFactory, one task per source on the process-wide pool; sources of one
// SourceKey one after the other); DetectInSamples works on samples of listings the caller
// made. Neither changes anything. One Detect at a time per detector.
class SmartAlignmentDetector {
 public:
  int32_t maxFilesPerSource = 500;  // files of one source that enter its sample
  int32_t maxDepth = 5;             // files with more path components are not sampled
  double minConfidence = 0.5;       // proposals below this are dropped
  int32_t timeLimitMs = 1000;       // sampling budget: what the sources before the last may take in all
  std::chrono::steady_clock::time_point startTime{};  // set by each Detect with two or more sources
  const std::atomic<char>* cancel = nullptr;  // the run's cancel flag, handed to the listings

  // The proposal for the sources, or an empty result (fewer than two sources, time budget
  // spent before the last source was sampled, no common suffix, confidence below
  // minConfidence). Of the options only deepComparison is read (it adds the content term).
  // Exceptions of the providers pass out.
  AlignmentResult Detect(const std::vector<SourceLocation>& sources, const ComparisonOptions& options);
  // The proposal Detect makes from samples already taken, one per source in source order
  // (SampleListing of each source's unfiltered, recursive listing); no time budget applies.
  AlignmentResult DetectInSamples(const std::vector<SourceLocation>& sources, const ComparisonOptions& options,
                                  std::vector<SourceSample> samples) const;

  // The steps of Detect.

  // Lists the source unfiltered and samples up to fileLimit files of at most depthLimit
  // components. Fingerprints are left empty: FingerprintComparedFiles reads the few that
  // CountMatchingSamples compares. A set cancel flag ends a remote listing early.
  static SourceSample SampleSource(const SourceLocation& source, int32_t fileLimit, int32_t depthLimit,
                                   const std::atomic<char>* cancel = nullptr);
  // The sample SampleSource takes of an unfiltered listing; files of a local source keep
  // their full path for QuickFingerprint.
  static SourceSample SampleListing(const std::vector<FileInfo>& listing, bool local, int32_t fileLimit,
                                    int32_t depthLimit);
  // The non-empty components of path between '/' separators (a backslash belongs to a name).
  static std::vector<std::string> SplitPath(const std::string& path);
  static PathHierarchy BuildHierarchy(const SourceSample& sample);
  // Adds the nodes of path below the root; a non-empty fileName is recorded at the last one.
  static void AddPath(PathHierarchy& hierarchy, const std::string& path, const std::string& fileName);
  // Depth first from node: for every node, each suffix of its path -> its full path.
  static void CollectSuffixes(const PathHierarchy::Node& node, std::vector<std::string>& stack, SuffixMap& suffixes);
  // The suffix with the most components that every hierarchy holds (ties: first in byte order).
  static CommonSuffix FindCommonSuffix(const std::vector<PathHierarchy>& hierarchies,
                                       const std::vector<SourceLocation>& sources);
  // How many node names of the first hierarchy occur somewhere in every other one.
  static int32_t CountCommonNames(const std::vector<PathHierarchy>& hierarchies);
  // Of the names sampled as often as there are sources, the share whose sizes all agree.
  static double SizeAgreement(const std::vector<SourceSample>& samples);
  // Of the first `limit` such names in byte order, how many agree in size and fingerprint.
  static int32_t CountMatchingSamples(const std::vector<SourceSample>& samples, int32_t limit);
  // Sets the fingerprint of every sampled local file whose name CountMatchingSamples with
  // this limit compares.
  static void FingerprintComparedFiles(std::vector<SourceSample>& samples, int32_t limit);
  // DJB2 of the first 64 KiB mixed with the file size, lower-case hex; empty when the file
  // cannot be read or is empty.
  static std::string QuickFingerprint(const std::filesystem::path& path);
  static AlignmentResult BuildResult(const std::vector<SourceLocation>& sources, const CommonSuffix& suffix,
                                     const std::vector<SourceSample>& samples, double confidence);
  // The text shown to the user: the common path and, per source, what to strip.
  static std::string BuildExplanation(const CommonSuffix& suffix, const std::vector<std::string>& prefixes);

 private:
  // File name -> its sampled files over all samples.
  using FilesByName = std::map<std::string, std::vector<const SampleFile*>>;

  // The samples of every source, or none when the sources before the last took timeLimitMs
  // or longer in all to sample: the outcome of sampling them one after the other, whether
  // the pool samples them at once or one by one (time spent waiting for a worker does not
  // count). Exceptions of the providers pass out once every task has ended.
  std::vector<SourceSample> SampleSources(const std::vector<SourceLocation>& sources) const;
  // The names sampled as often as there are samples, the first `limit` in byte order.
  static FilesByName ComparedFiles(const std::vector<SourceSample>& samples, int32_t limit);
  // How many of the first 20 distinct file names of the first sample every other sample has.
  static int32_t CountSharedFileNames(const std::vector<SourceSample>& samples);
  static double Confidence(const CommonSuffix& suffix, const std::vector<PathHierarchy>& hierarchies,
                           const std::vector<SourceSample>& samples, bool deepComparison);
};

}  // namespace Tarnwell
