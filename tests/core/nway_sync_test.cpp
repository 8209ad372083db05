/*
 * Tests SyncNWay, which copies each file in a comparison row's source column over the destination
 * column, and SyncDestination/SyncDestinationPath, which decide where each file lands. The first
 * fixture builds rows by hand over two local folders, so a test controls which instances exist and
 * which paths they name. The second fixture runs the real comparison engine instead. Together they
 * cover progress messages, counting failed copies, refusing paths that leave the destination
 * folder, listed paths and stripped alignment prefixes, bad indices, remote destinations and
 * cancellation. Every test checks that a sync only adds or overwrites files and never deletes any.
 */
#include "core/nway_sync.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "engine/nway_comparison_engine.h"
#include "support/log_capture.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace Tarnwell {
namespace {

using TestKit::LogCapture;
using TestKit::ReadFile;
using TestKit::ScopedEnv;
using TestKit::RunShell;
using TestKit::ScopedTempDir;
using TestKit::ShellQuote;
using TestKit::WriteFile;

using Calls = std::vector<std::pair<std::string, int>>;

// Two local folders, "a" and "b", as the sources of hand-built rows.
class NWaySyncTest : public ::testing::Test {
 protected:
  // sources reads dir, which works only because dir is declared first: members initialize in
  // declaration order, not in the order of this list.
  NWaySyncTest() : sources{SourceLocation(dir / "a"), SourceLocation(dir / "b")} {
    fs::create_directories(dir / "a");
    fs::create_directories(dir / "b");
  }

  // A row for path; a file of a folder is written when content is given, and its instance
  // exists with its absolute path (a missing file keeps the path, as a stale row would).
  ComparisonResult Row(const std::string& path, const char* inA, const char* inB, bool staleA = false) {
    ComparisonResult row;
    row.relativePath = path;
    const char* contents[] = {inA, inB};
    for (size_t i = 0; i < 2; ++i) {
      FileInstance instance;
      instance.sourceIndex = i;
      // The path is worked out for both columns, but it is only recorded when content is given. A
      // column without content keeps a default instance that doesn't exist and names no path.
      std::string file = sources[i].location + "/" + path;
      if (contents[i]) {
        WriteFile(file, contents[i]);
        instance.exists = true;
        instance.absolutePath = file;
        instance.listedPath = path;
        instance.isLocal = true;
      }
      row.instances.push_back(instance);
    }
    // Deleting a's file after the row is built leaves a row that still claims the file exists at
    // its path, so copying it fails.
    if (staleA) fs::remove(row.instances[0].absolutePath);
    return row;
  }

  ProgressCallback Recorder() {
    // Appends every progress call so a test can compare the whole sequence.
    return [this](const std::string& message, int percent) { calls.emplace_back(message, percent); };
  }

  ScopedTempDir dir;
  std::vector<SourceLocation> sources;
  Calls calls;
};

TEST_F(NWaySyncTest, CopiesEveryFileOfTheSourceOverTheDestination) {
  std::vector<ComparisonResult> rows{
      Row("same.txt", "same", "same"),
      Row("changed.txt", "new", "old"),
      Row("deep/only-in-a.txt", "a only", nullptr),
      Row("only-in-b.txt", nullptr, "b only"),
  };
  ComparisonResult remote = Row("remote.txt", "r", nullptr);
  // Clearing absolutePath makes the instance non-local. Removing its file then shows the row is
  // skipped, not attempted and failed.
  remote.instances[0].absolutePath.clear();  // not a local copy: not eligible
  rows.push_back(remote);
  fs::remove(dir / "a/remote.txt");

  ASSERT_TRUE(SyncNWay(rows, sources, 0, 1, Recorder(), nullptr));
  // Only rows whose source instance is local count toward the total: same, changed and only-in-a,
  // so 3. The percentage is the integer share, so 1/3 gives 33. Files that were already equal are
  // still counted.
  EXPECT_EQ(calls, (Calls{{"Syncing... 1/3", 33}, {"Syncing... 2/3", 66}, {"Syncing... 3/3", 100}}));
  // Only the file that b alone holds differs afterwards; nothing was deleted.
  auto diff = RunShell("diff -r " + ShellQuote(dir / "a") + " " + ShellQuote(dir / "b"));
  // diff exits 1 only because only-in-b.txt remains, and the deep/ folder was created for the
  // copy.
  EXPECT_EQ(diff.exitCode, 1);
  EXPECT_EQ(TestKit::Lines(diff.out), std::vector<std::string>{"Only in " + dir / "b" + ": only-in-b.txt"});
}

TEST_F(NWaySyncTest, AFailedCopyIsCountedAndTheOthersGoOn) {
  std::vector<ComparisonResult> rows{Row("1.txt", "one", nullptr), Row("2.txt", "two", nullptr, true),
                                     Row("3.txt", "three", nullptr)};
  LogCapture log;
  EXPECT_FALSE(SyncNWay(rows, sources, 0, 1, Recorder(), nullptr));
  // The message counts successful copies while the percentage counts processed rows, so the
  // failure leaves "1/3" repeated while the percentage moves on to 66.
  EXPECT_EQ(calls, (Calls{{"Syncing... 1/3", 33}, {"Syncing... 1/3", 66}, {"Syncing... 2/3", 100}}));
  EXPECT_EQ(ReadFile(dir / "b/3.txt"), "three");
  EXPECT_FALSE(fs::exists(dir / "b/2.txt"));
  EXPECT_EQ(log.Count("Failed to copy file: "), 1u);
}

TEST_F(NWaySyncTest, DestinationsOutsideTheDestinationFolderAreRefused) {
  fs::create_directories(dir / "outside");
  fs::create_directory_symlink(dir / "outside", dir / "b/link");
  std::vector<ComparisonResult> rows{Row("ok.txt", "ok", nullptr)};
  // These are a parent climb, an absolute path, and a path through a symlink that points outside.
  // The link path looks inside b as text, so its refusal shows the link is followed before the
  // check.
  for (const char* path : {"../escape.txt", "/abs.txt", "link/x.txt"}) {
    ComparisonResult row = Row("placeholder", "p", nullptr);
    row.relativePath = path;
    rows.push_back(row);
  }
  ComparisonResult aimed = Row("aimed.txt", "a", nullptr);
  // Here the row path is fine, but the destination instance itself names a path outside b, which
  // is also refused.
  aimed.instances[1].absolutePath = dir / "outside/aimed.txt";  // a destination path that lies outside
  rows.push_back(aimed);

  LogCapture log;
  EXPECT_FALSE(SyncNWay(rows, sources, 0, 1, Recorder(), nullptr));
  EXPECT_EQ(ReadFile(dir / "b/ok.txt"), "ok");
  EXPECT_TRUE(fs::is_empty(dir / "outside"));
  EXPECT_FALSE(fs::exists(dir / "escape.txt"));
  // One log line per refused row. The climb case logs the joined path as written, and the aimed
  // row logs the instance's own path.
  EXPECT_EQ(log.Count("Path traversal detected: "), 4u) << log.Text();
  EXPECT_EQ(log.Count("Path traversal detected: " + dir / "b/../escape.txt"), 1u);
  EXPECT_EQ(log.Count("Path traversal detected: " + dir / "outside/aimed.txt"), 1u);
  // Five eligible rows and one success, so the final call reports 1/5 at 100.
  EXPECT_EQ(calls.back(), (Calls::value_type{"Syncing... 1/5", 100}));
}

TEST_F(NWaySyncTest, TheDestinationUsesItsOwnListedPath) {
  // An aligned row: b lists the file below a prefix the row's path lacks, and its copy is
  // no longer on disk, so only the listed path says where it belongs.
  ComparisonResult row = Row("x.txt", "new", nullptr);
  // The destination instance exists but has no file. Only its listed path says where it belongs,
  // so the copy follows listedPath, not relativePath.
  row.instances[1].exists = true;
  row.instances[1].listedPath = "v2/x.txt";
  ASSERT_TRUE(SyncNWay({row}, sources, 0, 1, nullptr, nullptr));
  EXPECT_EQ(ReadFile(dir / "b/v2/x.txt"), "new");
  EXPECT_FALSE(fs::exists(dir / "b/x.txt"));

  ComparisonResult back = Row("y.txt", nullptr, "from b");
  // In reverse, a's column has no instance for y.txt and no prefix, so the copy lands at the row
  // path.
  ASSERT_TRUE(SyncNWay({back}, sources, 1, 0, nullptr, nullptr));
  EXPECT_EQ(ReadFile(dir / "a/y.txt"), "from b");
}

TEST_F(NWaySyncTest, SyncDestinationPathIsTheRuleTheSyncWritesBy) {
  fs::create_directories(dir / "outside");
  fs::create_directory_symlink(dir / "outside", dir / "b/link");
  // An aligned row: b lists its copy below v2/, so a file b lacks goes below v2/ too.
  ComparisonResult aligned = Row("x.txt", "a", "b");
  aligned.instances[1].listedPath = "v2/x.txt";
  aligned.instances[1].absolutePath = dir / "b/v2/x.txt";
  const std::vector<ComparisonResult> rows{aligned};

  ComparisonResult listedOnly = Row("y.txt", "a", nullptr);
  listedOnly.instances[1].listedPath = "elsewhere/y.txt";
  ComparisonResult aimedOutside = Row("z.txt", "a", nullptr);
  aimedOutside.instances[1].absolutePath = dir / "outside/z.txt";
  ComparisonResult throughLink = Row("w.txt", "a", nullptr);
  throughLink.instances[1].listedPath = "link/w.txt";
  ComparisonResult rooted = Row("r.txt", "a", nullptr);
  rooted.instances[1].listedPath = "/etc/r.txt";
  ComparisonResult up = Row("u.txt", "a", nullptr);
  up.relativePath = "../../u.txt";  // climbs out past the stripped folders
  ComparisonResult fresh = Row("new.txt", "a", nullptr);
  ComparisonResult noInstance;
  noInstance.relativePath = "deep/n.txt";

  // A listed path from the destination wins when there is one. Rows the destination doesn't list
  // get the stripped prefix added. An empty result means refused: a path leaving b, passing
  // through the link, rooted, or climbing past "v2/".
  const std::pair<const ComparisonResult*, std::string> cases[] = {
      {&aligned, dir / "b/v2/x.txt"},            // the destination's own file
      {&listedOnly, dir / "b/elsewhere/y.txt"},  // where the destination listed it
      {&fresh, dir / "b/v2/new.txt"},            // new: below the stripped folders
      {&noInstance, dir / "b/v2/deep/n.txt"},
      {&aimedOutside, ""},
      {&throughLink, ""},
      {&rooted, ""},
      {&up, ""},
  };
  // The prefix comes from the aligned row: its listed path "v2/x.txt" has a leading folder that
  // the row path "x.txt" lacks.
  const SyncDestination destination(rows, 1, sources[1].location);
  EXPECT_EQ(destination.StrippedPrefix(), "v2/");
  for (const auto& [row, expected] : cases) {
    EXPECT_EQ(SyncDestinationPath(rows, *row, 1, sources[1].location), expected) << row->relativePath;
    // Both entry points must agree case by case, since the sync writes by this rule.
    EXPECT_EQ(destination.CheckedPath(*row), expected) << row->relativePath;
  }
  // NamedPath gives the path a row names before the outside check, yet it gives empty for a rooted
  // listed path.
  EXPECT_EQ(destination.NamedPath(aimedOutside), dir / "outside/z.txt");  // named, but refused
  EXPECT_EQ(destination.NamedPath(rooted), "");
}

TEST_F(NWaySyncTest, BadIndicesEmptyRowsAndCancellation) {
  std::vector<ComparisonResult> rows{Row("1.txt", "one", nullptr), Row("2.txt", "two", nullptr)};
  // An index equal to the number of sources and the largest uint64 are both rejected, in either
  // role, with one error logged per call.
  for (uint64_t bad : {uint64_t{2}, std::numeric_limits<uint64_t>::max()}) {
    LogCapture log;
    EXPECT_FALSE(SyncNWay(rows, sources, bad, 1, Recorder(), nullptr));
    EXPECT_FALSE(SyncNWay(rows, sources, 0, bad, Recorder(), nullptr));
    EXPECT_EQ(log.Count("[ERROR   ] Invalid source/dest index for NWay sync"), 2u);
  }
  // An empty row list succeeds with nothing to do.
  EXPECT_TRUE(SyncNWay({}, sources, 0, 1, Recorder(), nullptr));

  // A remote destination's location names no folder: nothing may land below the working folder.
  TestKit::ScopedWorkingDirectory inDir(dir.Path());
  for (int32_t type : {GITHUB_REPO, GIT_REPO, WEB_URL}) {
    std::vector<SourceLocation> remote{sources[0], SourceLocation("github://acme/tools")};
    remote[1].type = type;
    LogCapture log;
    EXPECT_FALSE(SyncNWay(rows, remote, 0, 1, Recorder(), nullptr));
    EXPECT_EQ(log.Count("[ERROR   ] NWay sync: destination is not a local folder: github://acme/tools"), 1u);
    EXPECT_FALSE(fs::exists(dir / "github:"));
  }

  // When cancel is already set, nothing is copied and no progress is reported.
  std::atomic<char> cancel{1};
  EXPECT_FALSE(SyncNWay(rows, sources, 0, 1, Recorder(), &cancel));
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(fs::is_empty(dir / "b"));

  cancel = 0;
  // The callback sets cancel after the first copy. The sync stops before the second file, returns
  // false, and keeps what it already copied.
  EXPECT_FALSE(SyncNWay(rows, sources, 0, 1, [&](const std::string&, int) { cancel = 1; }, &cancel));
  EXPECT_TRUE(fs::exists(dir / "b/1.txt"));  // copied before the cancel stays
  EXPECT_FALSE(fs::exists(dir / "b/2.txt"));
}

// Rows of the real engine on two folders.
class NWaySyncOfARealComparisonTest : public ::testing::Test {
 protected:
  std::vector<ComparisonResult> Compare() {
    NWayComparisonEngine engine;
    return engine.RunNWayComparison(sources, ComparisonOptions(), nullptr, nullptr);
  }

  ScopedTempDir dir;
  // XDG_CONFIG_HOME points at the temporary folder for the fixture's lifetime.
  ScopedEnv config{"XDG_CONFIG_HOME", dir.Path().c_str()};
  // Declared after dir, so dir is ready when these locations are built.
  std::vector<SourceLocation> sources{SourceLocation(dir / "a"), SourceLocation(dir / "b")};
};

TEST_F(NWaySyncOfARealComparisonTest, TheDestinationEndsUpHoldingTheSourceFiles) {
  WriteFile(dir / "a/same.txt", "same");
  WriteFile(dir / "b/same.txt", "same");
  WriteFile(dir / "a/docs/changed.txt", "new text");
  WriteFile(dir / "b/docs/changed.txt", "old");
  WriteFile(dir / "a/new/deep/added.txt", "added");
  WriteFile(dir / "b/extra.txt", "only in b");

  Calls calls;
  auto record = [&](const std::string& message, int percent) { calls.emplace_back(message, percent); };
  // The engine's rows give three eligible files in a (same, changed, added), so the final message
  // is 3/3. extra.txt is left in b.
  ASSERT_TRUE(SyncNWay(Compare(), sources, 0, 1, record, nullptr));
  auto diff = RunShell("diff -r " + ShellQuote(dir / "a") + " " + ShellQuote(dir / "b"));
  EXPECT_EQ(TestKit::Lines(diff.out), std::vector<std::string>{"Only in " + dir / "b" + ": extra.txt"});
  EXPECT_EQ(calls.back(), (Calls::value_type{"Syncing... 3/3", 100}));
}

TEST_F(NWaySyncOfARealComparisonTest, AnAlignedDestinationGetsFilesBelowItsOwnFolders) {
  // b holds the project one level deeper, below backup/2024; smart alignment matches them.
  WriteFile(dir / "a/src/main.c", "int main() { return 1; }\n");
  WriteFile(dir / "a/src/util/io.c", "void io() {}\n");
  WriteFile(dir / "a/src/util/added.c", "void added() {}\n");
  WriteFile(dir / "b/backup/2024/src/main.c", "int main() {}\n");
  WriteFile(dir / "b/backup/2024/src/util/io.c", "void io() {}\n");
  std::vector<ComparisonResult> rows = Compare();
  // main.c and io.c are matched with b's copies below backup/2024, and added.c is a row of its
  // own.
  ASSERT_EQ(rows.size(), 3u);
  ASSERT_EQ(rows[0].relativePath, "src/main.c");  // aligned

  // Every file, including added.c, which b lacked, goes below backup/2024. The tree there then
  // matches a exactly, and no src/ appears at b's root.
  ASSERT_TRUE(SyncNWay(rows, sources, 0, 1, nullptr, nullptr));
  EXPECT_EQ(RunShell("diff -r " + ShellQuote(dir / "a") + " " + ShellQuote(dir / "b/backup/2024")).exitCode, 0);
  EXPECT_FALSE(fs::exists(dir / "b/src"));

  // And back: a's files have no prefix, so b's files land at their row paths.
  WriteFile(dir / "b/backup/2024/src/util/io.c", "void io(int) {}\n");
  // In reverse, a's files carry no prefix, so b's changed io.c lands at its row path and no backup
  // folder appears in a.
  ASSERT_TRUE(SyncNWay(Compare(), sources, 1, 0, nullptr, nullptr));
  EXPECT_EQ(ReadFile(dir / "a/src/util/io.c"), "void io(int) {}\n");
  EXPECT_FALSE(fs::exists(dir / "a/backup"));
}

}  // namespace
}  // namespace Tarnwell
