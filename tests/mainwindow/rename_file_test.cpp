// Renaming a row's file across the local sources, selecting rows by kind and the undo and
// file-manager texts, without a window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "mainwindow/model/rename_file.h"
#include "mainwindow/model/result_selection.h"
#include "mainwindow/model/undo_texts.h"
#include "mainwindow/result_rows.h"
#include "platform/file_copy.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ReadFile;
using TestKit::WriteFile;

TEST(RenameNoReplaceTest, RenamesButNeverReplacesAnExistingName) {
  TestKit::ScopedTempDir dir;
  WriteFile(dir / "a.txt", "a");
  WriteFile(dir / "b.txt", "b");
  std::string error;
  // The target exists, so the rename is refused. The error text comes from the system's message
  // for an existing file, and both files keep their contents.
  EXPECT_FALSE(RenameNoReplace(dir / "a.txt", dir / "b.txt", &error));
  EXPECT_NE(error.find("File exists"), std::string::npos) << error;
  EXPECT_EQ(ReadFile(dir / "a.txt"), "a");
  EXPECT_EQ(ReadFile(dir / "b.txt"), "b");
  EXPECT_TRUE(RenameNoReplace(dir / "a.txt", dir / "c.txt", &error));
  EXPECT_FALSE(std::filesystem::exists(dir / "a.txt"));
  EXPECT_EQ(ReadFile(dir / "c.txt"), "a");
  // A missing source file is refused too. The error pointer may be left out.
  EXPECT_FALSE(RenameNoReplace(dir / "gone.txt", dir / "d.txt"));
}

TEST(RenameFileTest, TypedNamesAreTrimmedAndCheckedForSeparators) {
  struct Case {
    std::string typed;
    NewNameVerdict verdict;
    std::string name;
  };
  // Names are trimmed of spaces and tabs before comparing. A name equal to the old one, or a blank
  // one, is Unchanged. Blank input yields an empty name. '/', '\\' and ':' make a name Invalid.
  // Letter case counts as a different name.
  const Case cases[] = {
      {"  b.txt \t", NewNameVerdict::Rename, "b.txt"},
      {"A.txt", NewNameVerdict::Rename, "A.txt"},  // another letter case is another name
      {"a.txt", NewNameVerdict::Unchanged, "a.txt"},
      {" a.txt ", NewNameVerdict::Unchanged, "a.txt"},
      {"   ", NewNameVerdict::Unchanged, ""},
      {"", NewNameVerdict::Unchanged, ""},
      {"x/y.txt", NewNameVerdict::Invalid, "x/y.txt"},
      {"x\\y.txt", NewNameVerdict::Invalid, "x\\y.txt"},
      {"c:d.txt", NewNameVerdict::Invalid, "c:d.txt"},
      {"na*me?.txt", NewNameVerdict::Rename, "na*me?.txt"},  // left to the file system
  };
  for (const Case& c : cases) {
    const NewFileName checked = CheckNewFileName(c.typed, "a.txt");
    EXPECT_EQ(checked.verdict, c.verdict) << c.typed;
    EXPECT_EQ(checked.name, c.name) << c.typed;
  }
}

class RenameAcrossSourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"one", "two", "three"}) {
      SourceLocation source(dir / name);
      source.displayName = name;
      sources.push_back(source);
      // Each source holds docs/a.txt with text naming its source, so renamed files can be traced
      // to their origin.
      WriteFile(dir / name + "/docs/a.txt", std::string("a in ") + name);
    }
    row = TestKit::Row("docs/a.txt", {5, 5, 5}, true);
    for (size_t i = 0; i < 3; ++i) {
      // Paths are recorded as a scan would record them, from each source's location.
      row.instances[i].absolutePath = sources[i].location + "/docs/a.txt";
      row.instances[i].listedPath = "docs/a.txt";
    }
  }

  TestKit::ScopedTempDir dir;
  std::vector<SourceLocation> sources;
  ComparisonResult row;
};

TEST_F(RenameAcrossSourcesTest, OnlyLocalFilesThatExistAreTargets) {
  EXPECT_EQ(RenameTargets(row, sources), (std::vector<size_t>{0, 1, 2}));
  // A GIT_REPO source drops out, and so does an instance marked absent in the row.
  sources[1].type = GIT_REPO;
  row.instances[2].exists = false;
  EXPECT_EQ(RenameTargets(row, sources), (std::vector<size_t>{0}));
  // An empty recorded path also drops the instance.
  row.instances[0].absolutePath.clear();
  EXPECT_TRUE(RenameTargets(row, sources).empty());
  sources.resize(1);  // an instance without a source of the last run takes no part
  row.instances[0].absolutePath = "/x/docs/a.txt";
  // Instance 1 still exists but has no source in the shortened list, so only instance 0 is a
  // target. Its path "/x/docs/a.txt" is not on disk, so targets are judged from the row, not the
  // disk.
  EXPECT_EQ(RenameTargets(row, sources), (std::vector<size_t>{0}));
}

TEST_F(RenameAcrossSourcesTest, EverySourceRenamedMovesTheRowToTheNewName) {
  // Each target's file is renamed inside its own folder, keeping its subfolder, so docs/a.txt
  // becomes docs/b.txt.
  const RenameOutcome outcome = RenameInSources(row, sources, RenameTargets(row, sources), "b.txt");
  EXPECT_TRUE(outcome.failedSources.empty());
  for (const char* name : {"one", "two", "three"}) {
    EXPECT_EQ(ReadFile(dir / name + "/docs/b.txt"), std::string("a in ") + name);
    EXPECT_FALSE(std::filesystem::exists(dir / name + "/docs/a.txt"));
  }
  // With no failures, both the row path and each instance's paths move to the new name.
  ApplyRename(row, outcome);
  EXPECT_EQ(row.relativePath, "docs/b.txt");
  EXPECT_EQ(row.instances[1].absolutePath, dir / "two/docs/b.txt");
  EXPECT_EQ(row.instances[1].listedPath, "docs/b.txt");
  EXPECT_EQ(RenamedStatusText("b.txt"), "Renamed to: b.txt");
}

TEST_F(RenameAcrossSourcesTest, ANameTakenInOneSourceLeavesThatFileAndTheRowPathAlone) {
  WriteFile(dir / "two/docs/b.txt", "already here");
  // With an empty displayName, the failure is reported as "Source" plus the 1-based index, here
  // "Source 3".
  sources[2].displayName.clear();
  WriteFile(dir / "three/docs/b.txt", "here too");
  const RenameOutcome outcome = RenameInSources(row, sources, RenameTargets(row, sources), "b.txt");
  // The failures are listed in source order. Source one, which had no clash, is still renamed.
  EXPECT_EQ(outcome.failedSources, (std::vector<std::string>{"two", "Source 3"}));
  EXPECT_EQ(ReadFile(dir / "two/docs/b.txt"), "already here");
  EXPECT_EQ(ReadFile(dir / "two/docs/a.txt"), "a in two");
  EXPECT_EQ(ReadFile(dir / "one/docs/b.txt"), "a in one");
  const BoxText box = RenameFailedBox(outcome);
  EXPECT_EQ(box.caption, "Rename Error");
  // Each failed source is on its own indented line, and each line ends with a newline.
  EXPECT_EQ(box.message, "Rename failed in:\n  two\n  Source 3\n");

  ApplyRename(row, outcome);
  // Renamed instances take the new paths, but the row path stays old while any source keeps the
  // old name.
  EXPECT_EQ(row.relativePath, "docs/a.txt");  // some source still holds the old name
  EXPECT_EQ(row.instances[0].absolutePath, dir / "one/docs/b.txt");
  EXPECT_EQ(row.instances[1].absolutePath, dir / "two/docs/a.txt");
}

TEST(ResultSelectionTest, KindsIgnoreSizes) {
  struct Case {
    ComparisonResult row;
    std::vector<bool> kinds;  // Different, Identical, OnlyInOne, Minor
  };
  const Case cases[] = {
      {TestKit::Row("diff", {1, 2}, true), {true, false, false, false}},
      {TestKit::Row("sizes only", {1, 2}, false), {false, true, false, false}},
      {TestKit::Row("minor", {1, 2}, true, true), {false, false, false, true}},
      {TestKit::Row("same", {3, 3, 3}), {false, true, false, false}},
      {TestKit::Row("two of three", {3, 3, -1}), {false, false, false, false}},
      {TestKit::Row("alone", {-1, 3, -1}), {false, false, true, false}},
      {TestKit::Row("alone of two", {3, -1}), {false, false, true, false}},
  };
  for (const Case& c : cases) {
    std::vector<bool> kinds;
    for (ResultKind kind : {ResultKind::Different, ResultKind::Identical, ResultKind::OnlyInOne, ResultKind::Minor})
      kinds.push_back(IsOfKind(c.row, kind));
    EXPECT_EQ(kinds, c.kinds) << c.row.relativePath;
  }
  EXPECT_EQ(SelectionStatusText(0), "0 item(s) selected.");
  EXPECT_EQ(SelectionStatusText(12), "12 item(s) selected.");
}

TEST(UndoTextsTest, MenuQuestionAndReport) {
  EXPECT_EQ(UndoMenuText(false, ""), "&Undo\tCtrl+Z");
  // With a description, the text quotes it in the menu. A tab separates the label from the
  // shortcut.
  EXPECT_EQ(UndoMenuText(true, "Sync a → b (3 ops)"), "&Undo \"Sync a → b (3 ops)\"\tCtrl+Z");
  EXPECT_EQ(UndoQuestionText("File copy"),
            "Undo \"File copy\"?\n\nThis will restore all files that were overwritten or deleted by that operation.");
  EXPECT_EQ(UndoDoneBox(4).message, "Undo complete. 4 file(s) restored.");
  EXPECT_EQ(UndoDoneBox(4).caption, "Undo");
  EXPECT_EQ(UndoDoneBox(4).icon, BoxIcon::Information);
  const std::vector<std::string> twelve{"/d/1", "/d/2", "/d/3", "/d/4", "/d/5", "/d/6",
                                        "/d/7", "/d/8", "/d/9", "/d/10", "/d/11", "/d/12"};
  // Twelve failures are reported, but only the first ten paths are listed, followed by an ellipsis
  // line. Any failure turns the icon into a warning, and the message names the folder holding the
  // earlier contents.
  const BoxText partial = UndoDoneBox(2, twelve, "/tmp/twl_undo_1");
  EXPECT_EQ(partial.message,
            "Undo complete. 2 file(s) restored.\n\n12 file(s) could not be restored:\n/d/1\n/d/2\n/d/3\n/d/4\n/d/5\n"
            "/d/6\n/d/7\n/d/8\n/d/9\n/d/10\n\u2026\n\nTheir earlier contents are kept in /tmp/twl_undo_1.");
  EXPECT_EQ(partial.icon, BoxIcon::Warning);

  const BoxText failed = ShellIntegrationResultBox(false, false);
  EXPECT_EQ(failed.caption, "Error");
  EXPECT_EQ(failed.message, "Operation failed. Check that your applications folder is writable.");
  EXPECT_EQ(failed.icon, BoxIcon::Error);
}

}  // namespace
}  // namespace Tarnwell
