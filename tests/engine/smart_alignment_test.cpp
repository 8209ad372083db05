/*
 * Tests SmartAlignmentDetector, which samples the files of each source, finds the longest relative
 * path ending shared by all sources, and proposes a prefix to strip from each root. Each proposal
 * carries a confidence and a text explanation. The full Detect path is run on real temporary
 * trees, including while the process-wide thread pool is held busy and under a time budget. The
 * static helpers for sampling, path splitting, the hierarchy, the suffix map, size and content
 * agreement, and the fingerprint are checked one by one on hand-built samples.
 */
#include "engine/smart_alignment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <set>
#include <thread>

#include "core/thread_pool.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ScopedTempDir;
using TestKit::WriteFile;

// A = {src/main.c, src/util/io.c}; B holds the same files under backup/2024.
struct ProjectAndBackup {
  // a holds the project at its root, and b holds the same two files one level deeper, under
  // backup/2024.
  ScopedTempDir a, b;
  ProjectAndBackup() {
    for (const ScopedTempDir* root : {&a, &b}) {
      std::string base = root == &a ? a.Path() : b / "backup/2024";
      WriteFile(base + "/src/main.c", "int main() {}\n");
      WriteFile(base + "/src/util/io.c", "void io() {}\n");
    }
  }
  std::vector<SourceLocation> Sources() const { return {SourceLocation(a.Path()), SourceLocation(b.Path())}; }
};

// The name is the text after the last '/'. With no '/', npos + 1 wraps to 0 and the whole path is
// the name, as for "top.txt".
SampleFile Sampled(const std::string& path, int64_t size, const std::string& fingerprint = "") {
  return SampleFile{path, path.substr(path.find_last_of('/') + 1), size, fingerprint, {}};
}

// sampledFiles is set to the file count, as a real walk would set it. Folders stay empty for the
// caller to fill.
SourceSample SampleOf(std::vector<SampleFile> files) {
  SourceSample sample;
  sample.files = std::move(files);
  sample.sampledFiles = static_cast<int32_t>(sample.files.size());
  return sample;
}

// src/util/io.c is the longest shared ending (3 parts), so b's extra "backup/2024" is the prefix
// to strip. Each aligned root is its source root joined with its prefix. io.c is 13 bytes in both
// trees.
TEST(SmartAlignmentTest, ProjectInsideBackupFolder) {
  ProjectAndBackup trees;
  SmartAlignmentDetector detector;
  detector.maxFilesPerSource = 2000;
  detector.maxDepth = 5;
  AlignmentResult r = detector.Detect(trees.Sources(), ComparisonOptions());

  EXPECT_EQ(r.prefixes, (std::vector<std::string>{"", "backup/2024"}));
  EXPECT_EQ(r.commonPath, (std::vector<std::string>{"src", "util", "io.c"}));
  EXPECT_EQ(r.levels, 3u);
  // Compared exactly: the floating-point sum of the score terms lands just below 0.9, and the
  // threshold test relies on this value.
  EXPECT_EQ(r.confidence, 0.8999999999999999);
  EXPECT_EQ(r.explanation,
            "The directories have similar structures but start at different depths.\n"
            "Common path found: src/util/io.c (3 levels)\n"
            "\n"
            "Source 1: No change needed\n"
            "Source 2: Strip \"backup/2024\"\n");
  EXPECT_EQ(r.sourceRoots, (std::vector<std::filesystem::path>{trees.a.Path(), trees.b.Path()}));
  EXPECT_EQ(r.alignedRoots, (std::vector<std::filesystem::path>{trees.a.Path(), trees.b / "backup/2024"}));
  ASSERT_EQ(r.adjustments.size(), 2u);
  EXPECT_EQ(r.adjustments[1].sourceIndex, 1u);
  EXPECT_EQ(r.adjustments[1].alignedRoot, trees.b / "backup/2024");
  EXPECT_EQ(r.sampleFolders, (std::vector<std::string>{"src", "src/util"}));
  EXPECT_EQ(std::set<std::string>(r.sampleFileNames.begin(), r.sampleFileNames.end()),
            (std::set<std::string>{"main.c", "io.c"}));
  EXPECT_EQ(r.sizesByName.at("io.c"), (std::vector<int64_t>{13, 13}));

  // The content term: 0.1 x 2 agreeing names of 5.
  ComparisonOptions deep;
  deep.deepComparison = true;
  EXPECT_NEAR(detector.Detect(trees.Sources(), deep).confidence, 0.94, 1e-12);
}

TEST(SmartAlignmentTest, ContentTermReadsTheComparedFiles) {
  ProjectAndBackup trees;
  // Both texts are 14 bytes, so size agreement is unchanged and only the content term drops.
  WriteFile(trees.b / "backup/2024/src/main.c", "int main(){ }\n");  // same size, other bytes
  ComparisonOptions deep;
  deep.deepComparison = true;
  EXPECT_NEAR(SmartAlignmentDetector().Detect(trees.Sources(), deep).confidence, 0.92, 1e-12);  // 1 of 5 agrees
}

// Keeps every worker of the process-wide pool busy until Release.
class PoolBlocker {
 public:
  // Submits one task per worker. Each task counts itself and then waits on the shared gate, and
  // the constructor spins until all have started, so no worker is free afterwards.
  PoolBlocker() {
    // A shared_future lets every task wait on the one promise.
    std::shared_future<void> gate = release_.get_future().share();
    const size_t workers = ThreadPool::Instance()->WorkerCount();
    for (size_t i = 0; i < workers; ++i)
      held_.push_back(ThreadPool::Instance()->Submit([this, gate] {
        ++started_;
        gate.wait();
      }));
    while (started_ < workers) std::this_thread::yield();
  }
  ~PoolBlocker() { Release(); }
  // released_ keeps set_value from running twice, since the destructor calls this again. get()
  // waits until each held task has returned.
  void Release() {
    if (released_) return;
    released_ = true;
    release_.set_value();
    for (auto& task : held_) task.get();
  }

 private:
  std::promise<void> release_;
  std::vector<std::future<void>> held_;
  // Atomic because workers increment it while the constructor reads it.
  std::atomic<size_t> started_{0};
  bool released_ = false;
};

// Detect while the pool is busy for `busy`, then free.
AlignmentResult DetectOnBusyPool(SmartAlignmentDetector& detector, const std::vector<SourceLocation>& sources,
                                 const ComparisonOptions& options, std::chrono::milliseconds busy) {
  // The pool is full before Detect starts, and Detect runs on its own thread so this thread can
  // release the pool after the delay.
  PoolBlocker blocker;
  std::future<AlignmentResult> result =
      std::async(std::launch::async, [&] { return detector.Detect(sources, options); });
  std::this_thread::sleep_for(busy);
  blocker.Release();
  return result.get();
}

// With the pool blocked for a while, Detect still yields the idle result. Even with a 50 ms budget
// and 200 ms of blocking it still finds all 3 levels, so waiting for a worker is not counted
// against the limit.
TEST(SmartAlignmentTest, BusyPoolKeepsResultAndBudget) {
  ProjectAndBackup trees;
  ComparisonOptions deep;
  deep.deepComparison = true;
  SmartAlignmentDetector detector;
  const AlignmentResult idle = detector.Detect(trees.Sources(), deep);
  ASSERT_EQ(idle.levels, 3u);

  // The sources are sampled whenever workers come free: the same proposal.
  AlignmentResult late = DetectOnBusyPool(detector, trees.Sources(), deep, std::chrono::milliseconds(20));
  EXPECT_EQ(late.confidence, idle.confidence);
  EXPECT_EQ(late.explanation, idle.explanation);
  EXPECT_EQ(late.prefixes, idle.prefixes);
  EXPECT_EQ(late.sampleFolders, idle.sampleFolders);
  EXPECT_EQ(late.sampleFileNames, idle.sampleFileNames);
  EXPECT_EQ(late.sizesByName, idle.sizesByName);

  // Waiting for a worker is no sampling time: a busy pool spends none of the budget.
  detector.timeLimitMs = 50;
  AlignmentResult waited = DetectOnBusyPool(detector, trees.Sources(), deep, std::chrono::milliseconds(200));
  EXPECT_EQ(waited.levels, 3u);
  EXPECT_EQ(waited.prefixes, idle.prefixes);
}

// Twenty files sit under d/e in a and under x/d/e in b, with equal content. Every term scores, the
// total of 1.1 is capped at 1.0, and "x" is the prefix to strip.
TEST(SmartAlignmentTest, ConfidenceNeverExceedsOne) {
  ScopedTempDir a, b;
  for (int i = 0; i < 20; ++i) {
    std::string file = "d/e/f" + std::to_string(i) + ".txt";
    WriteFile(a / file, "same");
    WriteFile(b / ("x/" + file), "same");
  }
  ComparisonOptions deep;
  deep.deepComparison = true;
  AlignmentResult r = SmartAlignmentDetector().Detect({SourceLocation(a.Path()), SourceLocation(b.Path())}, deep);
  EXPECT_EQ(r.confidence, 1.0);  // 0.4 + 0.3 + 0.2 + 0.1 + 0.1, capped
  EXPECT_EQ(r.prefixes, (std::vector<std::string>{"", "x"}));
}

// The threshold is inclusive: the exact score passes, while 0.9, just above it, fails. A failed
// proposal is cleared to zero levels, no prefixes, no explanation and confidence 0.
TEST(SmartAlignmentTest, ConfidenceThresholdIsInclusive) {
  ProjectAndBackup trees;
  SmartAlignmentDetector detector;
  detector.minConfidence = 0.8999999999999999;
  EXPECT_EQ(detector.Detect(trees.Sources(), ComparisonOptions()).levels, 3u);
  detector.minConfidence = 0.9;
  AlignmentResult none = detector.Detect(trees.Sources(), ComparisonOptions());
  EXPECT_EQ(none.levels, 0u);
  EXPECT_TRUE(none.prefixes.empty());
  EXPECT_TRUE(none.explanation.empty());
  EXPECT_EQ(none.confidence, 0.0);
}

TEST(SmartAlignmentTest, NoProposal) {
  ScopedTempDir a, empty;
  WriteFile(a / "x/one.txt", "1");
  SmartAlignmentDetector detector;

  // Fewer than two sources: nothing at all, not even the clock.
  EXPECT_EQ(detector.Detect({SourceLocation(a.Path())}, ComparisonOptions()).levels, 0u);
  EXPECT_EQ(detector.Detect({}, ComparisonOptions()).levels, 0u);
  // startTime is still the default time_point, so Detect returned before starting its clock.
  EXPECT_EQ(detector.startTime, std::chrono::steady_clock::time_point{});

  // An empty listing shares no suffix.
  EXPECT_EQ(detector.Detect({SourceLocation(a.Path()), SourceLocation(empty.Path())}, ComparisonOptions()).levels, 0u);
  // Two sources start the clock even though one listing is empty.
  EXPECT_NE(detector.startTime, std::chrono::steady_clock::time_point{});

  // A spent time budget stops before the next listing.
  ProjectAndBackup trees;
  // A zero budget is spent at once, so no prefixes are proposed.
  detector.timeLimitMs = 0;
  EXPECT_TRUE(detector.Detect(trees.Sources(), ComparisonOptions()).prefixes.empty());
}

// Both trees hold x/b.txt and y/a.txt, so two 2-part endings tie, no source needs a prefix, and
// each source's line says no change.
TEST(SmartAlignmentTest, IdenticalTreesNeedNoChange) {
  ScopedTempDir a, b;
  for (const ScopedTempDir* root : {&a, &b}) {
    WriteFile(*root / "x/b.txt", "bb");
    WriteFile(*root / "y/a.txt", "a");
  }
  AlignmentResult r = SmartAlignmentDetector().Detect({SourceLocation(a.Path()), SourceLocation(b.Path())}, {});
  // Of the two 2-level suffixes the first in byte order wins.
  EXPECT_EQ(r.commonPath, (std::vector<std::string>{"x", "b.txt"}));
  EXPECT_EQ(r.prefixes, (std::vector<std::string>{"", ""}));
  EXPECT_NE(r.explanation.find("Source 1: No change needed\nSource 2: No change needed\n"), std::string::npos);
}

// SampleSource takes a file limit and a depth limit, here 10 and 5. five.txt at depth 5 is kept
// and deep.txt at depth 6 is not. Fingerprints stay empty until computed, but each full path can
// be fingerprinted.
TEST(SmartAlignmentTest, SamplingLimits) {
  ScopedTempDir dir;
  // A file deeper than the limit is not sampled and does not count.
  WriteFile(dir / "a/b/c/d/e/deep.txt", "6 levels");
  WriteFile(dir / "a/b/c/d/five.txt", "5 levels");
  WriteFile(dir / "one.txt", "1");
  SourceSample sample = SmartAlignmentDetector::SampleSource(SourceLocation(dir.Path()), 10, 5);
  EXPECT_EQ(sample.sampledFiles, 2);
  EXPECT_FALSE(sample.truncated);
  EXPECT_EQ(sample.folders, (std::vector<std::string>{"a", "a/b", "a/b/c", "a/b/c/d"}));
  for (const SampleFile& file : sample.files) {
    EXPECT_NE(file.name, "deep.txt");
    EXPECT_TRUE(file.fingerprint.empty());  // read later, only for the files compared
    EXPECT_FALSE(SmartAlignmentDetector::QuickFingerprint(file.fullPath).empty());
  }

  // Exactly the limit is not truncated; one more file is.
  ScopedTempDir flat;
  WriteFile(flat / "one.txt", "1");
  WriteFile(flat / "two.txt", "2");
  // Two files with a limit of 2 are not truncated. A third file sets truncated and leaves
  // sampledFiles at 2.
  EXPECT_FALSE(SmartAlignmentDetector::SampleSource(SourceLocation(flat.Path()), 2, 5).truncated);
  WriteFile(flat / "three.txt", "3");
  sample = SmartAlignmentDetector::SampleSource(SourceLocation(flat.Path()), 2, 5);
  EXPECT_TRUE(sample.truncated);
  EXPECT_EQ(sample.sampledFiles, 2);
}

TEST(SmartAlignmentTest, PathsAndHierarchy) {
  // Only '/' separates parts, empty parts from "//" are dropped, and a backslash stays inside a
  // name.
  EXPECT_EQ(SmartAlignmentDetector::SplitPath("a//b\\c/d"), (std::vector<std::string>{"a", "b\\c", "d"}));
  EXPECT_TRUE(SmartAlignmentDetector::SplitPath("").empty());

  SourceSample sample = SampleOf({Sampled("p/q/f.txt", 1), Sampled("top.txt", 2), Sampled("p/g.txt", 3)});
  sample.folders = {"p", "p/q"};
  // p is at depth 1, and the node holding f.txt is three levels down with depth 3. filesByFolder
  // keys files by their folder, with "" for the root.
  PathHierarchy h = SmartAlignmentDetector::BuildHierarchy(sample);
  ASSERT_EQ(h.root->children.size(), 2u);
  const PathHierarchy::Node& p = *h.root->children[0];
  EXPECT_EQ(p.name, "p");
  EXPECT_EQ(p.depth, 1);
  EXPECT_EQ(p.children[0]->children[0]->files, std::vector<std::string>{"f.txt"});
  EXPECT_EQ(p.children[0]->children[0]->depth, 3);
  EXPECT_EQ(h.filesByFolder.at(""), std::vector<std::string>{"top.txt"});
  EXPECT_EQ(h.filesByFolder.at("p/q"), std::vector<std::string>{"f.txt"});

  SuffixMap suffixes;
  std::vector<std::string> stack;
  // Each folder and file adds every trailing run of its parts, mapped to the full paths that end
  // in it.
  SmartAlignmentDetector::CollectSuffixes(*h.root, stack, suffixes);
  EXPECT_EQ(suffixes.at("q/f.txt"), std::vector<std::string>{"p/q/f.txt"});
  EXPECT_EQ(suffixes.size(), 9u);  // p, p/q, q, p/q/f.txt, q/f.txt, f.txt, top.txt, p/g.txt, g.txt
}

// a, b and c are in both samples, while only.txt has no partner. Sizes agree for a and b, but c is
// 9 against 8, giving 2/3. a counts as a content match because one fingerprint is missing. b's
// fingerprints differ, c's sizes differ, and a limit of 0 counts nothing. A single sample has
// nothing to agree with.
TEST(SmartAlignmentTest, SizeAndContentAgreement) {
  // Same name and size; one fingerprint missing counts as a match.
  std::vector<SourceSample> samples = {
      SampleOf({Sampled("a.txt", 5, "abc"), Sampled("b.txt", 5, "111"), Sampled("c.txt", 9, ""), Sampled("only.txt", 1)}),
      SampleOf({Sampled("x/a.txt", 5, ""), Sampled("x/b.txt", 5, "222"), Sampled("x/c.txt", 8, "")})};
  EXPECT_DOUBLE_EQ(SmartAlignmentDetector::SizeAgreement(samples), 2.0 / 3.0);
  EXPECT_EQ(SmartAlignmentDetector::CountMatchingSamples(samples, 5), 1);  // a.txt; b.txt differs in content
  EXPECT_EQ(SmartAlignmentDetector::CountMatchingSamples(samples, 0), 0);
  EXPECT_EQ(SmartAlignmentDetector::SizeAgreement({samples[0]}), 0.0);
}

TEST(SmartAlignmentTest, QuickFingerprint) {
  ScopedTempDir dir;
  std::string big(100000, '\0');
  // Each byte is (i·7 + 3) mod 256, a fixed non-repeating-looking pattern.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 7 + 3) % 256);
  WriteFile(dir / "big.bin", big);
  WriteFile(dir / "head.bin", big.substr(0, 65536));
  WriteFile(dir / "hello.txt", "hello");
  WriteFile(dir / "empty", "");
  // Expected values from an independent DJB2 computation.
  EXPECT_EQ(SmartAlignmentDetector::QuickFingerprint(dir / "big.bin"), "9eddb3df");
  // head.bin is the first 65536 bytes of big.bin and fingerprints differently, so content or
  // length past that point affects the value.
  EXPECT_EQ(SmartAlignmentDetector::QuickFingerprint(dir / "head.bin"), "9ede353f");
  EXPECT_EQ(SmartAlignmentDetector::QuickFingerprint(dir / "hello.txt"), "893a1cbd");
  // An empty file and a missing file both give the empty string.
  EXPECT_EQ(SmartAlignmentDetector::QuickFingerprint(dir / "empty"), "");
  EXPECT_EQ(SmartAlignmentDetector::QuickFingerprint(dir / "missing"), "");
}

}  // namespace
}  // namespace Tarnwell
