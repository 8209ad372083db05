/*
 * Tests NWayComparisonEngine::RunIdentityComparison, which groups files from several sources by
 * name and size, whatever folder they sit in. Most tests serve listings through FakeWorld
 * providers keyed by location name. The verification tests use real folders under dir_, either
 * through the default engine or through fake listings whose fullPath points at those files. The
 * checks cover the summary texts, the order of groups, per-source entries, progress messages and
 * their percentages, hashing of local copies compared with sha256sum, and cancellation at each
 * stage.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>

#include "engine/hash_cache.h"
#include "engine/nway_comparison_engine.h"
#include "fake_source_provider.h"
#include "progress_recorder.h"
#include "private_hash_cache_test.h"
#include "sha256sum_oracle.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::FakeLocation;
using TestKit::FakeWorld;
using TestKit::Listed;
using TestKit::ProgressRecorder;
using TestKit::WriteFile;

// A group reduced to name, size and summary, so whole result lists compare with one EXPECT_EQ.
struct Group {
  std::string name;
  uint64_t size;
  std::string summary;
  bool operator==(const Group&) const = default;
};

// gtest uses this printer to show the groups when an expectation fails.
std::ostream& operator<<(std::ostream& out, const Group& group) {
  return out << group.name << "/" << group.size << ": " << group.summary;
}

std::vector<Group> GroupsOf(const std::vector<IdentityResult>& results) {
  std::vector<Group> groups;
  for (const auto& result : results) groups.push_back({result.name, result.size, result.summary});
  return groups;
}

class IdentityTest : public TestKit::PrivateHashCacheTest {
 protected:
  // Each call builds a fresh engine over world_'s maker, so its providers read whatever byLocation
  // holds at that moment.
  std::vector<IdentityResult> Run(const std::vector<std::string>& locations, const ComparisonOptions& options = {},
                                  ProgressCallback progress = nullptr, const std::atomic<char>* cancel = nullptr) {
    std::vector<SourceLocation> sources;
    for (const auto& location : locations) sources.push_back(FakeLocation(location));
    NWayComparisonEngine engine(world_.Maker());
    return engine.RunIdentityComparison(sources, options, std::move(progress), cancel);
  }

  FakeWorld world_;
};

TEST_F(IdentityTest, GroupsByNameAndSizeWhereverTheFilesLie) {
  struct Case {
    const char* what;
    std::vector<FileInfo> first, second;
    bool ignoreCase;
    std::vector<Group> expected;
  };
  // Groups found in fewer than all sources show "(k/n sources)". Groups where some source holds
  // more than one copy show "[m locations]": a/f, b/f and f in s1, plus q/f in s2, give 4. Groups
  // present in every source come first, then the rest by name.
  const Case cases[] = {
      {"one file in different folders", {Listed("x/a.txt", 10)}, {Listed("y/z/a.txt", 10)}, false,
       {{"a.txt", 10, "Same name+size"}}},
      {"case differs", {Listed("A.TXT", 5)}, {Listed("d/a.txt", 5)}, false,
       {{"A.TXT", 5, "Same name+size (1/2 sources)"}, {"a.txt", 5, "Same name+size (1/2 sources)"}}},
      {"case folded", {Listed("A.TXT", 5)}, {Listed("d/a.txt", 5)}, true, {{"a.txt", 5, "Same name+size"}}},
      {"sizes differ", {Listed("a.txt", 10)}, {Listed("a.txt", 12)}, false,
       {{"a.txt", 10, "Same name+size (1/2 sources)"}, {"a.txt", 12, "Same name+size (1/2 sources)"}}},
      {"three copies beside one", {Listed("a/f", 3), Listed("b/f", 3), Listed("f", 3)}, {Listed("q/f", 3)}, false,
       {{"f", 3, "Same name+size [4 locations]"}}},
      {"present in both first, then by name",
       {Listed("z", 1), Listed("b", 1), Listed("a", 1)}, {Listed("z", 1), Listed("m", 1)}, false,
       {{"z", 1, "Same name+size"}, {"a", 1, "Same name+size (1/2 sources)"},
        {"b", 1, "Same name+size (1/2 sources)"}, {"m", 1, "Same name+size (1/2 sources)"}}},
  };
  for (const Case& c : cases) {
    // Each case overwrites the lists of the same two sources.
    world_.byLocation["s1"].files = c.first;
    world_.byLocation["s2"].files = c.second;
    ComparisonOptions options;
    options.ignoreCase = c.ignoreCase;
    EXPECT_EQ(GroupsOf(Run({"s1", "s2"}, options)), c.expected) << c.what;
  }
}

TEST_F(IdentityTest, EntriesKeepTheirListedPathsPerSource) {
  world_.byLocation["s1"].files = {Listed("Deep/README.md", 7), Listed("README.md", 7)};
  world_.byLocation["s2"].files = {};
  world_.byLocation["s3"].files = {Listed("docs/readme.MD", 7)};
  ComparisonOptions options;
  options.ignoreCase = true;
  auto results = Run({"s1", "s2", "s3"}, options);
  ASSERT_EQ(results.size(), 1u);
  const IdentityResult& group = results[0];
  // Two of the three sources hold the file, in three places. s2 lists nothing.
  EXPECT_EQ(group.summary, "Same name+size (2/3 sources) [3 locations]");
  ASSERT_EQ(group.perSource.size(), 3u);
  ASSERT_EQ(group.perSource[0].size(), 2u);
  EXPECT_EQ(group.perSource[0][0].relativePath, "Deep/README.md");
  EXPECT_EQ(group.perSource[0][1].relativePath, "README.md");
  EXPECT_TRUE(group.perSource[1].empty());
  EXPECT_EQ(group.perSource[2][0].relativePath, "docs/readme.MD");
  EXPECT_EQ(group.perSource[2][0].sourceIndex, 2u);
  // The fake's copies map has no entry for this path, so no local path is known.
  EXPECT_TRUE(group.perSource[2][0].absolutePath.empty());  // no such file on disk
}

// GetSummary takes the total number of sources: 3 here.
TEST_F(IdentityTest, SummaryTexts) {
  IdentityResult result;
  result.perSource.resize(3);
  // No entries in any source gives "Not found".
  EXPECT_EQ(result.GetSummary(3), "Not found");
  result.perSource[0].resize(2);
  result.perSource[2].resize(1);
  EXPECT_EQ(result.GetSummary(3), "Same name+size (2/3 sources) [3 locations]");
  // Setting hashed changes the prefix to "Identical" and keeps the counts.
  result.hashed = true;
  EXPECT_EQ(result.GetSummary(3), "Identical (2/3 sources) [3 locations]");
  result.contentDiffers = true;
  result.perSource[1].resize(1);
  result.perSource[0].resize(1);
  // With contentDiffers set and one copy in each of the three sources, the text carries no counts.
  EXPECT_EQ(result.GetSummary(3), "Different content");
}

TEST_F(IdentityTest, ProgressAndTheSingleSourceError) {
  ProgressRecorder single;
  // With fewer than two sources, the run reports the error at 0% and returns before any provider
  // is made.
  EXPECT_TRUE(Run({"s1"}, {}, single.Callback()).empty());
  EXPECT_EQ(single.Reports(), (std::vector<std::pair<std::string, int>>{{"Error: At least 2 sources required", 0}}));
  EXPECT_EQ(world_.providersMade, 0);

  world_.byLocation["s1"].files = {Listed("a", 1), Listed("b", 1)};
  world_.byLocation["s2"].files = {Listed("a", 1)};
  ProgressRecorder recorder;
  Run({"s1", "s2"}, {}, recorder.Callback());
  EXPECT_TRUE(recorder.Has("Scanning sources for identity matching...", 5));
  EXPECT_TRUE(recorder.Has("Scanning 2 sources in parallel...", 5));
  EXPECT_TRUE(recorder.Has("Building file identity map...", 40));
  EXPECT_TRUE(recorder.Has("Analyzing file identities...", 60));
  // The last report is at 100% and counts the groups: "a" and "b" give 2.
  EXPECT_EQ(recorder.Reports().back(), std::make_pair(std::string("Identity matching complete - 2 unique files found"), 100));
}

// Real folders through the local provider: digests of local copies, compared with sha256sum.
TEST_F(IdentityTest, VerificationHashesLocalCopies) {
  // Real folders go through the default engine, not the fake. "same text\n" and "version 1\n" are
  // 10 bytes long, and "only one copy\n" is 14.
  const std::string a = dir_ / "a", b = dir_ / "b", c = dir_ / "c";
  WriteFile(a + "/same.txt", "same text\n");
  WriteFile(b + "/moved/same.txt", "same text\n");
  WriteFile(b + "/again/same.txt", "same text\n");
  WriteFile(a + "/diff.txt", "version 1\n");
  WriteFile(c + "/diff.txt", "version 2\n");
  WriteFile(a + "/lonely.txt", "only one copy\n");
  WriteFile(c + "/other.bin", "x");
  ComparisonOptions options;
  options.verifyIdentityContent = true;
  NWayComparisonEngine engine;
  auto results = engine.RunIdentityComparison({SourceLocation(a), SourceLocation(b), SourceLocation(c)}, options,
                                               nullptr, nullptr);
  EXPECT_EQ(GroupsOf(results), (std::vector<Group>{
                                   {"diff.txt", 10, "Different content (2/3 sources)"},
                                   {"same.txt", 10, "Identical (2/3 sources) [3 locations]"},
                                   {"lonely.txt", 14, "Same name+size (1/3 sources)"},
                                   {"other.bin", 1, "Same name+size (1/3 sources)"},
                               }));
  const IdentityResult& diff = results[0];
  EXPECT_TRUE(diff.hashed && diff.contentDiffers);
  EXPECT_EQ(diff.perSource[0][0].absolutePath, a + "/diff.txt");
  EXPECT_EQ(diff.perSource[0][0].hash, TestKit::Sha256sumOf(a + "/diff.txt"));
  EXPECT_EQ(diff.perSource[2][0].hash, TestKit::Sha256sumOf(c + "/diff.txt"));
  // With two different digests, the group's hash is the smaller of the two.
  EXPECT_EQ(diff.hash, std::min(diff.perSource[0][0].hash, diff.perSource[2][0].hash));
  const IdentityResult& same = results[1];
  EXPECT_TRUE(same.hashed && !same.contentDiffers);
  EXPECT_EQ(same.hash, TestKit::Sha256sumOf(a + "/same.txt"));
  for (const auto& entries : same.perSource)
    for (const auto& entry : entries) EXPECT_EQ(entry.hash, same.hash) << entry.relativePath;
  // "lonely.txt" has a single copy in all sources, so there is nothing to compare and it stays
  // unhashed.
  EXPECT_FALSE(results[2].hashed);  // one file in all: never hashed
  EXPECT_TRUE(results[2].perSource[0][0].hash.empty());
}

TEST_F(IdentityTest, CopiesOfNonLocalSourcesAreNeverHashed) {
  const std::string file = dir_ / "f.txt";
  WriteFile(file, "content\n");
  FileInfo listed = Listed("f.txt", 8);
  listed.fullPath = file;
  world_.byLocation["gh1"].files = {listed};
  world_.byLocation["gh2"].files = {listed};
  std::vector<SourceLocation> sources(2);
  for (int i = 0; i < 2; ++i) {
    // GITHUB_REPO sources are not hashed even though fullPath names a real local file, so the
    // summary stays "Same name+size".
    sources[i].type = GITHUB_REPO;
    sources[i].location = "gh" + std::to_string(i + 1);
    sources[i].repo = sources[i].location;
  }
  ComparisonOptions options;
  options.verifyIdentityContent = true;
  NWayComparisonEngine engine(world_.Maker());
  auto results = engine.RunIdentityComparison(sources, options, nullptr, nullptr);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].summary, "Same name+size");
  EXPECT_TRUE(results[0].perSource[0][0].absolutePath.empty());
  EXPECT_TRUE(results[0].perSource[0][0].hash.empty());
}

TEST_F(IdentityTest, UnreadableCopyIsNotCountedAsContent) {
  const std::string a = dir_ / "a", b = dir_ / "b";
  WriteFile(a + "/f", "data");
  WriteFile(b + "/f", "data");
  FileInfo first = Listed("f", 4), second = Listed("f", 4);
  first.fullPath = a + "/f";
  second.fullPath = b + "/f";
  world_.byLocation["s1"].files = {first};
  world_.byLocation["s2"].files = {second};
  ::chmod((b + "/f").c_str(), 0);
  bool secondReadable = !TestKit::ReadFile(b + "/f").empty();  // root reads it anyway
  ComparisonOptions options;
  options.verifyIdentityContent = true;
  auto results = Run({"s1", "s2"}, options);
  ASSERT_EQ(results.size(), 1u);
  // The unreadable copy gets an empty digest and is not taken as different content, so the group
  // still reads "Identical".
  EXPECT_EQ(results[0].summary, "Identical");
  EXPECT_EQ(results[0].perSource[1][0].hash.empty(), !secondReadable);
}

// 120 groups of two local copies each: verification in two blocks, reports every 50th group.
class IdentityVerificationTest : public IdentityTest {
 protected:
  // This makes 120 names, file100 to file219, each 7 bytes long. Both sources hold a copy whose
  // content is its own name, so every group matches.
  void SetUp() override {
    IdentityTest::SetUp();
    for (int i = 0; i < 120; ++i) {
      std::string name = "file" + std::to_string(100 + i);
      for (const char* source : {"s1", "s2"}) {
        std::string path = dir_ / (std::string(source) + "/" + name);
        WriteFile(path, name);
        FileInfo listed = Listed(name, static_cast<int64_t>(name.size()));
        listed.fullPath = path;
        world_.byLocation[source].files.push_back(listed);
      }
    }
    options_.verifyIdentityContent = true;
  }

  // Counts the groups whose copies were hashed.
  static size_t Verified(const std::vector<IdentityResult>& results) {
    size_t verified = 0;
    for (const auto& result : results) verified += result.hashed;
    return verified;
  }

  ComparisonOptions options_;
};

TEST_F(IdentityVerificationTest, ReportsEveryFiftiethGroup) {
  ProgressRecorder recorder;
  auto results = Run({"s1", "s2"}, options_, recorder.Callback());
  EXPECT_EQ(Verified(results), 120u);
  EXPECT_TRUE(recorder.Has("Verifying content... 50/120", 78));
  EXPECT_TRUE(recorder.Has("Verifying content... 100/120", 86));
  // Reports come only after the 50th and the 100th group, so there is no "120/120" message.
  EXPECT_EQ(recorder.CountStartingWith("Verifying content..."), 2u);
  EXPECT_EQ(results.front().summary, "Identical");
}

TEST_F(IdentityVerificationTest, CancelAtEachStage) {
  struct Case {
    std::string trigger;
    size_t results;
  };
  // Cancelling during scanning, map building or analysis gives no results. Cancelling during
  // verification still returns all 120 groups, only partly verified.
  const Case cases[] = {
      {"Scanning 2 sources in parallel...", 0},
      {"Building file identity map...", 0},
      {"Analyzing file identities...", 0},
      {"Verifying content... 50/120", 120},
  };
  for (const Case& c : cases) {
    // Every case starts without cached digests, so verification hashes the files again.
    HashCache::Instance().Clear();
    std::atomic<char> cancel{0};
    ProgressRecorder recorder;
    auto record = recorder.Callback();
    auto results = Run({"s1", "s2"}, options_,
                       [&](const std::string& message, int percent) {
                         record(message, percent);
                         // The flag is set inside the callback, so the engine sees it right after
                         // the trigger message is reported.
                         if (message == c.trigger) cancel = 1;
                       },
                       &cancel);
    EXPECT_EQ(results.size(), c.results) << c.trigger;
    if (c.results == 0) continue;
    EXPECT_LT(Verified(results), 120u);
    // The groups up to the 50th were verified before the trigger, and the cancel stops the run
    // before all 120.
    EXPECT_GE(Verified(results), 50u);
    for (const auto& result : results) EXPECT_FALSE(result.summary.empty());
    EXPECT_TRUE(std::is_sorted(results.begin(), results.end(),
                               [](const IdentityResult& x, const IdentityResult& y) { return x.name < y.name; }));
    // Even a cancelled verification ends with the completion report at 100%.
    EXPECT_TRUE(recorder.Has("Identity matching complete - 120 unique files found", 100));
  }
}

}  // namespace
}  // namespace Tarnwell
