/*
 * Exercises NWayComparisonEngine against a FakeWorld of fake providers. Each test fills
 * per-location listings, with optional delays, thrown listing errors and served copies, then
 * builds an engine from the world's maker and runs RunNWayComparison. It checks the merged rows,
 * their per-source instances, the reports a ProgressRecorder caught and the log file. The fixture
 * opens the logger on a file in the test's own folder before the base setup empties the hash
 * cache, and closes it after the test. The world's counters (providers made, listings finished,
 * most concurrent listings) show how sources were scanned, not only what came out.
 */
#include "engine/nway_comparison_engine.h"

#include <gtest/gtest.h>

#include "core/logger.h"
#include "engine/hash_cache.h"
#include "fake_source_provider.h"
#include "platform/sha256.h"
#include "progress_recorder.h"
#include "private_hash_cache_test.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::FakeLocation;
using TestKit::FakeWorld;
using TestKit::Listed;
using TestKit::ProgressRecorder;

// Turns smart folder alignment off so rows follow from the listings alone; as the report sequence
// below shows, no alignment step is then reported. Every other option keeps its default.
ComparisonOptions WithoutAlignment() {
  ComparisonOptions options;
  options.enableAlignment = false;
  return options;
}

// Projects the rows to their paths in row order, so a whole run can be checked with one vector
// comparison.
std::vector<std::string> PathsOf(const std::vector<ComparisonResult>& rows) {
  std::vector<std::string> paths;
  for (const auto& row : rows) paths.push_back(row.relativePath);
  return paths;
}

std::vector<std::string> StatusesOf(const std::vector<ComparisonResult>& rows) {
  std::vector<std::string> statuses;
  for (const auto& row : rows) statuses.push_back(row.status);
  return statuses;
}

// Derives from PrivateHashCacheTest, so each engine test gets a private folder, its own config
// home and an empty hash cache.
class EngineTest : public TestKit::PrivateHashCacheTest {
 protected:
  void SetUp() override {
    // Opened before anything runs, so every engine message at INFO or above lands in logPath_,
    // which tests then search through Log().
    Logger::Instance().Open(logPath_, INFO);
    PrivateHashCacheTest::SetUp();
  }
  void TearDown() override { Logger::Instance().Close(); }

  std::string Log() { return TestKit::ReadFile(logPath_); }

  // Base-class members are built first, so dir_ already exists when this path is formed.
  std::string logPath_ = dir_ / "engine.log";
  // Per-test fake world: its listings are filled per location before the engine is made, and its
  // counters are read after the run.
  FakeWorld world_;
};

TEST_F(EngineTest, OneSourceIsRefused) {
  NWayComparisonEngine engine(world_.Maker());
  ProgressRecorder recorder;
  // A single source gives an empty result before any provider is made, with one error report at 0
  // percent.
  EXPECT_TRUE(engine.RunNWayComparison({FakeLocation("a")}, {}, recorder.Callback(), nullptr).empty());
  EXPECT_EQ(recorder.Reports(), (std::vector<std::pair<std::string, int>>{{"Error: At least 2 sources required", 0}}));
  EXPECT_EQ(world_.providersMade, 0);
}

TEST_F(EngineTest, MergesThreeListingsWithMessagesInOrder) {
  // The listings are unsorted: source a gives "b","a", source b gives "c","b" and source c gives
  // none. The merge yields a (Only in Source 1), b (2/3 sources) and c (Only in Source 2).
  world_.byLocation["a"].files = {Listed("b"), Listed("a")};
  world_.byLocation["b"].files = {Listed("c"), Listed("b")};
  world_.byLocation["c"].files = {};
  SourceLocation empty = FakeLocation("c");
  // The display name appears in the per-source messages, as in "Source 3 (Empty one)".
  empty.displayName = "Empty one";
  NWayComparisonEngine engine(world_.Maker());
  ProgressRecorder recorder;
  auto rows = engine.RunNWayComparison({FakeLocation("a"), FakeLocation("b"), empty}, WithoutAlignment(),
                                       recorder.Callback(), nullptr);
  EXPECT_EQ(PathsOf(rows), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(StatusesOf(rows), (std::vector<std::string>{"Only in Source 1", "2/3 sources", "Only in Source 2"}));
  for (const auto& row : rows) {
    // Every row holds one instance per source, absent ones too, in source order.
    ASSERT_EQ(row.instances.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(row.instances[i].sourceIndex, i);
  }

  EXPECT_TRUE(recorder.Has("WARNING: Source 3 (Empty one) returned 0 files", 0));
  EXPECT_TRUE(recorder.Has("Source 1 (a): 2 files", 0));
  // The run's own reports, in order (the scan tasks' reports interleave).
  std::vector<std::pair<std::string, int>> own;
  // Per-source "Source ..." and "WARNING..." reports come from the scan tasks and may arrive in
  // any order, so they are dropped. What is left must match exactly: 15, 25 and 35 percent as the
  // three sources complete, and a summary of 2 + 2 + 0 = 4 files.
  for (const auto& report : recorder.Reports())
    if (report.first.rfind("Source ", 0) != 0 && report.first.rfind("WARNING", 0) != 0) own.push_back(report);
  EXPECT_EQ(own, (std::vector<std::pair<std::string, int>>{
                     {"Scanning 3 sources...", 5},
                     {"Scanning 3 sources in parallel...", 5},
                     {"Completed source 1/3", 15},
                     {"Completed source 2/3", 25},
                     {"Completed source 3/3", 35},
                     {"Scan summary: 4 total files from 3 sources (1 sources returned 0 files)", 35},
                     {"Sorting file lists...", 40},
                     {"Performing N-way merge...", 50},
                     {"Complete - 3 files compared", 100},
                 }));
  // The empty source also reaches the log, together with a hint about what to check.
  std::string log = Log();
  EXPECT_NE(log.find("WARNING: Source 3 (Empty one) returned 0 files"), std::string::npos);
  EXPECT_NE(log.find("Some sources returned 0 files - check GitHub token, branch names, or network connectivity"),
            std::string::npos);
}

// 250 paths shared by two sources give 250 rows. A merge report comes at 100 rows (55 percent) and
// at 200 rows (60 percent) but not for the last 50, so exactly two are made.
TEST_F(EngineTest, MergeReportsEveryHundredRows) {
  for (int i = 0; i < 250; ++i) {
    // The numbers 1000 to 1249 all have four digits, so byte order equals numeric order.
    std::string path = std::to_string(1000 + i) + ".f";
    world_.byLocation["a"].files.push_back(Listed(path));
    world_.byLocation["b"].files.push_back(Listed(path));
  }
  NWayComparisonEngine engine(world_.Maker());
  ProgressRecorder recorder;
  auto rows =
      engine.RunNWayComparison({FakeLocation("a"), FakeLocation("b")}, WithoutAlignment(), recorder.Callback(), nullptr);
  EXPECT_EQ(rows.size(), 250u);
  EXPECT_TRUE(recorder.Has("Merging... 100 files processed", 55));
  EXPECT_TRUE(recorder.Has("Merging... 200 files processed", 60));
  EXPECT_EQ(recorder.CountStartingWith("Merging..."), 2u);
}

// Paths sort by bytes: "B" (0x42) before "a" (0x61), "a.b" before "a/b" since '.' is 0x2E and '/'
// is 0x2F, and the non-ASCII path, whose first byte 0xC3 is above every ASCII byte, last. Source
// a's duplicate "x" gives two rows: the first pairs with source b's "x" and is Identical, the
// second is Only in Source 1.
TEST_F(EngineTest, SortsByteWiseAndKeepsDuplicatesAndNonAscii) {
  world_.byLocation["a"].files = {Listed("x"), Listed("\xc3\xa9"), Listed("x"), Listed("B"), Listed("a/b"),
                                  Listed("a")};
  world_.byLocation["b"].files = {Listed("x"), Listed("a.b"), Listed("a/b")};
  NWayComparisonEngine engine(world_.Maker());
  // Both the progress callback and the cancel flag may be null.
  auto rows = engine.RunNWayComparison({FakeLocation("a"), FakeLocation("b")}, WithoutAlignment(), nullptr, nullptr);
  EXPECT_EQ(PathsOf(rows), (std::vector<std::string>{"B", "a", "a.b", "a/b", "x", "x", "\xc3\xa9"}));
  EXPECT_EQ(rows[4].status, "Identical");
  EXPECT_EQ(rows[5].status, "Only in Source 1");
}

// By default none of the four pairs match byte for byte, giving 4 + 4 = 8 rows.
TEST_F(EngineTest, IgnoreCaseMatchesPathsWithoutRegardToAsciiCase) {
  world_.byLocation["a"].files = {Listed("README.md"), Listed("src/Main.c"), Listed("b"), Listed("\xc3\x89")};
  world_.byLocation["b"].files = {Listed("readme.md"), Listed("SRC/main.c"), Listed("B"), Listed("\xc3\xa9")};
  NWayComparisonEngine engine(world_.Maker());
  ComparisonOptions options = WithoutAlignment();
  auto rows = engine.RunNWayComparison({FakeLocation("a"), FakeLocation("b")}, options, nullptr, nullptr);
  EXPECT_EQ(rows.size(), 8u);  // byte for byte by default
  // The same engine serves a second run with changed options.
  options.ignoreCase = true;
  // With ignoreCase the three ASCII pairs merge, and the two non-ASCII paths, whose second bytes
  // differ, stay apart: 3 + 2 = 5 rows. The folded order puts "b" before "README.md", though 'R'
  // sorts before 'b' by bytes.
  rows = engine.RunNWayComparison({FakeLocation("a"), FakeLocation("b")}, options, nullptr, nullptr);
  // A row is named as the first source holding it lists it; each copy keeps its listed path.
  EXPECT_EQ(PathsOf(rows), (std::vector<std::string>{"b", "README.md", "src/Main.c", "\xc3\x89", "\xc3\xa9"}));
  EXPECT_EQ(StatusesOf(rows)[2], "Identical");
  EXPECT_EQ(rows[2].instances[1].listedPath, "SRC/main.c");
  EXPECT_EQ(StatusesOf(rows)[3], "Only in Source 1");  // only ASCII letters fold
}

TEST_F(EngineTest, WithoutRecursionOnlyTopFolderFilesTakePart) {
  world_.byLocation["a"].files = {Listed("top.txt"), Listed("sub/deep.txt"), Listed("only-a.txt")};
  world_.byLocation["b"].files = {Listed("top.txt"), Listed("sub/deep.txt"), Listed("x/y/z.txt")};
  NWayComparisonEngine engine(world_.Maker());
  ComparisonOptions options = WithoutAlignment();
  // With recursive off, only paths holding no '/' take part. That drops "sub/deep.txt", present in
  // both sources, as well as "x/y/z.txt".
  options.recursive = false;
  auto rows = engine.RunNWayComparison({FakeLocation("a"), FakeLocation("b")}, options, nullptr, nullptr);
  EXPECT_EQ(PathsOf(rows), (std::vector<std::string>{"only-a.txt", "top.txt"}));
}

TEST_F(EngineTest, EmptyListedPathIsDroppedAndTheRestOfItsSourceMerged) {
  // Source a lists an empty path first. It is skipped, its count becomes 3 - 1 = 2, the log notes
  // it, and the rest of the source still merges.
  world_.byLocation["a"].files = {Listed(""), Listed("b"), Listed("d")};
  world_.byLocation["b"].files = {Listed("a"), Listed("")};
  NWayComparisonEngine engine(world_.Maker());
  ProgressRecorder recorder;
  auto rows =
      engine.RunNWayComparison({FakeLocation("a"), FakeLocation("b")}, WithoutAlignment(), recorder.Callback(), nullptr);
  EXPECT_EQ(PathsOf(rows), (std::vector<std::string>{"a", "b", "d"}));
  EXPECT_TRUE(recorder.Has("Source 1 (a): 2 files", 0));
  EXPECT_NE(Log().find("Source 1 (a) listed 1 files with an empty path"), std::string::npos);
}

TEST_F(EngineTest, SourcesOfOneKeyShareAProviderAndListOneAfterTheOther) {
  world_.byLocation["same"].files = {Listed("f")};
  world_.byLocation["same"].listDelay = std::chrono::milliseconds(50);
  world_.byLocation["other"].files = {Listed("f")};
  NWayComparisonEngine engine(world_.Maker());
  // The two sources at "same" share one provider, so three sources need only two providers, and
  // the three copies of "f" give a single Identical row.
  auto rows = engine.RunNWayComparison({FakeLocation("same"), FakeLocation("same"), FakeLocation("other")},
                                       WithoutAlignment(), nullptr, nullptr);
  EXPECT_EQ(world_.providersMade, 2);
  EXPECT_EQ(StatusesOf(rows), std::vector<std::string>{"Identical"});

  FakeWorld sameOnly;
  // A fresh world holding only the "same" setup starts its counters at zero. One provider and at
  // most one listing at a time show that the shared provider lists its sources one after the
  // other, even with the 50 ms delay.
  sameOnly.byLocation["same"] = world_.byLocation["same"];
  NWayComparisonEngine second(sameOnly.Maker());
  second.RunNWayComparison({FakeLocation("same"), FakeLocation("same")}, WithoutAlignment(), nullptr, nullptr);
  EXPECT_EQ(sameOnly.providersMade, 1);
  EXPECT_EQ(sameOnly.mostConcurrentListings, 1);
}

TEST_F(EngineTest, MissingProviderLeavesItsSourceOut) {
  world_.byLocation["a"].files = {Listed("f")};
  auto maker = world_.Maker();
  // Wraps the world's maker so the "none" location gets no provider; maker is declared before the
  // engine and so outlives it, which the captured reference needs.
  NWayComparisonEngine engine([&maker](const SourceLocation& source) -> std::unique_ptr<ISourceProvider> {
    if (source.location == "none") return nullptr;
    return maker(source);
  });
  SourceLocation none = FakeLocation("none");
  none.displayName = "Nowhere";
  ProgressRecorder recorder;
  auto rows = engine.RunNWayComparison({FakeLocation("a"), none}, WithoutAlignment(), recorder.Callback(), nullptr);
  // The source with no provider adds no files but keeps its position, so the other is still
  // "Source 1" and the error names "source 2" with its display name.
  EXPECT_EQ(StatusesOf(rows), std::vector<std::string>{"Only in Source 1"});
  EXPECT_TRUE(recorder.Has("ERROR: Failed to create provider for source 2: Nowhere", 0));
}

TEST_F(EngineTest, ListingExceptionLeavesTheRunAfterEveryTaskEnded) {
  // The listing of "bad" throws while "slow" takes 200 ms; listingsFinished reaching 2 shows the
  // run waits for both tasks to end before passing the runtime_error on.
  world_.byLocation["bad"].throwOnList = true;
  world_.byLocation["slow"].files = {Listed("f")};
  world_.byLocation["slow"].listDelay = std::chrono::milliseconds(200);
  NWayComparisonEngine engine(world_.Maker());
  EXPECT_THROW(engine.RunNWayComparison({FakeLocation("bad"), FakeLocation("slow")}, WithoutAlignment(), nullptr,
                                        nullptr),
               std::runtime_error);
  EXPECT_EQ(world_.listingsFinished, 2);
}

// Each case sets the cancel flag when its trigger message is reported. At the scan or the sort no
// rows come back, and at the first merge report the 100 rows merged so far are returned. During
// deep comparison all 300 rows return and the run still reports completion.
TEST_F(EngineTest, CancelAtEachStage) {
  for (int i = 0; i < 300; ++i) {
    world_.byLocation["a"].files.push_back(Listed(std::to_string(1000 + i) + ".f"));
    world_.byLocation["b"].files.push_back(Listed(std::to_string(1000 + i) + ".f"));
  }
  struct Case {
    std::string trigger;
    size_t rows;
    bool complete;
  };
  const Case cases[] = {
      {"Scanning 2 sources...", 0, false},
      {"Sorting file lists...", 0, false},
      {"Merging... 100 files processed", 100, false},
      {"Performing deep content comparison...", 300, true},
  };
  ComparisonOptions deep = WithoutAlignment();
  deep.deepComparison = true;
  for (const Case& c : cases) {
    // A fresh flag and engine per case keep one case's cancel out of the next. The flag is atomic
    // since the callback may run on scan threads while the engine reads it.
    std::atomic<char> cancel{0};
    ProgressRecorder recorder;
    ProgressCallback record = recorder.Callback();
    NWayComparisonEngine engine(world_.Maker());
    auto rows = engine.RunNWayComparison({FakeLocation("a"), FakeLocation("b")}, deep,
                                         [&](const std::string& message, int percent) {
                                           record(message, percent);
                                           if (message == c.trigger) cancel = 1;
                                         },
                                         &cancel);
    EXPECT_EQ(rows.size(), c.rows) << c.trigger;
    EXPECT_EQ(recorder.CountStartingWith("Complete - "), c.complete ? 1u : 0u) << c.trigger;
  }
}

TEST_F(EngineTest, AlignmentFailureIsLoggedAndTheRunGoesOn) {
  // Without recursion the detector lists through the real factory, whose local provider
  // cannot test a folder name this long; the run's own listings come from the fakes.
  const std::string tooLong = "/" + std::string(300, 'n');
  world_.byLocation[tooLong].files = {Listed("f")};
  world_.byLocation["b"].files = {Listed("f")};
  NWayComparisonEngine engine(world_.Maker());
  ProgressRecorder recorder;
  ComparisonOptions topFolderOnly;
  topFolderOnly.recursive = false;
  // Alignment stays on by default here: the detector's failure is logged, the merge goes ahead on
  // the unaligned listings, and the single "f" row is Identical.
  auto rows = engine.RunNWayComparison({FakeLocation(tooLong), FakeLocation("b")}, topFolderOnly,
                                       recorder.Callback(), nullptr);
  EXPECT_EQ(StatusesOf(rows), std::vector<std::string>{"Identical"});
  EXPECT_TRUE(recorder.Has("Detecting smart folder alignment...", 30));
  EXPECT_EQ(recorder.CountStartingWith("Smart alignment applied"), 0u);
  EXPECT_NE(Log().find("Error during smart alignment: "), std::string::npos);
}

TEST_F(EngineTest, AlignmentSamplesTheRunsOwnListings) {
  // The fake locations do not exist on disk: only the run's listings can show that the
  // first source holds the second one's tree one folder deeper.
  const std::vector<std::string> tree = {"docs/guide.txt", "docs/readme.txt", "src/main.c", "src/util.c"};
  for (const std::string& path : tree) {
    world_.byLocation["deeper"].files.push_back(Listed("project/" + path));
    world_.byLocation["b"].files.push_back(Listed(path));
  }
  NWayComparisonEngine engine(world_.Maker());
  ProgressRecorder recorder;
  // Default options keep alignment and recursion on. The detector finds the "project/" prefix from
  // the listings, and all four paths line up as Identical. listingsFinished of 2 shows it did not
  // list either source again.
  auto rows = engine.RunNWayComparison({FakeLocation("deeper"), FakeLocation("b")}, ComparisonOptions(),
                                       recorder.Callback(), nullptr);
  EXPECT_EQ(recorder.CountStartingWith("Smart alignment applied"), 1u);
  EXPECT_EQ(StatusesOf(rows), std::vector<std::string>(tree.size(), "Identical"));
  EXPECT_EQ(world_.listingsFinished.load(), 2);  // each source listed once
}

TEST_F(EngineTest, InstancesCarryTheListedRecord) {
  std::string present = dir_ / "present.txt";
  TestKit::WriteFile(present, "x");
  FileInfo here = Listed("here.txt", 7);
  here.fullPath = present;
  here.lastWriteTime = 133000000000000000;
  here.hash = "listed-hash";
  FileInfo gone = Listed("gone.txt", 3);
  gone.fullPath = dir_ / "gone.txt";
  world_.byLocation["a"].files = {here, gone};
  SourceLocation remote = FakeLocation("b");
  // A CLIPBOARD source is not a local folder, so its instance exists but gets no absolute path and
  // isLocal is false.
  remote.type = CLIPBOARD;
  world_.byLocation["b"].files = {here};

  // TZ is set to UTC and tzset makes the C library reread it, so the formatted modified text does
  // not depend on the machine's zone.
  TestKit::ScopedEnv tz("TZ", "UTC");
  tzset();
  NWayComparisonEngine engine(world_.Maker());
  auto rows = engine.RunNWayComparison({FakeLocation("a"), remote}, WithoutAlignment(), nullptr, nullptr);
  ASSERT_EQ(PathsOf(rows), (std::vector<std::string>{"gone.txt", "here.txt"}));
  // The local instance takes its size, full path and hash from the listed record, since the file
  // at fullPath exists.
  const FileInstance& local = rows[1].instances[0];
  EXPECT_TRUE(local.exists);
  EXPECT_EQ(local.size, 7);
  EXPECT_EQ(local.absolutePath, present);
  EXPECT_EQ(local.modified, "2022-06-18 04:26:40");
  EXPECT_EQ(local.hash, "listed-hash");
  EXPECT_TRUE(local.isLocal);
  EXPECT_EQ(local.listedPath, "here.txt");
  const FileInstance& other = rows[1].instances[1];
  EXPECT_TRUE(other.exists);
  EXPECT_EQ(other.absolutePath, "");  // only local-folder sources get one
  EXPECT_FALSE(other.isLocal);
  EXPECT_EQ(rows[0].instances[0].absolutePath, "");  // vanished since the listing
  // Source b lacks gone.txt, yet its instance is still present, marked absent, with its source
  // index.
  EXPECT_FALSE(rows[0].instances[1].exists);
  EXPECT_EQ(rows[0].instances[1].sourceIndex, 1u);
}

TEST_F(EngineTest, ExistenceCheckErrorEndsTheRun) {
  FileInfo unnameable = Listed("f");
  unnameable.fullPath = "/" + std::string(300, 'n') + "/f";  // the check fails, other than "not found"
  world_.byLocation["a"].files = {unnameable};
  world_.byLocation["b"].files = {Listed("f")};
  for (bool deep : {false, true}) {  // looked up at the merge, or beside the content check
    ComparisonOptions options = WithoutAlignment();
    options.deepComparison = deep;
    NWayComparisonEngine engine(world_.Maker());
    // Both runs must end with the filesystem_error rather than treat the file as missing.
    EXPECT_THROW(engine.RunNWayComparison({FakeLocation("a"), FakeLocation("b")}, options, nullptr, nullptr),
                 std::filesystem::filesystem_error)
        << deep;
  }
}

TEST_F(EngineTest, DeepComparisonKeepsTheLocalPathsOfFilesOnDisk) {
  struct Case {
    std::string name;
    bool onDisk;      // the listed full path exists
    bool copyServed;  // the provider serves a copy (of the listed file, or of a missing one)
    std::string status;
  };
  const std::vector<Case> cases = {
      {"hashed.txt", true, true, "Identical"},
      {"not-fetched.txt", true, false, "Identical"},  // never read: looked up instead
      {"vanished.txt", false, true, "Content check failed"},
  };
  // Each case is one path listed by both sources with size 5, the length of "same\n", and source b
  // always serves a copy holding that text. In the vanished case the served copy path was never
  // written, so the content check fails and the absolute path stays empty.
  for (const Case& c : cases) {
    std::string file = dir_ / c.name;
    if (c.onDisk) TestKit::WriteFile(file, "same\n");
    FileInfo listed = Listed(c.name, 5);
    listed.fullPath = file;
    world_.byLocation["a"].files.push_back(listed);
    if (c.copyServed) world_.byLocation["a"].copies[c.name] = file;
    std::string other = dir_ / ("other-" + c.name);
    TestKit::WriteFile(other, "same\n");
    world_.byLocation["b"].files.push_back(Listed(c.name, 5));
    world_.byLocation["b"].copies[c.name] = other;
  }
  ComparisonOptions deep = WithoutAlignment();
  deep.deepComparison = true;
  NWayComparisonEngine engine(world_.Maker());
  auto rows = engine.RunNWayComparison({FakeLocation("a"), FakeLocation("b")}, deep, nullptr, nullptr);
  ASSERT_EQ(rows.size(), cases.size());
  for (const Case& c : cases) {
    // Rows are looked up by path so the checks do not rest on row order.
    auto row = std::find_if(rows.begin(), rows.end(), [&](const ComparisonResult& r) { return r.relativePath == c.name; });
    ASSERT_NE(row, rows.end()) << c.name;
    EXPECT_EQ(row->status, c.status) << c.name;
    EXPECT_EQ(row->instances[0].absolutePath, c.onDisk ? (dir_ / c.name) : "") << c.name;
  }
}

TEST_F(EngineTest, DeepComparisonFetchesCopiesByListedPath) {
  std::string left = dir_ / "left.txt";
  std::string right = dir_ / "right.txt";
  TestKit::WriteFile(left, "abc\n");
  TestKit::WriteFile(right, "abd\n");
  // "abc\n" and "abd\n" are both 4 bytes, so sizes agree and only the content tells them apart;
  // each instance's hash is the SHA-256 of the copy its provider served.
  world_.byLocation["a"].files = {Listed("f.txt", 4)};
  world_.byLocation["a"].copies = {{"f.txt", left}};
  world_.byLocation["b"].files = {Listed("f.txt", 4)};
  world_.byLocation["b"].copies = {{"f.txt", right}};
  ComparisonOptions deep = WithoutAlignment();
  deep.deepComparison = true;
  NWayComparisonEngine engine(world_.Maker());
  auto rows = engine.RunNWayComparison({FakeLocation("a"), FakeLocation("b")}, deep, nullptr, nullptr);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].status, "Content differs (same size)");
  EXPECT_EQ(rows[0].instances[0].hash, Sha256Hex("abc\n"));
  EXPECT_EQ(rows[0].instances[1].hash, Sha256Hex("abd\n"));

  // With contentCheck off and deepComparison still on, no copy is read: equal sizes give Identical
  // and the hash stays empty.
  deep.contentCheck = false;
  NWayComparisonEngine shallow(world_.Maker());
  rows = shallow.RunNWayComparison({FakeLocation("a"), FakeLocation("b")}, deep, nullptr, nullptr);
  EXPECT_EQ(rows[0].status, "Identical");
  EXPECT_EQ(rows[0].instances[0].hash, "");
}

}  // namespace
}  // namespace Tarnwell
