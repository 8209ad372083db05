// The sync, rename, select, undo and file-manager commands of the main window, on real runs
// over temp folders: what reaches the dialogs and what ends up on disk.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choicdlg.h>
#include <wx/dataview.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/stattext.h>

#include <filesystem>

#include "core/file_operation_history.h"
#include "dialogs/sync_preview_dialog.h"
#include "dialogs/sync_rules_dialog.h"
#include "mainwindow/model/sync_run.h"
#include "dialogs/model/sync_preview_model.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "mainwindow/main_frame_ids.h"
#include "mainwindow/main_frame_window_fixture.h"
#include "mainwindow/results_model.h"
#include "platform/executable_path.h"
#include "platform/gui/text_edge.h"
#include "platform/shell_integration.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using GuiTest::ChildrenOf;
using GuiTest::ScriptedDialogs;
using TestKit::ReadFile;
using TestKit::WriteFile;

// Each test starts from a frame in flat view, and the helpers read source names, the Undo entry
// and the selection count.
class SyncCommandsTest : public TestKit::MainFrameWindowTest {
 protected:
  void SetUp() override {
    MakeFrame();
    frame->flatView->SetValue(true);
  }

  // The display name of the source at index in the last run, as used in dialog texts and undo
  // descriptions.
  std::string Name(size_t index) const { return frame->lastSources[index].displayName; }
  // The undo entry as the menu shows it once the window has brought it up to date.
  wxMenuItem* UndoEntry() {
    // Running the update-UI handlers first makes the entry's enabled state and label follow the
    // current operation history.
    frame->UpdateWindowUI();
    return frame->GetMenuBar()->FindItem(kIdUndo);
  }
  size_t SelectedCount() {
    wxDataViewItemArray items;
    frame->resultsView->GetSelections(items);
    return items.size();
  }
};

// The preview as the user answers it: the orphan box set as asked, then "Sync Now".
std::function<int(wxDialog&)> ConfirmPreview(bool deleteOrphans, std::string* header = nullptr) {
  // header is captured as a pointer by copy, so the caller's string must outlive the dialog
  // answer.
  return [=](wxDialog& dialog) {
    EXPECT_NE(dynamic_cast<SyncPreviewDialog*>(&dialog), nullptr);
    const std::vector<wxCheckBox*> boxes = ChildrenOf<wxCheckBox>(&dialog);
    // The orphan box is set only when the preview has exactly one check box.
    if (boxes.size() == 1) boxes[0]->SetValue(deleteOrphans);
    // The header is the label of the dialog's first static text.
    if (header) *header = FromWx(ChildrenOf<wxStaticText>(&dialog).front()->GetLabel());
    dialog.Show();  // for a person looking at the screenshots
    GuiTest::Pump();
    GuiTest::SaveScreenshot(&dialog, "sync_preview_from_main_window");
    // The dialog is hidden again before returning, so the scripted answer OK is what ends it.
    dialog.Hide();
    return wxID_OK;
  };
}

TEST_F(SyncCommandsTest, EveryCommandHasItsRowAndUndoWaitsForSomethingToUndo) {
  for (int id : {kIdSync, kIdSyncLeftToRight, kIdSyncRightToLeft, kIdSyncRules, kIdRenameFile, kIdSelectDifferent,
                 kIdSelectIdentical, kIdSelectOnlyInOne, kIdSelectMinor, kIdUndo, kIdToggleExplorerIntegration}) {
    EXPECT_TRUE(frame->HasCommandTableRow(wxEVT_MENU, id)) << id;
    // Every listed command has a table row and is enabled from the start, except Undo, which
    // depends on the history.
    if (id != kIdUndo) EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(id)) << id;
  }
  EXPECT_TRUE(frame->HasCommandTableRow(wxEVT_BUTTON, kIdSync));
  // The update-UI row for Undo is what keeps it disabled while the history is empty.
  EXPECT_TRUE(frame->HasCommandTableRow(wxEVT_UPDATE_UI, kIdUndo));
  EXPECT_TRUE(frame->FindWindow(kIdSync)->IsEnabled());
  ASSERT_FALSE(FileOperationHistory::Instance().CanUndo());
  EXPECT_FALSE(UndoEntry()->IsEnabled());
  // With nothing to undo, the label carries no operation description.
  EXPECT_EQ(FromWx(UndoEntry()->GetItemLabel()), "&Undo\tCtrl+Z");

  // Without rows nothing starts, and with nothing to undo Undo asks nothing.
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Info", "No results to sync");
  dialogs.ExpectMessage(wxID_OK, "Info", "No results to sync");
  GuiTest::SendButton(frame->FindWindow(kIdSync));
  GuiTest::SendMenu(frame, kIdSyncRightToLeft);
  // Only two messages are queued: the sync button and right-to-left each report no results, and
  // Undo opens no dialog.
  GuiTest::SendMenu(frame, kIdUndo);
}

TEST_F(SyncCommandsTest, ASyncAndItsUndoRestoreEveryChangedFileByteForByte) {
  WriteFile(dir / "a/changed.txt", "the source's text");
  WriteFile(dir / "b/changed.txt", "the destination's old text");
  WriteFile(dir / "a/same.txt", "same");
  WriteFile(dir / "b/same.txt", "same");
  WriteFile(dir / "a/docs/new.txt", "new");
  WriteFile(dir / "b/orphan.txt", "orphan");
  RunToEnd({dir / "a", dir / "b"});
  // Three operations: copying changed.txt, copying docs/new.txt and deleting orphan.txt; the
  // identical same.txt is not counted.
  const std::string description = "Sync " + Name(0) + " → " + Name(1) + " (3 ops)";
  {
    ScriptedDialogs dialogs;
    std::string header;
    // The orphan box is ticked, so b's orphan.txt is deleted.
    dialogs.ExpectDialog(ConfirmPreview(true, &header));
    dialogs.ExpectMessage(wxID_OK, "Sync Results",
                          "Sync complete.\n\nCopied/updated: 2\nDeleted orphans: 1\nFailed: 0\n\n"
                          "Undo available via Edit → Undo (Ctrl+Z).");
    GuiTest::SendMenu(frame, kIdSync);
    // The preview header uses double spaces and an ASCII arrow, unlike the arrow in the history
    // description.
    EXPECT_EQ(header, "Sync  " + Name(0) + "  ->  " + Name(1));
  }
  // The orphan choice made in the preview is written back into the frame's sync rules.
  EXPECT_TRUE(frame->syncRules.deleteOrphans);  // the preview's choice stays
  EXPECT_EQ(ReadFile(dir / "b/changed.txt"), "the source's text");
  EXPECT_EQ(ReadFile(dir / "b/docs/new.txt"), "new");
  EXPECT_FALSE(fs::exists(dir / "b/orphan.txt"));
  EXPECT_TRUE(UndoEntry()->IsEnabled());
  // Once the history holds the sync, the label quotes its description.
  EXPECT_EQ(FromWx(UndoEntry()->GetItemLabel()), "&Undo \"" + description + "\"\tCtrl+Z");

  {
    ScriptedDialogs dialogs;
    // Answering No leaves the history as it is, so Undo remains possible.
    dialogs.ExpectMessage(wxID_NO, "Undo File Operation");
    GuiTest::SendMenu(frame, kIdUndo);
  }
  EXPECT_TRUE(FileOperationHistory::Instance().CanUndo());
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_YES, "Undo File Operation",
                          "Undo \"" + description +
                              "\"?\n\nThis will restore all files that were overwritten or deleted by that operation.");
    // Two files are restored, the overwritten changed.txt and the deleted orphan.txt; the newly
    // copied docs/new.txt stays, as checked below.
    dialogs.ExpectMessage(wxID_OK, "Undo", "Undo complete. 2 file(s) restored.");
    GuiTest::SendMenu(frame, kIdUndo);
  }
  EXPECT_EQ(ReadFile(dir / "b/changed.txt"), "the destination's old text");
  EXPECT_EQ(ReadFile(dir / "b/orphan.txt"), "orphan");
  EXPECT_EQ(ReadFile(dir / "b/docs/new.txt"), "new");
  // The undone entry leaves the history empty, so Undo is disabled again.
  EXPECT_FALSE(UndoEntry()->IsEnabled());
}

TEST_F(SyncCommandsTest, RulesGovernTheNextSyncAndADryRunChangesNothing) {
  WriteFile(dir / "a/changed.txt", "one");
  WriteFile(dir / "b/changed.txt", "two!");
  WriteFile(dir / "a/orphan.txt", "orphan");  // the destination of a sync of source 2 onto 1
  RunToEnd({dir / "a", dir / "b"});
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectDialog([](wxDialog& dialog) {
      const std::vector<wxCheckBox*> boxes = ChildrenOf<wxCheckBox>(&dialog);
      // The rules dialog has two boxes, and both are ticked.
      EXPECT_EQ(boxes.size(), 2u);
      for (wxCheckBox* box : boxes) box->SetValue(true);  // delete orphans, dry run
      // OK is pressed inside the dialog, so its own handler stores the choices before the scripted
      // answer ends it.
      GuiTest::SendButton(dialog.FindWindow(wxID_OK));
      return wxID_OK;
    });
    GuiTest::SendMenu(frame, kIdSyncRules);
  }
  // The status line summarises the new rules and marks the dry run.
  EXPECT_EQ(Status(), "Sync rules updated: Copy source → target, all differing files, delete orphans  [DRY RUN]");
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectDialog(ConfirmPreview(true));
    // A right-to-left sync copies b's changed.txt onto a and deletes a's orphan.txt: one of each,
    // reported but not done.
    dialogs.ExpectMessage(wxID_OK, "Dry Run Results",
                          "Dry run complete.\n\n1 file(s) would be copied/updated.\n1 file(s) would be deleted.\n\n"
                          "No changes were made.");
    GuiTest::SendMenu(frame, kIdSyncRightToLeft);
  }
  EXPECT_EQ(ReadFile(dir / "a/changed.txt"), "one");
  EXPECT_TRUE(fs::exists(dir / "a/orphan.txt"));
  // A dry run adds nothing to the history.
  EXPECT_FALSE(FileOperationHistory::Instance().CanUndo());
}

TEST_F(SyncCommandsTest, WithTheNewerCopyWinningTheDestinationsFileGoesBackOntoTheSource) {
  WriteFile(dir / "a/x.txt", "older");
  WriteFile(dir / "b/x.txt", "newer text");
  // a's copy is back-dated, so b's copy is the newer one.
  ASSERT_EQ(TestKit::RunShell("touch -d '2020-01-01 00:00' " + TestKit::ShellQuote(dir / "a/x.txt")).exitCode, 0);
  RunToEnd({dir / "a", dir / "b"});
  // NewerWins overrides the direction of the left-to-right command for each file.
  frame->syncRules.direction = SyncDirection::NewerWins;
  ScriptedDialogs dialogs;
  dialogs.ExpectDialog([](wxDialog& dialog) {
    wxListCtrl* list = ChildrenOf<wxListCtrl>(&dialog).front();
    // The preview's second column marks this file as going from destination to source.
    EXPECT_EQ(FromWx(list->GetItemText(0, 1)), "x.txt  (dest → source)");
    return ConfirmPreview(false)(dialog);
  });
  dialogs.ExpectMessage(wxID_OK, "Sync Results",
                        "Sync complete.\n\nCopied/updated: 1\nDeleted orphans: 0\nFailed: 0\n\n"
                        "Undo available via Edit → Undo (Ctrl+Z).");
  GuiTest::SendMenu(frame, kIdSyncLeftToRight);
  EXPECT_EQ(ReadFile(dir / "a/x.txt"), "newer text");
  EXPECT_EQ(ReadFile(dir / "b/x.txt"), "newer text");
  // The history still describes the sync as source 0 to source 1, although the file went the other
  // way.
  EXPECT_EQ(FileOperationHistory::Instance().GetUndoDescription(), "Sync " + Name(0) + " → " + Name(1) + " (1 ops)");
  // Undo returns the number of files restored; here it brings back a's older text.
  EXPECT_EQ(FileOperationHistory::Instance().Undo(), 1);
  EXPECT_EQ(ReadFile(dir / "a/x.txt"), "older");
}

TEST_F(SyncCommandsTest, AmongThreeSourcesTheChosenDestinationReceivesTheNextOnesFiles) {
  WriteFile(dir / "a/common.txt", "x");
  WriteFile(dir / "b/common.txt", "x");
  WriteFile(dir / "c/common.txt", "x");
  WriteFile(dir / "b/from_two.txt", "second source");
  RunToEnd({dir / "a", dir / "b", dir / "c"});
  ScriptedDialogs dialogs;
  dialogs.ExpectDialog([](wxDialog& dialog) {
    // With three sources, the command first asks which source receives files.
    auto* choice = dynamic_cast<wxSingleChoiceDialog*>(&dialog);
    EXPECT_NE(choice, nullptr);
    EXPECT_EQ(FromWx(dialog.GetTitle()), "Sync Destination");
    // The first source is preselected, and OK accepts it.
    if (choice) EXPECT_EQ(choice->GetSelection(), 0);
    return wxID_OK;  // the first source
  });
  dialogs.ExpectDialog(ConfirmPreview(false));
  // This message has no undo line, unlike the two-source syncs above.
  dialogs.ExpectMessage(wxID_OK, "Sync Results", "Sync complete.\n\nCopied/updated: 1\nDeleted orphans: 0\nFailed: 0");
  GuiTest::SendButton(frame->FindWindow(kIdSync));
  EXPECT_EQ(ReadFile(dir / "a/from_two.txt"), "second source");
  // from_two.txt reaches only the chosen destination a; c stays without it.
  EXPECT_FALSE(fs::exists(dir / "c/from_two.txt"));
}

TEST_F(SyncCommandsTest, RenameChangesEveryLocalCopyUnlessTheNameIsTaken) {
  WriteFile(dir / "a/docs/a.txt", "left");
  WriteFile(dir / "b/docs/a.txt", "right");
  WriteFile(dir / "b/docs/taken.txt", "already here");
  RunToEnd({dir / "a", dir / "b"});
  {
    ScriptedDialogs dialogs;
    GuiTest::SendMenu(frame, kIdRenameFile);
    // With no row selected, the command only sets the status and opens no dialog.
    EXPECT_EQ(Status(), "Select a file to rename.");
  }
  SelectRow("docs/a.txt");
  {
    ScriptedDialogs dialogs;
    // The answer has spaces around it, which are trimmed, since the file ends up named b.txt.
    dialogs.ExpectTextEntry("  b.txt ");
    GuiTest::SendMenu(frame, kIdRenameFile);
    ASSERT_EQ(dialogs.SeenDialogs().size(), 1u);
    EXPECT_EQ(dialogs.SeenDialogs()[0].title, "Rename File");
    // The entry is prefilled with the bare file name, not the relative path.
    EXPECT_EQ(dialogs.SeenDialogs()[0].value, "a.txt");
  }
  EXPECT_EQ(ReadFile(dir / "a/docs/b.txt"), "left");
  EXPECT_EQ(ReadFile(dir / "b/docs/b.txt"), "right");
  EXPECT_EQ(Status(), "Renamed to: b.txt");
  ASSERT_NE(frame->GetSelectedResult(), nullptr);
  EXPECT_EQ(frame->GetSelectedResult()->relativePath, "docs/b.txt");
  frame->RefreshResults();  // the stored rows carry the new name too
  EXPECT_EQ(frame->shownResults.front().relativePath, "docs/b.txt");
  // The stored row's per-source path follows the rename as well.
  EXPECT_EQ(frame->allResults.front().instances[1].absolutePath, dir / "b/docs/b.txt");

  SelectRow("docs/b.txt");
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectTextEntry("taken.txt");
    // b already holds taken.txt, so the rename fails there, while a's copy is still renamed.
    dialogs.ExpectMessage(wxID_OK, "Rename Error", "Rename failed in:\n  " + Name(1) + "\n");
    GuiTest::SendMenu(frame, kIdRenameFile);
  }
  EXPECT_EQ(ReadFile(dir / "a/docs/taken.txt"), "left");
  EXPECT_EQ(ReadFile(dir / "b/docs/taken.txt"), "already here");
  EXPECT_EQ(ReadFile(dir / "b/docs/b.txt"), "right");
  EXPECT_EQ(frame->GetSelectedResult()->relativePath, "docs/b.txt");
  // After the partial rename, the row keeps b's path while its first instance points to a's
  // renamed file.
  EXPECT_EQ(frame->GetSelectedResult()->instances[0].absolutePath, dir / "a/docs/taken.txt");

  {
    ScriptedDialogs dialogs;
    dialogs.ExpectTextEntry("x:y.txt");
    // A name with ':' is rejected before any file is touched.
    dialogs.ExpectMessage(wxID_OK, "Invalid Name", "The filename must not contain path separators or ':'.");
    GuiTest::SendMenu(frame, kIdRenameFile);
  }
}

TEST_F(SyncCommandsTest, SelectByKindPicksTheShownRowsOfThatKind) {
  for (const char* name : {"same1.txt", "same2.txt"}) {
    WriteFile(dir / "a/" + name, "same");
    WriteFile(dir / "b/" + name, "same");
  }
  WriteFile(dir / "a/diff.txt", "one");
  WriteFile(dir / "b/diff.txt", "other");
  WriteFile(dir / "a/only.txt", "alone");
  RunToEnd({dir / "a", dir / "b"});
  const std::pair<int, size_t> cases[] = {
      {kIdSelectIdentical, 2}, {kIdSelectDifferent, 1}, {kIdSelectOnlyInOne, 1}, {kIdSelectMinor, 0}};
  for (const auto& [id, count] : cases) {
    GuiTest::SendMenu(frame, id);
    EXPECT_EQ(SelectedCount(), count) << id;
    EXPECT_EQ(Status(), std::to_string(count) + " item(s) selected.") << id;
  }
  GuiTest::SendMenu(frame, kIdSelectOnlyInOne);
  // The select command leaves the single only-in-one row as the selected result.
  EXPECT_EQ(frame->GetSelectedResult()->relativePath, "only.txt");
}

TEST_F(SyncCommandsTest, FileManagerIntegrationInstallsAndRemovesItsVerbs) {
  // The test assumes the integration is not installed when it starts.
  ASSERT_FALSE(ShellIntegration::IsRegistered());
  {
    ScriptedDialogs dialogs;
    // Cancel at the install prompt installs nothing.
    dialogs.ExpectMessage(wxID_CANCEL, "Install Shell Integration");
    GuiTest::SendMenu(frame, kIdToggleExplorerIntegration);
  }
  EXPECT_FALSE(ShellIntegration::IsRegistered());
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_OK, "Install Shell Integration");
    dialogs.ExpectMessage(wxID_OK, "Done",
                          "Shell integration installed.\n\nRight-click any folder in your file manager and choose "
                          "Open With to use it.");
    GuiTest::SendMenu(frame, kIdToggleExplorerIntegration);
  }
  ASSERT_TRUE(ShellIntegration::IsRegistered());
  // The installed folder verb refers to the running executable.
  EXPECT_NE(ReadFile(ShellIntegration::FolderVerbPath()).find(ExecutablePath()), std::string::npos);
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_OK, "Remove Shell Integration",
                          "Tarnwell is currently registered in the file manager's context menu.\n\n"
                          "Click OK to remove it, or Cancel to keep it.");
    dialogs.ExpectMessage(wxID_OK, "Done", "Shell integration removed successfully.");
    GuiTest::SendMenu(frame, kIdToggleExplorerIntegration);
  }
  EXPECT_FALSE(ShellIntegration::IsRegistered());
  // Removal also deletes the background verb file, not only the registration.
  EXPECT_FALSE(fs::exists(ShellIntegration::BackgroundVerbPath()));
}

TEST_F(SyncCommandsTest, WhileAComparisonRunsTheSyncWaitsForItsRows) {
  // The shown rows are a's and b's while the next run, of c and d, is under way: a sync then
  // would copy a's files into d.
  WriteFile(dir / "a/only-a.txt", "a");
  WriteFile(dir / "b/keep.txt", "b");
  // The a/b rows are shown while the c/d run is still under way.
  StartRunAfter({dir / "a", dir / "b"}, {dir / "c", dir / "d"});
  ASSERT_TRUE(frame->IsRunning());
  // Recursing reaches the Sync button's own update handler, not only the menu.
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  for (int id : {kIdSync, kIdSyncLeftToRight, kIdSyncRightToLeft})
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(id)) << id;
  EXPECT_FALSE(frame->FindWindow(kIdSync)->IsEnabled());
  {
    ScriptedDialogs dialogs;  // no preview, no box: the command is off
    GuiTest::SendMenu(frame, kIdSyncLeftToRight);
  }
  EXPECT_FALSE(fs::exists(dir / "d/only-a.txt"));
  // Neither the running run's destination nor the shown pair's destination received a's file.
  EXPECT_FALSE(fs::exists(dir / "b/only-a.txt"));
  WaitForIdle();
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(kIdSyncLeftToRight));
  // Once the run has finished, its rows are shown and the sync commands come back on.
  EXPECT_TRUE(frame->FindWindow(kIdSync)->IsEnabled());
}

}  // namespace
}  // namespace Tarnwell
