/*
 * Proposes how to line up sources that hold the same tree under different leading folders. Detect
 * samples each source's listing as a task on the shared pool, under a per-key lock and a sampling
 * time budget. DetectInSamples then builds a node tree per sample, finds the longest path suffix
 * held by every tree, scores it and builds the result. The samples are the state passed between
 * the steps: FingerprintComparedFiles writes fingerprints into them before Confidence reads them,
 * and both pick the same files through ComparedFiles with kComparedNames. The result names, per
 * source, the prefix to strip, the aligned root and an explanation text.
 */
#include "engine/smart_alignment.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <fstream>
#include <mutex>
#include <set>

#include "core/task_group.h"
#include "core/thread_pool.h"
#include "engine/source_key.h"
#include "sources/source_provider_factory.h"

namespace Tarnwell {
namespace {

// Also the limit FingerprintComparedFiles uses, and the divisor that turns the match count into at
// most 0.1.
constexpr int32_t kComparedNames = 5;  // names whose content the content term compares

// Listings separate folders with '/'; a backslash is a character of a Linux name.
bool IsSeparator(char c) { return c == '/'; }

// Joins parts[first, last) with the separator between neighbours; Join({"a","b","c"}, 1, 3, "/")
// gives "b/c", and an empty range gives an empty string.
std::string Join(const std::vector<std::string>& parts, size_t first, size_t last, const char* separator) {
  std::string text;
  for (size_t i = first; i < last; ++i) {
    if (i > first) text += separator;
    text += parts[i];
  }
  return text;
}

// location joined with a non-empty prefix by the path-append rule.
std::filesystem::path AlignedRoot(const std::string& location, const std::string& prefix) {
  if (prefix.empty()) return location;
  return std::filesystem::path(location) / prefix;
}

// Everything before the last separator, trailing separators removed; empty when none.
std::string ParentPath(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  // Repeated separators are trimmed, so "a/b//c.txt" gives "a/b" rather than "a/b/".
  std::string parent = path.substr(0, slash);
  while (!parent.empty() && IsSeparator(parent.back())) parent.pop_back();
  return parent;
}

// Every non-empty node name of a hierarchy.
std::set<std::string> NodeNames(const PathHierarchy& hierarchy) {
  std::set<std::string> names;
  // An explicit stack walks the tree; the root is skipped by its empty name, and a name found at
  // several places is kept once.
  std::vector<const PathHierarchy::Node*> pending{hierarchy.root.get()};
  while (!pending.empty()) {
    const PathHierarchy::Node* node = pending.back();
    pending.pop_back();
    if (!node->name.empty()) names.insert(node->name);
    for (const auto& child : node->children) pending.push_back(child.get());
  }
  return names;
}

std::set<std::string> FileNames(const SourceSample& sample) {
  std::set<std::string> names;
  for (const SampleFile& file : sample.files) names.insert(file.name);
  return names;
}

// The sampling time each source took, kept so that the budget is spent as sampling one
// source after the other would spend it, however many workers sample at once.
class SamplingClock {
 public:
  // Every source starts as not done with zero time, so a source still sampling adds nothing to the
  // sums below.
  SamplingClock(size_t sources, int32_t limitMs) : took_(sources), done_(sources, false), limitMs_(limitMs) {}

  void Record(size_t index, std::chrono::steady_clock::duration took) {
    std::lock_guard<std::mutex> guard(mutex_);
    took_[index] = took;
    done_[index] = true;
  }

  // True when the sources before `index` are known to have used the whole budget: one after
  // the other, source `index` would not have been sampled.
  bool SpentBefore(size_t index) const {
    std::lock_guard<std::mutex> guard(mutex_);
    std::chrono::steady_clock::duration spent{};
    // Only finished sources count. With a 1000 ms limit and sources 0 and 1 done at 700 and 400
    // ms, SpentBefore(2) is true; while source 1 still runs, only 700 ms is known and it is false.
    for (size_t i = 0; i < index; ++i)
      if (done_[i]) spent += took_[i];
    // duration_cast truncates, so 999.9 ms of sampling does not reach a 1000 ms budget.
    return std::chrono::duration_cast<std::chrono::milliseconds>(spent).count() >= limitMs_;
  }

 private:
  // Mutable so the const SpentBefore can lock it; every read and write of the two vectors holds
  // it.
  mutable std::mutex mutex_;
  std::vector<std::chrono::steady_clock::duration> took_;
  std::vector<bool> done_;
  const int32_t limitMs_;
};

}  // namespace

AlignmentResult SmartAlignmentDetector::Detect(const std::vector<SourceLocation>& sources,
                                               const ComparisonOptions& options) {
  // Fewer than two sources leave nothing to align, so no listing is made.
  if (sources.size() < 2) return {};
  startTime = std::chrono::steady_clock::now();
  return DetectInSamples(sources, options, SampleSources(sources));
}

AlignmentResult SmartAlignmentDetector::DetectInSamples(const std::vector<SourceLocation>& sources,
                                                        const ComparisonOptions& options,
                                                        std::vector<SourceSample> samples) const {
  // When the budget is spent, SampleSources returns no samples, and this size check turns that
  // into the empty result.
  if (sources.size() < 2 || samples.size() != sources.size()) return {};
  std::vector<PathHierarchy> hierarchies;
  // File paths enter each tree as nodes too, so suffixes and common names can end in a file name.
  for (const SourceSample& sample : samples) hierarchies.push_back(BuildHierarchy(sample));
  CommonSuffix suffix = FindCommonSuffix(hierarchies, sources);
  // No suffix common to every tree, for example when a sample holds no files, means no proposal,
  // before any file is read.
  if (suffix.levels == 0) return {};
  // Uses the same limit as the content term in Confidence, so exactly the files
  // CountMatchingSamples compares are read. The fingerprints land in this function's own by-value
  // samples.
  if (options.deepComparison) FingerprintComparedFiles(samples, kComparedNames);
  double confidence = Confidence(suffix, hierarchies, samples, options.deepComparison);
  // A confidence equal to minConfidence is kept.
  if (minConfidence > confidence) return {};
  return BuildResult(sources, suffix, samples, confidence);
}

double SmartAlignmentDetector::Confidence(const CommonSuffix& suffix, const std::vector<PathHierarchy>& hierarchies,
                                          const std::vector<SourceSample>& samples, bool deepComparison) {
  // One common level gives 0.25, and two or more give the cap of 0.4. Three common names reach the
  // 0.3 cap, and four shared file names reach the 0.2 cap. One level and one common name with the
  // other terms zero give 0.35, below the default minConfidence of 0.5.
  double depthTerm = std::min(0.4, 0.25 * static_cast<double>(suffix.levels));
  double nameTerm = std::min(0.3, CountCommonNames(hierarchies) / 10.0);
  double fileTerm = std::min(0.2, CountSharedFileNames(samples) / 20.0);
  double sizeTerm = 0.1 * SizeAgreement(samples);
  // The order of the additions is part of the result (0.1 + 0.7 + 0.1 is just below 0.9).
  double confidence = depthTerm + nameTerm;
  confidence = fileTerm + confidence;
  confidence = confidence + sizeTerm;
  // Three of the five compared names matching adds 0.1 × 3 / 5 = 0.06.
  if (deepComparison)
    confidence = confidence + 0.1 * CountMatchingSamples(samples, kComparedNames) / static_cast<double>(kComparedNames);
  // With deep comparison the terms can reach 1.1; the cap keeps the score at most 1.0.
  return std::min(confidence, 1.0);
}

std::vector<SourceSample> SmartAlignmentDetector::SampleSources(const std::vector<SourceLocation>& sources) const {
  // Sources of one key list one after the other, as in a comparison run.
  std::map<std::string, std::mutex> keyLocks;
  // std::map never moves its nodes on insertion, so the mutex pointers taken while the map grows
  // stay valid; sources with an equal SourceKey share one mutex.
  std::vector<std::mutex*> sourceLocks;
  for (const SourceLocation& source : sources) sourceLocks.push_back(&keyLocks[SourceKey(source)]);
  SamplingClock clock(sources.size(), timeLimitMs);
  TaskGroup<SourceSample> tasks;  // waits for every task, also when a listing throws
  ThreadPool* pool = ThreadPool::Instance();
  // Each lambda holds its source, its lock and the clock by reference; they outlive it because
  // every task is waited for before this function returns.
  for (size_t i = 0; i < sources.size(); ++i)
    tasks.Add(pool->Submit([this, i, &source = sources[i], &keyLock = *sourceLocks[i], &clock] {
      std::lock_guard<std::mutex> listing(keyLock);
      if (clock.SpentBefore(i)) return SourceSample();  // the result is empty anyway
      // Timing starts after the key lock is taken, so time spent waiting for a worker or for
      // another listing of the same key is not charged to this source.
      const auto start = std::chrono::steady_clock::now();
      SourceSample sample = SampleSource(source, maxFilesPerSource, maxDepth, cancel);
      clock.Record(i, std::chrono::steady_clock::now() - start);
      return sample;
    }));
  std::vector<SourceSample> samples;
  // Collected in source order, so samples[i] belongs to sources[i] whatever order the workers
  // finished in.
  for (auto& task : tasks.Tasks()) samples.push_back(task.get());
  // Only the sources before the last are weighed. With a 1000 ms limit, three sources taking 600,
  // 500 and 5000 ms give an empty result, while 600, 300 and 5000 ms keep all samples.
  if (clock.SpentBefore(sources.size() - 1)) return {};
  return samples;
}

SourceSample SmartAlignmentDetector::SampleSource(const SourceLocation& source, int32_t fileLimit,
                                                  int32_t depthLimit, const std::atomic<char>* cancel) {
  std::vector<FileInfo> listing;
  {
    std::unique_ptr<ISourceProvider> provider = SourceProviderFactory::Create(source);
    ScanOptions everything{true, true, false, false, false, {}};
    everything.cancel = cancel;
    listing = provider->ListFiles(source, everything, ProgressCallback());
  }
  // Only LOCAL_PATH sources keep full paths, so files of other kinds never receive a fingerprint.
  return SampleListing(listing, source.type == LOCAL_PATH, fileLimit, depthLimit);
}

SourceSample SmartAlignmentDetector::SampleListing(const std::vector<FileInfo>& listing, bool local,
                                                   int32_t fileLimit, int32_t depthLimit) {
  SourceSample sample;
  std::set<std::string> folders;
  for (const FileInfo& file : listing) {
    // The limit is checked before the next file, so truncated is set only when the listing holds a
    // file beyond the limit: with limit 2, two files leave it false and three set it.
    if (sample.sampledFiles >= fileLimit) {
      sample.truncated = true;
      break;
    }
    std::vector<std::string> components = SplitPath(file.relativePath);
    // Too-deep files are skipped without counting toward fileLimit. With depthLimit 5,
    // "a/b/c/d/e.txt" is sampled and one more level is not; a negative limit acts as 0.
    if (components.size() > static_cast<size_t>(std::max(depthLimit, 0))) continue;
    // Every proper prefix is a folder: "a/b/c.txt" adds "a" and "a/b", and the set keeps them
    // sorted and unique.
    for (size_t n = 1; n < components.size(); ++n) folders.insert(Join(components, 0, n, "/"));
    SampleFile sampled{file.relativePath, file.name, file.size, {}, {}};
    if (local) sampled.fullPath = file.fullPath;
    sample.files.push_back(std::move(sampled));
    ++sample.sampledFiles;
  }
  sample.folders.assign(folders.begin(), folders.end());
  return sample;
}

std::vector<std::string> SmartAlignmentDetector::SplitPath(const std::string& path) {
  std::vector<std::string> components;
  std::string current;
  // Empty components are dropped, so "/a//b/" gives {"a", "b"}.
  for (char c : path) {
    if (!IsSeparator(c)) {
      current += c;
    } else if (!current.empty()) {
      components.push_back(std::move(current));
      current.clear();
    }
  }
  if (!current.empty()) components.push_back(std::move(current));
  return components;
}

PathHierarchy SmartAlignmentDetector::BuildHierarchy(const SourceSample& sample) {
  PathHierarchy hierarchy;
  // Folders go in first, then each file path; AddPath reuses existing nodes, so a file's folders
  // are not added twice.
  for (const std::string& folder : sample.folders) AddPath(hierarchy, folder, "");
  for (const SampleFile& file : sample.files) {
    AddPath(hierarchy, file.relativePath, file.name);
    // Keyed by the parent of the raw relative path; a file at the top level goes under the empty
    // key.
    hierarchy.filesByFolder[ParentPath(file.relativePath)].push_back(file.name);
  }
  return hierarchy;
}

void SmartAlignmentDetector::AddPath(PathHierarchy& hierarchy, const std::string& path, const std::string& fileName) {
  if (path.empty()) return;
  PathHierarchy::Node* node = hierarchy.root.get();
  for (std::string& component : SplitPath(path)) {
    // Children are searched linearly by name, which keeps each name once per parent, in
    // first-insertion order.
    auto child = std::find_if(node->children.begin(), node->children.end(),
                              [&](const auto& existing) { return existing->name == component; });
    if (child == node->children.end()) {
      auto created = std::make_unique<PathHierarchy::Node>();
      created->name = std::move(component);
      // Depth counts components below the root, which sits at 0.
      created->depth = node->depth + 1;
      node->children.push_back(std::move(created));
      // push_back may reallocate the children vector, so the iterator is taken afresh from the new
      // end.
      child = std::prev(node->children.end());
    }
    node = child->get();
  }
  // A repeated file name at the same node is recorded once.
  if (!fileName.empty() && std::find(node->files.begin(), node->files.end(), fileName) == node->files.end())
    node->files.push_back(fileName);
}

void SmartAlignmentDetector::CollectSuffixes(const PathHierarchy::Node& node, std::vector<std::string>& stack,
                                             SuffixMap& suffixes) {
  const bool named = !node.name.empty();
  // The root's empty name is never pushed, so the root adds no suffix and no path begins with a
  // separator.
  if (named) stack.push_back(node.name);
  const std::string full = Join(stack, 0, stack.size(), "/");
  // For the node at "a/b/c", this maps "a/b/c", "b/c" and "c" each to "a/b/c"; visiting children
  // in insertion order keeps each list depth-first.
  for (size_t i = 0; i < stack.size(); ++i) suffixes[Join(stack, i, stack.size(), "/")].push_back(full);
  for (const auto& child : node.children) CollectSuffixes(*child, stack, suffixes);
  // Popping after the children keeps stack equal to the path from the root to the node being
  // visited.
  if (named) stack.pop_back();
}

CommonSuffix SmartAlignmentDetector::FindCommonSuffix(const std::vector<PathHierarchy>& hierarchies,
                                                      const std::vector<SourceLocation>& sources) {
  CommonSuffix best;
  if (hierarchies.empty()) return best;
  std::vector<SuffixMap> maps(hierarchies.size());
  for (size_t i = 0; i < hierarchies.size(); ++i) {
    std::vector<std::string> stack;
    CollectSuffixes(*hierarchies[i].root, stack, maps[i]);
  }
  // maps[0] iterates in byte order, and only a strictly longer suffix replaces best, so among
  // equally long common suffixes the first in byte order wins.
  for (const auto& suffix : maps[0]) {
    const std::string& key = suffix.first;  // a plain reference: lambdas may not capture bindings in C++20
    bool common = std::all_of(maps.begin() + 1, maps.end(), [&](const SuffixMap& m) { return m.count(key) != 0; });
    if (!common) continue;
    std::vector<std::string> components = SplitPath(key);
    if (components.size() <= best.components.size()) continue;
    best.levels = components.size();
    best.components = std::move(components);
    best.adjustments.clear();
    for (size_t i = 0; i < maps.size(); ++i) {
      // The first node of this source that ends with key, in depth-first order.
      const std::string& full = maps[i].at(key).front();
      SourceAdjustment adjustment;
      adjustment.sourceIndex = i;
      if (full.size() > key.size()) {
        // Source 0 holding "home/u/proj/src" and source 1 holding "proj/src" give key "proj/src"
        // the prefixes "home/u" and an empty one; the separator before the key is dropped here.
        adjustment.prefix = full.substr(0, full.size() - key.size());
        if (IsSeparator(adjustment.prefix.back())) adjustment.prefix.pop_back();
      }
      // A source index beyond sources gets an empty location, so the aligned root is then the bare
      // prefix.
      const std::string& location = i < sources.size() ? sources[i].location : std::string();
      adjustment.alignedRoot = AlignedRoot(location, adjustment.prefix);
      best.adjustments.push_back(std::move(adjustment));
    }
  }
  return best;
}

int32_t SmartAlignmentDetector::CountCommonNames(const std::vector<PathHierarchy>& hierarchies) {
  if (hierarchies.empty()) return 0;
  std::vector<std::set<std::string>> names;
  for (const PathHierarchy& hierarchy : hierarchies) names.push_back(NodeNames(hierarchy));
  // File nodes count as names too; each distinct name of the first hierarchy counts at most once.
  return static_cast<int32_t>(std::count_if(names[0].begin(), names[0].end(), [&](const std::string& name) {
    return std::all_of(names.begin() + 1, names.end(), [&](const auto& other) { return other.count(name) != 0; });
  }));
}

int32_t SmartAlignmentDetector::CountSharedFileNames(const std::vector<SourceSample>& samples) {
  if (samples.empty()) return 0;
  std::set<std::string> firstNames;
  for (const SampleFile& file : samples[0].files) {
    // At most 20 distinct names are taken, in listing order, from the first sample; a repeated
    // name uses up no place, so the count is at most 20.
    if (firstNames.size() == 20) break;
    firstNames.insert(file.name);
  }
  std::vector<std::set<std::string>> others;
  for (size_t i = 1; i < samples.size(); ++i) others.push_back(FileNames(samples[i]));
  return static_cast<int32_t>(std::count_if(firstNames.begin(), firstNames.end(), [&](const std::string& name) {
    return std::all_of(others.begin(), others.end(), [&](const auto& other) { return other.count(name) != 0; });
  }));
}

double SmartAlignmentDetector::SizeAgreement(const std::vector<SourceSample>& samples) {
  if (samples.size() < 2) return 0.0;
  std::map<std::string, std::vector<int64_t>> sizes;
  // Sizes are grouped by file name alone, across all folders and samples.
  for (const SourceSample& sample : samples)
    for (const SampleFile& file : sample.files) sizes[file.name].push_back(file.size);
  int considered = 0, agreeing = 0;
  for (const auto& named : sizes) {
    const std::vector<int64_t>& list = named.second;
    // With two samples, "a.txt" at sizes 10 and 10, "b.txt" at 5 and 7, and "c.txt" once give
    // considered 2 and agreeing 1. That is a share of 0.5 and a size term of 0.05.
    if (list.size() != samples.size()) continue;
    ++considered;
    if (std::all_of(list.begin(), list.end(), [&](int64_t size) { return size == list.front(); })) ++agreeing;
  }
  // When no name qualifies the share is 0.0 rather than a division by zero.
  return considered == 0 ? 0.0 : static_cast<double>(agreeing) / considered;
}

SmartAlignmentDetector::FilesByName SmartAlignmentDetector::ComparedFiles(const std::vector<SourceSample>& samples,
                                                                         int32_t limit) {
  FilesByName byName;
  // The pointers refer into the samples' file vectors and stay valid while those vectors are not
  // resized.
  for (const SourceSample& sample : samples)
    for (const SampleFile& file : sample.files) byName[file.name].push_back(&file);
  FilesByName compared;
  for (auto& [name, records] : byName) {
    // byName is in byte order, so the first limit qualifying names are taken; with limit 5 and
    // names "a" to "g" all qualifying, "a" to "e" are kept.
    if (static_cast<int32_t>(compared.size()) >= limit) break;
    // records is moved out of byName, which is discarded at return.
    if (records.size() == samples.size()) compared.emplace(name, std::move(records));
  }
  return compared;
}

int32_t SmartAlignmentDetector::CountMatchingSamples(const std::vector<SourceSample>& samples, int32_t limit) {
  if (samples.size() < 2) return 0;
  int32_t matching = 0;
  for (const auto& [name, records] : ComparedFiles(samples, limit)) {
    const SampleFile& first = *records.front();
    // An empty fingerprint on either side, as for non-local or unreadable files, counts as
    // agreement, so such files match on size alone.
    bool matches = std::all_of(records.begin(), records.end(), [&](const SampleFile* file) {
      if (file->size != first.size) return false;
      return file->fingerprint.empty() || first.fingerprint.empty() || file->fingerprint == first.fingerprint;
    });
    if (matches) ++matching;
  }
  return matching;
}

void SmartAlignmentDetector::FingerprintComparedFiles(std::vector<SourceSample>& samples, int32_t limit) {
  if (samples.size() < 2) return;
  // Makes the same selection CountMatchingSamples makes with this limit; every local file of a
  // selected name, in every sample, is read.
  const FilesByName compared = ComparedFiles(samples, limit);
  for (SourceSample& sample : samples)
    for (SampleFile& file : sample.files)
      if (!file.fullPath.empty() && compared.count(file.name) != 0) file.fingerprint = QuickFingerprint(file.fullPath);
}

std::string SmartAlignmentDetector::QuickFingerprint(const std::filesystem::path& path) {
  try {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    in.seekg(0, std::ios::end);
    // tellg yields -1 on failure, caught next; the size taken here later enters the hash.
    const std::streamoff size = in.tellg();
    if (size < 0) return {};
    in.seekg(0, std::ios::beg);
    std::array<char, 65536> buffer{};
    // At most 64 KiB is read, so larger files differ in fingerprint only through their first 64
    // KiB and their size.
    in.read(buffer.data(), std::min<std::streamoff>(size, buffer.size()));
    const std::streamsize read = in.gcount();
    // An empty file reads nothing and gets the empty fingerprint.
    if (read <= 0) return {};
    uint32_t hash = 5381;
    // uint32_t arithmetic wraps modulo 2^32, so long inputs cannot overflow into undefined
    // behaviour.
    for (std::streamsize i = 0; i < read; ++i) hash = hash * 33 + static_cast<unsigned char>(buffer[i]);
    hash ^= (hash >> 2) + (hash << 6) + 2654435769u + static_cast<uint32_t>(size);
    char text[8];
    // Base 16 gives lower-case digits without leading zeros. A uint32_t needs at most 8 digits,
    // which fit the buffer, and no terminator is needed since the string is built from the range.
    auto end = std::to_chars(text, text + sizeof text, hash, 16).ptr;
    return std::string(text, end);
  } catch (const std::exception&) {
    return {};
  }
}

AlignmentResult SmartAlignmentDetector::BuildResult(const std::vector<SourceLocation>& sources,
                                                    const CommonSuffix& suffix,
                                                    const std::vector<SourceSample>& samples, double confidence) {
  AlignmentResult result;
  result.confidence = confidence;
  result.commonPath = suffix.components;
  result.levels = suffix.levels;
  result.adjustments = suffix.adjustments;
  if (!samples.empty()) {
    const SourceSample& first = samples[0];
    // Up to 10 folders of the first sample, in sorted order, and up to 10 of its file names, in
    // listing order.
    result.sampleFolders.assign(first.folders.begin(), first.folders.begin() + std::min<size_t>(10, first.folders.size()));
    for (size_t i = 0; i < std::min<size_t>(10, first.files.size()); ++i) result.sampleFileNames.push_back(first.files[i].name);
  }
  // Sizes from every sample, in source order, under each file name.
  for (const SourceSample& sample : samples)
    for (const SampleFile& file : sample.files) result.sizesByName[file.name].push_back(file.size);
  for (size_t i = 0; i < sources.size(); ++i) {
    const std::string& location = sources[i].location;
    // A source with no adjustment gets an empty prefix, so its aligned root is its own location.
    const std::string prefix = i < suffix.adjustments.size() ? suffix.adjustments[i].prefix : std::string();
    result.sourceRoots.emplace_back(location);
    // Recomputed from the location, so it equals the adjustment's alignedRoot when
    // FindCommonSuffix saw the same sources.
    result.alignedRoots.push_back(AlignedRoot(location, prefix));
    result.prefixes.push_back(prefix);
  }
  result.explanation = BuildExplanation(suffix, result.prefixes);
  return result;
}

std::string SmartAlignmentDetector::BuildExplanation(const CommonSuffix& suffix,
                                                     const std::vector<std::string>& prefixes) {
  std::string text = "The directories have similar structures but start at different depths.\n";
  text += "Common path found: " + Join(suffix.components, 0, suffix.components.size(), "/") + " (" +
          std::to_string(suffix.levels) + " levels)\n\n";
  for (size_t i = 0; i < prefixes.size(); ++i) {
    text += "Source " + std::to_string(i + 1) + ": ";
    // For prefixes {"home/u", ""} the lines read Source 1: Strip "home/u" and Source 2: No change
    // needed.
    text += prefixes[i].empty() ? std::string("No change needed") : "Strip \"" + prefixes[i] + "\"";
    text += "\n";
  }
  return text;
}

}  // namespace Tarnwell
