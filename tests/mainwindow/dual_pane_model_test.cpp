// The dual-pane browser's rules: rows of a result, status classes, pane codes and marks, the
// pane entries read from the file system, the context menu, and where copies may go.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/file_operation_history.h"
#include "mainwindow/model/dual_pane_actions.h"
#include "mainwindow/model/dual_pane_rows.h"
#include "platform/file_time.h"
#include "support/log_capture.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using TestKit::ReadFile;
using TestKit::ScopedTempDir;
using TestKit::WriteFile;

// The text a pane shows as the type of a side that has no file.
const std::string kDash = "\xE2\x80\x94";

// An existing local instance with a fixed modified text. The listed path stays empty unless it is
// given.
FileInstance Instance(const std::string& path, int64_t size, const std::string& listed = {}) {
  FileInstance instance;
  instance.exists = true;
  instance.isLocal = true;
  instance.size = size;
  instance.absolutePath = path;
  instance.modified = "2026-01-02 03:04:05";
  instance.listedPath = listed;
  return instance;
}

// The status is computed after the instances are set, so it reflects them.
ComparisonResult Result(const std::string& path, std::vector<FileInstance> instances) {
  ComparisonResult result;
  result.relativePath = path;
  result.instances = std::move(instances);
  result.status = result.GetStatusText();
  return result;
}

// Builds a row directly from a status text and paths. This lets a test pair any status with any
// paths, which a real result could not produce.
DualPaneRow Row(const std::string& path, const std::string& status, const std::string& left, const std::string& right) {
  DualPaneRow row;
  row.relativePath = path;
  row.status = status;
  row.leftPath = left;
  row.rightPath = right;
  return row;
}

TEST(DualPaneRows, StatusTextsChooseClassCodesAndMarks) {
  struct Case {
    std::string status;
    bool left, right;  // which paths are set
    DualPaneStatusClass kind;
    int32_t leftCode, rightCode;
    std::string symbol;
    RgbColour colour;
  };
  const RgbColour green{76, 175, 80}, orange{255, 152, 0}, blue{33, 150, 243};
  // Classification depends only on the status text: a one-sided row with neither path still gets
  // its codes and marks. Identical gives codes 0 and 0, and Different gives 1 and 1. "Only in
  // Source 1", including the lowercase "only in Dir1", gives left 3 and right 2. Every other "Only
  // in" text gives left 2 and right 3. Any unrecognised status gives 3 and 3 with a "?" mark.
  const Case cases[] = {
      {"Identical", true, true, DualPaneStatusClass::Identical, 0, 0, "\xE2\x9C\x93", green},
      {"Different across sources", true, true, DualPaneStatusClass::Different, 1, 1, "\xE2\x9A\xA0", orange},
      {"Different sizes", true, true, DualPaneStatusClass::Different, 1, 1, "\xE2\x9A\xA0", orange},
      {"Only in Source 2", false, true, DualPaneStatusClass::OneSided, 2, 3, "\xE2\x86\x90", blue},
      {"Only in Source 1", true, false, DualPaneStatusClass::OneSided, 3, 2, "\xE2\x86\x92", blue},
      {"Only in Source 1", false, false, DualPaneStatusClass::OneSided, 3, 2, "\xE2\x86\x92", blue},
      {"only in Dir1", true, true, DualPaneStatusClass::OneSided, 3, 2, "\xE2\x86\x92", blue},
      {"Only in Source 3", false, false, DualPaneStatusClass::OneSided, 2, 3, "\xE2\x86\x90", blue},
      // Source 12 is not source 1.
      {"Only in Source 12", false, false, DualPaneStatusClass::OneSided, 2, 3, "\xE2\x86\x90", blue},
      {"Content differs (same size)", true, true, DualPaneStatusClass::Other, 3, 3, "?", blue},
      {"Minor differences (whitespace/line-endings only)", true, true, DualPaneStatusClass::Other, 3, 3, "?", blue},
      {"2/3 sources", true, false, DualPaneStatusClass::Other, 3, 3, "?", blue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status + (c.left ? " left" : "") + (c.right ? " right" : ""));
    const DualPaneRow row = Row("f", c.status, c.left ? "/l/f" : "", c.right ? "/r/f" : "");
    EXPECT_EQ(ClassifyDualPaneStatus(c.status), c.kind);
    EXPECT_EQ(PaneCodesOf(row).left, c.leftCode);
    EXPECT_EQ(PaneCodesOf(row).right, c.rightCode);
    EXPECT_EQ(StatusSymbol(c.status), c.symbol);
    EXPECT_EQ(StatusSymbolColour(c.status), c.colour);
    // Only Identical rows are hidden, and only when differences-only is on.
    EXPECT_EQ(HiddenByDifferencesOnly(row, true), c.kind == DualPaneStatusClass::Identical);
    EXPECT_FALSE(HiddenByDifferencesOnly(row, false));
  }
}

TEST(DualPaneRows, ARowTakesSourcesOneAndTwoAndLeavesAMissingSideEmpty) {
  // Instance 0 is a default FileInstance that does not exist. Instance 2 is never used, because a
  // row takes only the first two instances.
  ComparisonResult three = Result("a.txt", {FileInstance{}, Instance("/r/a.txt", 7), Instance("/t/a.txt", 9)});
  three.contentDifferent = true;
  const DualPaneRow row = DualPaneRowOf(three);
  EXPECT_EQ(row.relativePath, "a.txt");
  EXPECT_EQ(row.status, "2/3 sources");
  // The missing left side gives size 0 and empty path and time, not values from another instance.
  EXPECT_EQ(row.leftSize, 0u);
  EXPECT_EQ(row.leftPath, "");
  EXPECT_EQ(row.leftModified, "");
  EXPECT_EQ(row.rightSize, 7u);
  EXPECT_EQ(row.rightPath, "/r/a.txt");
  EXPECT_EQ(row.rightModified, "2026-01-02 03:04:05");
  EXPECT_TRUE(row.contentDifferent);

  const DualPaneRow single = DualPaneRowOf(Result("b", {Instance("/l/b", 3)}));
  EXPECT_EQ(single.leftPath, "/l/b");
  EXPECT_EQ(single.rightPath, "");
  // One row per result, with duplicates kept.
  EXPECT_EQ(DualPaneRowsOf({three, three}).size(), 2u);
}

TEST(DualPaneRows, EntriesReadTimeAndKindFromTheFileSystem) {
  ScopedTempDir dir;
  WriteFile(dir / "l/f.txt", "12345");
  fs::create_directories(dir / "l/sub");
  WriteFile(dir / "r/sub", "a file where the left has a folder");
  // The expected value is built from the same seconds count that utimensat writes below. This
  // shows the entry reads its time from the disk and not from the row's modified text.
  const int64_t when = FileTimeFromUnix(1700000000);
  struct timespec times[2] = {{1700000000, 0}, {1700000000, 0}};
  // times[0] is the access time and times[1] the modification time. A flags value of 0 follows
  // symlinks.
  ASSERT_EQ(utimensat(AT_FDCWD, (dir / "l/f.txt").c_str(), times, 0), 0);

  DualPaneRow onlyLeft = Row("f.txt", "Only in Source 1", dir / "l/f.txt", "");
  onlyLeft.leftSize = 5;
  onlyLeft.leftModified = "1999-01-01 00:00:00";  // not what the pane shows
  DualPaneEntries entries = EntriesOfRow(onlyLeft);
  EXPECT_EQ(entries.left.name, "f.txt");
  EXPECT_EQ(entries.left.modified, when);
  EXPECT_EQ(entries.left.type, "File");
  EXPECT_EQ(entries.left.size, 5u);
  // The side that has the file in a one-sided row is neutral. The other side is absent: its type
  // is the dash, its size is 0 and its path is empty, but it still carries the name.
  EXPECT_EQ(entries.left.status, kEntryNeutral);
  EXPECT_EQ(entries.left.fullPath, dir / "l/f.txt");
  EXPECT_EQ(entries.right.name, "f.txt");
  EXPECT_EQ(entries.right.modified, std::nullopt);
  EXPECT_EQ(entries.right.type, kDash);
  EXPECT_EQ(entries.right.size, 0u);
  EXPECT_EQ(entries.right.status, kEntryAbsent);
  EXPECT_EQ(entries.right.fullPath, "");

  // The left folder makes the row a folder on both sides.
  entries = EntriesOfRow(Row("sub", "Different sizes", dir / "l/sub", dir / "r/sub"));
  EXPECT_EQ(entries.left.type, "Folder");
  EXPECT_TRUE(entries.left.isDirectory);
  EXPECT_EQ(entries.right.type, "Folder");
  EXPECT_TRUE(entries.right.isDirectory);
  // The right path is a file on disk, yet its type follows the left folder. Its time is still read
  // from the disk.
  EXPECT_TRUE(entries.right.modified.has_value());

  // A path that is gone shows no time.
  entries = EntriesOfRow(Row("gone", "Identical", dir / "l/gone", dir / "r/gone"));
  EXPECT_EQ(entries.left.modified, std::nullopt);
  EXPECT_EQ(entries.left.type, "File");
  // A missing path shows no time and defaults to File, while its status still comes from the row's
  // status text.
  EXPECT_EQ(entries.left.status, kEntryIdentical);
}

TEST(DualPaneRows, StatusMarksStackFromTheTopForTheShownRows) {
  const std::vector<DualPaneRow> rows = {Row("a", "Identical", "", ""), Row("b", "Only in Source 1", "", "")};
  EXPECT_EQ(StatusMarksOf(rows, false),
            (std::vector<StatusMark>{{"\xE2\x9C\x93", {76, 175, 80}}, {"\xE2\x86\x92", {33, 150, 243}}}));
  // With differences only, the Identical row's mark is dropped and the remaining marks close up
  // from the top.
  EXPECT_EQ(StatusMarksOf(rows, true), (std::vector<StatusMark>{{"\xE2\x86\x92", {33, 150, 243}}}));
  // Header 20, lines of 14 with 8 above and below: marks begin at 28, 58, 88, ...
  EXPECT_EQ(StatusMarkTop(0, 20, 14), 28);
  EXPECT_EQ(StatusMarkTop(2, 20, 14), 88);
  // Mark tops are header + 8 + index × (line + 16): 28, 58, 88 for these numbers. A mark counts
  // only if its top is strictly above y, so 88 counts the two marks at 28 and 58, and 89 also
  // counts the mark at 88. The count is capped by the last argument, so 89 with a limit of 1 gives
  // 1. At 10 nothing is above yet.
  EXPECT_EQ(StatusMarksBeginningAbove(88, 20, 14, 1000), 2u);
  EXPECT_EQ(StatusMarksBeginningAbove(89, 20, 14, 1000), 3u);
  EXPECT_EQ(StatusMarksBeginningAbove(89, 20, 14, 1), 1u);
  EXPECT_EQ(StatusMarksBeginningAbove(10, 20, 14, 5), 0u);
}

TEST(DualPaneRows, TheLookupFindsARowByItsPath) {
  DualPaneRowLookup lookup;
  // Reset replaces the previous contents. Find returns the row's position in the list it was
  // given.
  lookup.Reset({Row("a", "", "", ""), Row("b/c", "", "", "")});
  EXPECT_EQ(lookup.Find("b/c"), 1u);
  EXPECT_EQ(lookup.Find("a"), 0u);
  EXPECT_EQ(lookup.Find("x"), std::nullopt);
  lookup.Reset({});
  EXPECT_EQ(lookup.Find("a"), std::nullopt);
}

class DualPaneCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(dir / "left/same.txt", "left same");
    WriteFile(dir / "right/same.txt", "right same");
    WriteFile(dir / "right/new/deep/only.txt", "only right");
    WriteFile(dir / "outside/sentinel.txt", "sentinel");
    sources = {SourceLocation(dir / "left"), SourceLocation(dir / "right")};
    // same.txt exists on both sides. only.txt exists only on the right, because the first instance
    // of its result is a default FileInstance. The outside folder is not a source; the refusal
    // test checks it stays untouched.
    rows = {Result("same.txt", {Instance(dir / "left/same.txt", 9, "same.txt"),
                                Instance(dir / "right/same.txt", 10, "same.txt")}),
            Result("new/deep/only.txt", {FileInstance{}, Instance(dir / "right/new/deep/only.txt", 10,
                                                                  "new/deep/only.txt")})};
    targets = MakeDualPaneCopyTargets(rows, sources);
  }

  ScopedTempDir dir;
  std::vector<SourceLocation> sources;
  std::vector<ComparisonResult> rows;
  DualPaneCopyTargets targets;
};

TEST_F(DualPaneCopyTest, DestinationsFollowTheSyncRule) {
  ASSERT_TRUE(targets.Accepts(DualPaneSide::Left));
  ASSERT_TRUE(targets.Accepts(DualPaneSide::Right));
  const DualPaneRow same = DualPaneRowOf(rows[0]);
  const DualPaneRow only = DualPaneRowOf(rows[1]);
  // A destination is the target side's folder joined with the relative path, whether or not a file
  // is already there.
  EXPECT_EQ(DualPaneCopyDestination(same, DualPaneSide::Right, targets), dir / "right/same.txt");
  EXPECT_EQ(DualPaneCopyDestination(same, DualPaneSide::Left, targets), dir / "left/same.txt");
  // The folders new/deep do not exist on the left yet, and the destination is still given.
  EXPECT_EQ(DualPaneCopyDestination(only, DualPaneSide::Left, targets), dir / "left/new/deep/only.txt");

  // Only local folders take copies.
  std::vector<SourceLocation> remote = sources;
  remote[0].type = FTP_SERVER;
  // Copy targets are accepted per side. An FTP source refuses copies, and its destination is
  // empty.
  DualPaneCopyTargets mixed = MakeDualPaneCopyTargets(rows, remote);
  EXPECT_FALSE(mixed.Accepts(DualPaneSide::Left));
  EXPECT_TRUE(mixed.Accepts(DualPaneSide::Right));
  EXPECT_EQ(DualPaneCopyDestination(only, DualPaneSide::Left, mixed), "");
  // With a single source there is no right side to copy to.
  EXPECT_FALSE(MakeDualPaneCopyTargets(rows, {sources[0]}).Accepts(DualPaneSide::Right));
}

TEST_F(DualPaneCopyTest, UnderSmartAlignmentANewFileGoesBesideItsSourcesOtherFiles) {
  // Source 1's files sit below "proj/", which alignment stripped from its listed paths.
  WriteFile(dir / "left/proj/same.txt", "left same");
  std::vector<ComparisonResult> aligned = {
      Result("same.txt", {Instance(dir / "left/proj/same.txt", 9, "proj/same.txt"),
                          Instance(dir / "right/same.txt", 10, "same.txt")}),
      rows[1]};
  DualPaneCopyTargets alignedTargets = MakeDualPaneCopyTargets(aligned, sources);
  // Source 1's listed path puts proj/ before the relative path, so the new file lands under
  // left/proj and not directly under left.
  EXPECT_EQ(DualPaneCopyDestination(DualPaneRowOf(aligned[1]), DualPaneSide::Left, alignedTargets),
            dir / "left/proj/new/deep/only.txt");
}

TEST_F(DualPaneCopyTest, CraftedPathsAndLinksOutOfTheFolderAreRefused) {
  fs::create_directory_symlink(dir / "outside", dir / "left/link");
  const std::string source = dir / "right/same.txt";
  // The cases are: a ".." climb out of the folder; a path through the symlink into outside; an
  // absolute path; "." and doubled-slash segments; an empty path; and an embedded NUL. The NUL
  // case needs the length-taking constructor, because a plain literal would stop at the NUL.
  const std::vector<DualPaneRow> crafted = {
      Row("../outside/sentinel.txt", "Only in Source 2", "", source),
      Row("link/sentinel.txt", "Only in Source 2", "", source),
      Row("/etc/passwd", "Only in Source 2", "", source),
      Row("a/./b.txt", "Only in Source 2", "", source),
      Row("a//b.txt", "Only in Source 2", "", source),
      Row("", "Only in Source 2", "", source),
      Row(std::string("a\0b", 3), "Only in Source 2", "", source),
      // An existing destination that names a file outside the folder.
      Row("same.txt", "Different sizes", dir / "outside/sentinel.txt", source),
  };
  for (const DualPaneRow& row : crafted) {
    SCOPED_TRACE(row.relativePath);
    const std::string destination = DualPaneCopyDestination(row, DualPaneSide::Left, targets);
    EXPECT_EQ(destination, "");
    // An empty destination makes the copy fail even when the replace question answers yes.
    EXPECT_EQ(CopyDualPaneFile(source, destination, [] { return true; }), DualPaneCopyOutcome::Failed);
  }
  EXPECT_EQ(ReadFile(dir / "outside/sentinel.txt"), "sentinel");
  // Nothing was written or added in outside: it still holds just the sentinel.
  EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(dir / "outside"), {}).size(), 1u);
}

TEST_F(DualPaneCopyTest, CopiesCreateFoldersAndAskBeforeReplacingWithABackup) {
  int asked = 0;
  // Makes a replace question that counts how often it is asked and always gives the same answer.
  auto answer = [&asked](bool yes) {
    return [&asked, yes] {
      ++asked;
      return yes;
    };
  };
  const DualPaneRow only = DualPaneRowOf(rows[1]);
  const std::string created = DualPaneCopyDestination(only, DualPaneSide::Left, targets);
  // A missing destination is copied without asking, and its missing folders are created.
  EXPECT_EQ(CopyDualPaneFile(only.rightPath, created, answer(false)), DualPaneCopyOutcome::Copied);
  EXPECT_EQ(asked, 0);  // nothing was there to replace
  EXPECT_EQ(ReadFile(dir / "left/new/deep/only.txt"), "only right");

  const DualPaneRow same = DualPaneRowOf(rows[0]);
  const std::string replaced = DualPaneCopyDestination(same, DualPaneSide::Right, targets);
  // A no leaves the existing file as it was.
  EXPECT_EQ(CopyDualPaneFile(same.leftPath, replaced, answer(false)), DualPaneCopyOutcome::Declined);
  EXPECT_EQ(ReadFile(dir / "right/same.txt"), "right same");
  EXPECT_EQ(CopyDualPaneFile(same.leftPath, replaced, answer(true)), DualPaneCopyOutcome::Copied);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(ReadFile(dir / "right/same.txt"), "left same");
  // The replace is recorded in the process-wide file operation history. Undo puts back the content
  // that the replace overwrote.
  ASSERT_TRUE(FileOperationHistory::Instance().CanUndo());
  EXPECT_EQ(FileOperationHistory::Instance().GetUndoDescription(), "File copy");
  EXPECT_EQ(FileOperationHistory::Instance().Undo(), 1);
  EXPECT_EQ(ReadFile(dir / "right/same.txt"), "right same");
}

TEST_F(DualPaneCopyTest, AFailedBackupSkipsTheCopy) {
  // A folder where the file would go cannot be backed up as a file.
  fs::create_directories(dir / "right/folder.txt/inner");
  WriteFile(dir / "left/folder.txt", "file");
  const DualPaneRow row = Row("folder.txt", "Different sizes", dir / "left/folder.txt", dir / "right/folder.txt");
  const std::string destination = DualPaneCopyDestination(row, DualPaneSide::Right, targets);
  ASSERT_EQ(destination, dir / "right/folder.txt");
  TestKit::LogCapture log;
  // The copy does not go ahead when the backup fails. The warning names the destination, and the
  // folder that is in the way is left as it was.
  EXPECT_EQ(CopyDualPaneFile(row.leftPath, destination, [] { return true; }), DualPaneCopyOutcome::Failed);
  EXPECT_TRUE(log.HasLine("WARNING", "FileOperationHistory: backup failed for " + destination)) << log.Text();
  EXPECT_TRUE(fs::is_directory(dir / "right/folder.txt/inner"));
}

TEST_F(DualPaneCopyTest, TheContextMenuOffersWhatTheRowAllows) {
  fs::create_directories(dir / "left/dir");
  fs::create_directories(dir / "right/dir");
  // Renders entries as their ids, with "(off)" after disabled ones and "| " before entries that
  // begin a new group.
  auto ids = [](const std::vector<DualPaneMenuEntry>& entries) {
    std::string text;
    for (const DualPaneMenuEntry& entry : entries) {
      text += (entry.separatorBefore ? "| " : "") + std::to_string(entry.id) + (entry.enabled ? "" : "(off)") + " ";
    }
    return text;
  };
  const std::string l = dir / "left/same.txt", r = dir / "right/same.txt";
  struct Case {
    DualPaneRow row;
    DualPaneSide side;
    std::string expected;
  };
  // By the labels checked below, the ids are Open, Open in File Manager, Diff, Copy to right and
  // Copy to left. Diff is offered only on the "Different sizes" file row, not for "Content
  // differs", Identical or a folder. The Open entries appear only when the clicked side has a
  // file. A one-sided row offers only the copy toward the side that lacks the file. On the right
  // side, the two copy entries swap places.
  const Case cases[] = {
      {Row("same.txt", "Different sizes", l, r), DualPaneSide::Left, "6199 6200 | 6201 | 6202 6203 "},
      {Row("same.txt", "Different sizes", l, r), DualPaneSide::Right, "6199 6200 | 6201 | 6203 6202 "},
      {Row("same.txt", "Content differs (same size)", l, r), DualPaneSide::Left, "6199 6200 | 6202 6203 "},
      {Row("same.txt", "Identical", l, r), DualPaneSide::Right, "6199 6200 | 6203 6202 "},
      {Row("only.txt", "Only in Source 2", "", r), DualPaneSide::Left, "| 6203 "},
      {Row("only.txt", "Only in Source 2", "", r), DualPaneSide::Right, "6199 6200 | 6203 "},
      {Row("only.txt", "Only in Source 1", l, ""), DualPaneSide::Right, "| 6202 "},
      {Row("dir", "Different sizes", dir / "left/dir", dir / "right/dir"), DualPaneSide::Left,
       "6199 6200 | 6202 6203 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row.status + " " + c.row.relativePath);
    EXPECT_EQ(ids(DualPaneMenuEntries(c.row, c.side, targets, true)), c.expected);
  }
  const std::vector<DualPaneMenuEntry> left = DualPaneMenuEntries(cases[0].row, DualPaneSide::Left, targets, true);
  std::vector<std::string> labels;
  for (const DualPaneMenuEntry& entry : left) labels.push_back(entry.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"Open", "Open in File Manager", "Diff this file\tCtrl+D",
                                               "Copy to right \xE2\x86\x92", "\xE2\x86\x90 Copy to left"}));
  // Without a diff callback the entry is there but off; a side that takes no copies is off too.
  std::vector<SourceLocation> remote = sources;
  // The right side becomes SFTP, so Copy to right is off. Passing false for the diff callback
  // keeps the Diff entry but turns it off.
  remote[1].type = SFTP_SERVER;
  EXPECT_EQ(ids(DualPaneMenuEntries(cases[0].row, DualPaneSide::Left, MakeDualPaneCopyTargets(rows, remote), false)),
            "6199 6200 | 6201(off) | 6202(off) 6203 ");
}

}  // namespace
}  // namespace Tarnwell
