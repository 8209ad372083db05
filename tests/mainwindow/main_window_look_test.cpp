// What the results view and the start of the main window take from their models: folder rows
// that tell what they hold, column titles that tell sources apart, the auto-saved sources, and
// a history that keeps a bounded number of runs.
#include <gtest/gtest.h>

#include <filesystem>

#include "dialogs/model/source_browsing.h"
#include "engine/comparison_history.h"
#include "engine/session_manager.h"
#include "mainwindow/model/auto_save_session.h"
#include "mainwindow/model/folder_summary.h"
#include "mainwindow/model/saved_sessions.h"
#include "mainwindow/model/result_columns.h"
#include "mainwindow/result_rows.h"
#include "support/private_user_folders.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using TestKit::Row;

// This is registered during static initialisation, so the environment is set up before any test in
// this binary runs; gtest owns the object and deletes it.
const auto* const kUserFolders = ::testing::AddGlobalTestEnvironment(new TestKit::PrivateUserFolders);

TEST(FolderSummaryTest, AFolderCountsEveryRowBelowItAndTakesTheStrongestClass) {
  // `Row` takes a path, one size for each source, and flags for different and minor; a size of -1
  // marks a file missing from that source.
  const std::vector<ComparisonResult> rows = {
      Row("src/a.txt", {1, 1}),                     // identical
      Row("src/deep/b.txt", {1, 2}, true),          // different
      Row("src/deep/c.txt", {1, -1}),               // missing
      Row("src/deep/d.txt", {1, 1}, false, true),   // minor
      Row("docs/e.txt", {1, 1}, false, true),       // minor
      Row("same/f.txt", {3, 3}),                    // identical
  };
  // The extra name `empty` becomes a folder with no rows below it, which summarises to an empty
  // text and the Identical class.
  const ResultTree tree = BuildResultTree(rows, false, {"empty"});
  const FolderSummaries summaries = SummariseFolders(tree);
  std::map<std::string, std::pair<std::string, RowClass>> byPath;
  for (const auto& [folder, summary] : summaries.byFolder)
    byPath[folder->path] = {FolderStatusText(summary.counts), summary.strongest};
  // `src` counts its rows through `src/deep` as well, and `a.txt` is not named: identical rows
  // appear in the text only where nothing stronger is present, as in `same`. Different outranks
  // Missing and Minor.
  EXPECT_EQ(byPath["src"], std::make_pair(std::string("1 differ, 1 missing, 1 minor"), RowClass::Different));
  EXPECT_EQ(byPath["src/deep"], std::make_pair(std::string("1 differ, 1 missing, 1 minor"), RowClass::Different));
  EXPECT_EQ(byPath["docs"], std::make_pair(std::string("1 minor"), RowClass::Minor));
  EXPECT_EQ(byPath["same"], std::make_pair(std::string("1 identical"), RowClass::Identical));
  EXPECT_EQ(byPath["empty"], std::make_pair(std::string(), RowClass::Identical));
}

TEST(ResultColumnsTest, SourcesOfTheSameNameAreToldApartByTheirNumbers) {
  // `/x/A` and `/y/A/` both end in `A`, the trailing slash being ignored, so they are numbered "A
  // 1" and "A 2" in source order; `B` is unique and keeps its plain name.
  std::vector<SourceLocation> sources = {SourceLocation("/x/A"), SourceLocation("/y/A/"), SourceLocation("/z/B")};
  std::vector<std::string> titles;
  for (const ResultColumn& column : ResultColumns(sources)) titles.push_back(column.title);
  // Four fixed columns come first, then a Size and Modified pair for each source, so column 5 is
  // the first Modified column.
  EXPECT_EQ(titles, (std::vector<std::string>{"Path", "Filename", "Status", "Actions", "Size (A 1)", "Modified (A 1)",
                                              "Size (A 2)", "Modified (A 2)", "Size (B)", "Modified (B)"}));
}

TEST(ResultColumnsTest, BesideMoreThanTwoSourcesTimesShowToTheMinute) {
  const std::vector<ComparisonResult> rows = {Row("x", {1, 1}, false, false, {"2026-02-03 04:05:06"}),
                                              Row("y", {1, 1, 1}, false, false, {"2026-02-03 04:05:06"})};
  const ResultTree tree = BuildResultTree(rows, true, {});
  // With two sources the time keeps its seconds; the row with three sources shows the same time
  // cut to the minute.
  EXPECT_EQ(ResultCellText(*tree.topLevel[0], 5), "2026-02-03 04:05:06");
  EXPECT_EQ(ResultCellText(*tree.topLevel[1], 5), "2026-02-03 04:05");
}

TEST(AutoSavedSourcesTest, TheSourcesOfAnAutoSaveComeBackWithTheirKinds) {
  SourceLocation archive("/data/old.zip");
  // The kind number must come back unchanged through the session.
  archive.type = 6;
  const SessionData session = AutoSaveSession({SourceLocation("/data/new"), archive}, true, false);
  const std::vector<SourceLocation> sources = SourcesOfSession(session);
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_EQ(sources[0].location, "/data/new");
  EXPECT_EQ(sources[0].type, 0);
  EXPECT_EQ(sources[1].location, "/data/old.zip");
  EXPECT_EQ(sources[1].type, 6);
  // There is one unknown kind name for two paths: both sources fall back to kind 0, including
  // `/b`, which has no entry at all.
  SessionData unknownKind;
  unknownKind.sourcePaths = {"/a", "/b"};
  unknownKind.sourceTypes = {"no such kind"};
  for (const SourceLocation& source : SourcesOfSession(unknownKind)) EXPECT_EQ(source.type, 0) << source.location;
}

TEST(ChooserStartFolderTest, AChooserOpensAtTheRowsFolderOrTheNearestOneAboveThatExists) {
  TestKit::ScopedTempDir dir;
  fs::create_directories(dir / "a/sub");
  TestKit::WriteFile(dir / "a/file.zip", "z");
  // An existing folder is returned as given, trailing slash included; a missing path or a file
  // walks up to the nearest existing folder; empty and relative paths that resolve to nothing give
  // an empty string.
  const std::pair<std::string, std::string> cases[] = {
      {dir / "a/sub", dir / "a/sub"},
      {dir / "a/sub/", dir / "a/sub/"},
      {dir / "a/gone/deeper", dir / "a"},
      {dir / "a/file.zip", dir / "a"},
      {"", ""},
      {"relative/nowhere", ""},
  };
  for (const auto& [rowPath, expected] : cases) EXPECT_EQ(ChooserStartFolder(rowPath), expected) << rowPath;
}

TEST(PathSuitsKindTest, APathOutlivesAKindChangeOnlyWhereItStillMeansSomething) {
  TestKit::ScopedTempDir dir;
  fs::create_directories(dir / "folder");
  TestKit::WriteFile(dir / "old.zip", "z");
  // Each case gives the path left in a row, the kind chosen afterwards, and whether the path
  // should be kept.
  const struct {
    std::string path;
    SourceKind kind;
    bool suits;
  } cases[] = {
      {dir / "folder", SourceKind::Local, true},
      {dir / "folder", SourceKind::Git, true},
      {dir / "folder", SourceKind::ArchiveFile, false},
      {dir / "old.zip", SourceKind::ArchiveFile, true},
      {dir / "old.zip", SourceKind::Local, false},
      {dir / "missing", SourceKind::Local, false},
      {dir / "folder", SourceKind::GitHub, false},
      {"https://github.com/owner/repo", SourceKind::GitHub, true},
      {"https://github.com/owner/repo", SourceKind::WebDav, true},
      {"https://example.org/", SourceKind::GitHub, false},
      {"svn://host/repo", SourceKind::Svn, true},
      {"https://bob:pw@host/dav/", SourceKind::Svn, false},  // no login follows the row
      {"https://host/a@b", SourceKind::WebDav, true},
      {"s3://bucket", SourceKind::S3Bucket, true},
      {"s3://", SourceKind::S3Bucket, false},
      {"https://example.org/", SourceKind::Dropbox, false},
      {"", SourceKind::Local, false},
  };
  for (const auto& c : cases) EXPECT_EQ(PathSuitsKind(c.path, c.kind), c.suits) << c.path << " " << int(c.kind);
}

// The database file and its journal.
uintmax_t HistoryBytes(const std::string& path) {
  // A file that does not exist counts as zero bytes, so the total is correct before the journal
  // has been created.
  uintmax_t bytes = 0;
  for (const std::string& file : {path, path + "-wal"})
    if (fs::exists(file)) bytes += fs::file_size(file);
  return bytes;
}

// Records one run of 300 differing files in two sources; its id.
int64_t RecordRun(ComparisonHistory& history) {
  std::vector<ComparisonResult> rows;
  // There are 300 differing rows per run, enough that each run takes a noticeable share of the
  // database pages.
  for (int i = 0; i < 300; ++i) rows.push_back(Row("folder/file" + std::to_string(i) + ".txt", {100, 200}, true));
  return history.RecordComparison({SourceLocation("/a"), SourceLocation("/b")}, rows);
}

TEST(HistoryPruningTest, SixtyRunsLeaveTheNewestFiftyAndTheFileShrinks) {
  TestKit::ScopedTempDir dir;
  const std::string path = dir / "history.db";
  ComparisonHistory history;
  ASSERT_TRUE(history.Open(path));
  std::vector<int64_t> ids;
  for (int run = 0; run < 60; ++run) ids.push_back(RecordRun(history));
  const uintmax_t before = HistoryBytes(path);

  // With no setting the cap is 50, so 60 runs lose their 10 oldest.
  EXPECT_EQ(history.PruneOldestRuns(ComparisonHistory::MaxRunsSetting()), 10);
  const std::vector<StoredSession> kept = history.WithDatabase([](ResultDatabase& db) { return db.ListSessions(); });
  ASSERT_EQ(kept.size(), 50u);
  // `ListSessions` lists the newest first: the front is the last run recorded, and the back is the
  // eleventh, `ids[10]`.
  EXPECT_EQ(kept.front().id, ids.back());
  EXPECT_EQ(kept.back().id, ids[10]);  // the ten oldest went
  std::vector<SourceLocation> loadedSources;
  std::vector<ComparisonResult> loadedRows;
  // Loading a pruned run still succeeds, but it yields no rows, which shows that its results went
  // with it.
  EXPECT_TRUE(history.WithDatabase([&](ResultDatabase& db) { return db.LoadSessionResults(ids[0], loadedSources, loadedRows); }));
  EXPECT_TRUE(loadedRows.empty());  // with its rows
  // Dropping a sixth of the runs here must shrink the file by more than a tenth, unlike the
  // one-at-a-time pruning tested next.
  EXPECT_LT(HistoryBytes(path), before - before / 10);

  EXPECT_EQ(history.PruneOldestRuns(50), 0);  // nothing more to remove
}

TEST(HistoryPruningTest, DroppingTheOldestOfFiftyOneRunsDoesNotRewriteTheFile) {
  // Each run past the cap frees one run's pages, which the next run takes again: rewriting the
  // whole file for them would cost seconds after every run of a large history.
  TestKit::ScopedTempDir dir;
  const std::string path = dir / "history.db";
  ComparisonHistory history;
  ASSERT_TRUE(history.Open(path));
  for (int run = 0; run < 50; ++run) RecordRun(history);
  auto freePages = [&] {
    // `freelist_count` is read through the sqlite3 shell, so the number of free pages comes from
    // the file itself rather than from the class under test.
    return std::stoll(TestKit::RunShell("sqlite3 " + TestKit::ShellQuote(path) + " 'PRAGMA freelist_count'").out);
  };
  uintmax_t steady = 0;
  for (int run = 0; run < 4; ++run) {
    RecordRun(history);
    EXPECT_EQ(history.PruneOldestRuns(50), 1);
    EXPECT_GT(freePages(), 0) << run;  // kept for the next run, not vacuumed away
    // The baseline is taken at the second pruning, once freed pages have already been reused once;
    // later runs must stay within 5% of it.
    if (run == 1) steady = HistoryBytes(path);
    if (run > 1) EXPECT_LE(HistoryBytes(path), steady + steady / 20) << run;  // the next runs reuse them
  }
  EXPECT_EQ(history.WithDatabase([](ResultDatabase& db) { return db.ListSessions(); }).size(), 50u);
}

TEST(HistoryPruningTest, TheSettingBoundsTheHistoryAndNonsenseFallsBackToFifty) {
  {
    // A positive number is taken as it stands.
    TestKit::ScopedSetting setting("History/MaxRuns", "3");
    EXPECT_EQ(ComparisonHistory::MaxRunsSetting(), 3);
  }
  // Zero, a negative number and text that is not a number all fall back to 50.
  for (const char* value : {"0", "-4", "many"}) {
    TestKit::ScopedSetting setting("History/MaxRuns", value);
    EXPECT_EQ(ComparisonHistory::MaxRunsSetting(), 50) << value;
  }
  // Once the scoped setting is gone, the default of 50 applies again.
  EXPECT_EQ(ComparisonHistory::MaxRunsSetting(), 50);
}

}  // namespace
}  // namespace Tarnwell
