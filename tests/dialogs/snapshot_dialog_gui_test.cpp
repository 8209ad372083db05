// The "Folder Snapshots" window over the real snapshot facility, its files in the test's own
// snapshots folder: taking, listing, choosing for a comparison and deleting.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listctrl.h>

#include <regex>
#include <string>
#include <vector>

#include "dialogs/labelled_control.h"
#include "dialogs/rule_dialog_controls.h"
#include "dialogs/snapshot_dialog.h"
#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"
#include "sources/folder_snapshot.h"
#include "support/private_user_folders.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

const auto* const kUserFolders = ::testing::AddGlobalTestEnvironment(new TestKit::PrivateUserFolders);

using GuiTest::ChildrenOf;
using GuiTest::Labelled;
using GuiTest::RowCells;
using GuiTest::ScriptedDialogs;
using TestKit::RunShell;
using TestKit::ShellQuote;

constexpr const char* kDeepQuestion =
    "Include SHA-256 hashes for each file?\n(Slower but detects content changes, not just size/time.)";

class SnapshotDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestKit::WriteFile(tree + "/a.txt", "a");
    TestKit::WriteFile(tree + "/sub/b.txt", "bb");
    TestKit::WriteFile(tree + "/sub/deeper/c.txt", "ccc");
    RunShell("mkdir -p " + ShellQuote(tree + "/empty/inner") + " " + ShellQuote(live));
    snapshots = FolderSnapshot::Instance().GetSnapshotsDirectory();
    ASSERT_FALSE(snapshots.empty());
  }

  // The names in the snapshots folder, one a line, as ls shows them.
  std::string Ls() const { return RunShell("ls -1 " + ShellQuote(snapshots) + " 2>/dev/null").out; }
  // "find DIR -mindepth 1 | wc -l" of the captured tree.
  std::string FoundEntries() const {
    std::string count = RunShell("find " + ShellQuote(tree) + " -mindepth 1 | wc -l").out;
    return count.substr(0, count.find('\n'));
  }
  // Takes a snapshot of tree named name through the buttons and the scripted answers.
  void Take(SnapshotDialog& dialog, const std::string& name, bool deep) {
    ScriptedDialogs prompts;
    prompts.ExpectFolder(tree);
    prompts.ExpectTextEntry(name);
    prompts.ExpectMessage(deep ? wxID_YES : wxID_NO, "Deep Snapshot?", kDeepQuestion);
    prompts.ExpectMessage(wxID_OK, "Done", "Snapshot '" + name + "' taken: " + FoundEntries() + " entries.");
    GuiTest::SendButton(Labelled<wxButton>(&dialog, "Take Snapshot..."));
    ASSERT_EQ(prompts.SeenDialogs().size(), 4u);
    EXPECT_EQ(prompts.SeenDialogs()[0].title, "Select folder to snapshot");
    EXPECT_EQ(prompts.SeenDialogs()[1].title, "Name Snapshot");
    EXPECT_EQ(prompts.SeenDialogs()[1].value, "tree");
  }
  wxListCtrl* ListOf(SnapshotDialog& dialog) { return ChildrenOf<wxListCtrl>(&dialog).at(0); }

  TestKit::ScopedTempDir dir;
  std::string tree = dir / "tree";
  std::string live = dir / "live";
  std::string snapshots;
};

TEST_F(SnapshotDialogTest, TakesListsAndChoosesASnapshotForTheLiveFolder) {
  SnapshotDialog dialog(nullptr);
  wxListCtrl* list = ListOf(dialog);
  EXPECT_EQ(FromWx(dialog.GetTitle()), "Folder Snapshots");
  EXPECT_EQ(GuiTest::ColumnTitles(list), (std::vector<std::string>{"Name", "Source", "Taken", "Files"}));
  EXPECT_EQ(list->GetItemCount(), 0);
  dialog.Show();
  GuiTest::Pump();
  {
    ScriptedDialogs boxes;  // nothing stored: compare asks for a selection, delete is not offered
    boxes.ExpectMessage(wxID_OK, "No Selection", "Select a snapshot first.");
    GuiTest::SendButton(Labelled<wxButton>(&dialog, "Compare with Live Folder..."));
  }
  EXPECT_FALSE(Labelled<wxButton>(&dialog, "Delete")->IsEnabled());
  {
    ScriptedDialogs prompts;  // cancelled at each step, or an empty name: nothing is written
    prompts.ExpectFolder(tree, wxID_CANCEL);
    prompts.ExpectFolder(tree);
    prompts.ExpectTextEntry("anything", wxID_CANCEL);
    prompts.ExpectFolder(tree);
    prompts.ExpectTextEntry("");
    for (int i = 0; i < 3; ++i) GuiTest::SendButton(Labelled<wxButton>(&dialog, "Take Snapshot..."));
  }
  EXPECT_EQ(Ls(), "");

  const std::string name = "Nightly #1 \xC3\xBC";  // "ü": two bytes, two "_" in the file name
  Take(dialog, name, false);
  ASSERT_EQ(list->GetItemCount(), 1);
  const std::vector<std::string> row = RowCells(list, 0);
  EXPECT_EQ(row[0], name);
  EXPECT_EQ(row[1], tree);
  EXPECT_TRUE(std::regex_match(row[2], std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)"))) << row[2];
  EXPECT_EQ(row[3], FoundEntries());
  EXPECT_EQ(row[3], "7");  // four folders and three files
  EXPECT_TRUE(std::regex_match(Ls(), std::regex(R"(Nightly__1____\d{8}_\d{6}\.twlsnap\n)"))) << Ls();
  EXPECT_EQ(RunShell("grep -c '^hashes\t0$' " + ShellQuote(snapshots) + "/*.twlsnap").out, "1\n");

  Take(dialog, "deep", true);
  ASSERT_EQ(list->GetItemCount(), 2);
  EXPECT_EQ(RunShell("grep -l '^hashes\t1$' " + ShellQuote(snapshots) + "/deep_*.twlsnap | wc -l").out, "1\n");
  GuiTest::SaveScreenshot(&dialog, "snapshot_dialog");

  // Rows come sorted by file name: "Nightly__…" before "deep_…".
  EXPECT_EQ(RowCells(list, 1)[0], "deep");
  GuiTest::SelectRow(list, 0);
  {
    ScriptedDialogs prompts;
    prompts.ExpectFolder(live, wxID_CANCEL);  // the window stays open and chooses nothing
    prompts.ExpectFolder(live);
    GuiTest::SendButton(Labelled<wxButton>(&dialog, "Compare with Live Folder..."));
    EXPECT_TRUE(dialog.selectedSnapshotPath.empty());
    GuiTest::SendButton(Labelled<wxButton>(&dialog, "Compare with Live Folder..."));
    EXPECT_EQ(prompts.SeenDialogs().at(0).title, "Select live folder to compare against");
  }
  EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
  EXPECT_FALSE(dialog.IsShown());
  EXPECT_EQ(dialog.selectedSnapshotPath, snapshots + "/" + TestKit::Lines(Ls()).at(0));
  EXPECT_EQ(dialog.liveFolderPath, live);
}

TEST_F(SnapshotDialogTest, DeletesAfterAYesAndClosesWithNothingChosen) {
  // Enough entries for the capture to report its progress (every 100th entry) up to 100%.
  RunShell("cd " + ShellQuote(tree) + " && mkdir many && cd many && seq 1 300 | xargs touch");
  SnapshotDialog dialog(nullptr);
  wxListCtrl* list = ListOf(dialog);
  dialog.Show();
  GuiTest::Pump();
  Take(dialog, "one", false);
  ASSERT_EQ(list->GetItemCount(), 1);
  EXPECT_EQ(RowCells(list, 0)[3], "308");
  wxButton* remove = Labelled<wxButton>(&dialog, "Delete");
  EXPECT_FALSE(remove->IsEnabled());
  GuiTest::SelectRow(list, 0);
  EXPECT_TRUE(remove->IsEnabled());
  {
    ScriptedDialogs boxes;
    boxes.ExpectMessage(wxID_NO, "Confirm", "Delete this snapshot?");
    GuiTest::SendButton(Labelled<wxButton>(&dialog, "Delete"));
  }
  EXPECT_NE(Ls(), "");
  EXPECT_EQ(list->GetItemCount(), 1);
  {
    ScriptedDialogs boxes;
    boxes.ExpectMessage(wxID_YES, "Confirm", "Delete this snapshot?");
    GuiTest::SendButton(Labelled<wxButton>(&dialog, "Delete"));
  }
  EXPECT_EQ(Ls(), "");
  EXPECT_EQ(list->GetItemCount(), 0);
  EXPECT_FALSE(remove->IsEnabled());

  GuiTest::SendButton(Labelled<wxButton>(&dialog, "Close"));
  EXPECT_EQ(dialog.GetReturnCode(), wxID_CLOSE);
  EXPECT_TRUE(dialog.selectedSnapshotPath.empty());
  EXPECT_TRUE(dialog.liveFolderPath.empty());
}

TEST_F(SnapshotDialogTest, ASnapshotThatCannotBeSavedIsReportedNotDone) {
  // A file where the snapshots folder should be: the facility cannot write into it.
  RunShell("mkdir -p \"$(dirname " + ShellQuote(snapshots) + ")\" && : > " + ShellQuote(snapshots));
  SnapshotDialog dialog(nullptr);
  dialog.Show();
  GuiTest::Pump();
  {
    ScriptedDialogs prompts;
    prompts.ExpectFolder(tree);
    prompts.ExpectTextEntry("lost");
    prompts.ExpectMessage(wxID_NO, "Deep Snapshot?");
    prompts.ExpectMessage(wxID_OK, "Snapshot Failed", "Could not write the snapshot file.");
    GuiTest::SendButton(Labelled<wxButton>(&dialog, "Take Snapshot..."));
  }
  EXPECT_EQ(ListOf(dialog)->GetItemCount(), 0);
}

}  // namespace
}  // namespace Tarnwell
