// The backup-versions and versioning-settings commands on a real window, their dialogs
// answered by the test.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dataview.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <filesystem>

#include "dialogs/labelled_control.h"
#include "dialogs/rule_dialog_controls.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "mainwindow/main_frame_ids.h"
#include "mainwindow/main_frame_window_fixture.h"
#include "mainwindow/results_model.h"
#include "platform/settings_store.h"
#include "platform/user_folders.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using GuiTest::ChildrenOf;
using GuiTest::Labelled;
using GuiTest::RowCells;
using GuiTest::ScriptedDialogs;
using TestKit::ReadFile;
using TestKit::WriteFile;

// cmp -s prints nothing; system returns 0 only when both files exist and are byte for byte equal,
// so any other status reads as false.
bool SameBytes(const std::string& a, const std::string& b) {
  return std::system(("cmp -s '" + a + "' '" + b + "'").c_str()) == 0;
}

class VersionsCommandTest : public TestKit::MainFrameWindowTest {
 protected:
  // x.txt exists in a and b with different contents and sizes, so a run gives one different row.
  void SetUp() override {
    WriteFile(dir / "a/x.txt", "left\n");
    WriteFile(dir / "b/x.txt", "right, longer\n");
  }
  // A run of a and b that ends with x.txt selected.
  void RunAndSelectX() {
    RunToEnd({dir / "a", dir / "b"});
    // Flat view plus RefreshResults gives an item list holding files directly, so x.txt can be
    // found by its relative path.
    frame->flatView->SetValue(true);
    frame->RefreshResults();
    wxDataViewItemArray items;
    frame->resultsModel->GetResultItems(items);
    for (const wxDataViewItem& item : items)
      if (frame->resultsModel->GetResult(item)->relativePath == "x.txt") frame->resultsView->Select(item);
    // Fails the test when no row matched x.txt.
    ASSERT_NE(frame->GetSelectedResult(), nullptr);
  }
  // What a copy over a/x.txt leaves: the earlier bytes as a "copy_overwrite" version.
  void CopyOver(const std::string& newContent) {
    // SaveVersion returns the version's path, empty when nothing was saved; it runs before the
    // write so the version holds the old bytes.
    ASSERT_FALSE(frame->versionStore.SaveVersion(dir / "a/x.txt", "copy_overwrite").empty());
    WriteFile(dir / "a/x.txt", newContent);
  }
  static void Click(wxDialog& dialog, const std::string& label) {
    GuiTest::SendButton(Labelled<wxButton>(&dialog, label));
  }
  // The first list control of the dialog, the versions list.
  static wxListCtrl* ListOf(wxDialog& dialog) { return ChildrenOf<wxListCtrl>(&dialog).at(0); }
};

TEST_F(VersionsCommandTest, TheStoreStartsWithTheGuidesDefaultsInTheUsersDataFolder) {
  MakeFrame();
  EXPECT_TRUE(frame->versionStore.enabled);
  // Default limits: at most 10 versions per file, kept for 30 days.
  EXPECT_EQ(frame->versionStore.maxVersions, 10);
  EXPECT_EQ(frame->versionStore.retentionDays, 30);
  // Versions live under the user's local data folder, which the store creates.
  EXPECT_EQ(frame->versionStore.versionsDir, LocalAppDataFolder() + "/versions");
  EXPECT_TRUE(fs::is_directory(frame->versionStore.versionsDir));
  // The menu bar's shortcuts.
  EXPECT_TRUE(FromWx(frame->GetMenuBar()->FindItem(kIdViewFileVersions)->GetItemLabel()).ends_with("\tCtrl+H"));
  EXPECT_TRUE(FromWx(frame->GetMenuBar()->FindItem(kIdFindInFiles)->GetItemLabel()).ends_with("\tCtrl+Shift+G"));
}

TEST_F(VersionsCommandTest, WithoutASelectionAnExistingFileOrVersionsTheCommandSaysWhy) {
  MakeFrame();
  ScriptedDialogs dialogs;
  // With no run, nothing is selected.
  dialogs.ExpectMessage(wxID_OK, "No File Selected", "Please select a file to view its versions");
  GuiTest::SendMenu(frame, kIdViewFileVersions);

  RunAndSelectX();
  // After a run with x.txt selected, no version exists yet.
  dialogs.ExpectMessage(wxID_OK, "No Versions",
                        "No backup versions found for this file.\n\nBackups are created automatically when files "
                        "are overwritten or deleted.");
  GuiTest::SendMenu(frame, kIdViewFileVersions);

  CopyOver("new\n");  // versions of a/x.txt only: b's copy is the one listed once a's is gone
  fs::remove(dir / "a/x.txt");
  dialogs.ExpectMessage(wxID_OK, "No Versions");
  GuiTest::SendMenu(frame, kIdViewFileVersions);
  fs::remove(dir / "b/x.txt");
  // With both copies gone, the command reports the selected file as missing.
  dialogs.ExpectMessage(wxID_OK, "File Not Found", "Selected file does not exist");
  GuiTest::SendMenu(frame, kIdViewFileVersions);
}

TEST_F(VersionsCommandTest, TheDialogListsRestoresWithAnUndoCopyRestoresElsewhereAndDeletes) {
  MakeFrame();
  RunAndSelectX();
  CopyOver("copied over\n");
  const std::string file = dir / "a/x.txt";
  // The only version so far, holding "left\n".
  const FileVersion saved = frame->versionStore.ListVersions(file).front();
  const std::string elsewhere = dir / "elsewhere/x.txt";
  fs::create_directories(dir / "elsewhere");

  ScriptedDialogs dialogs;
  dialogs.ExpectDialog([&](wxDialog& dialog) {
    EXPECT_EQ(FromWx(dialog.GetTitle()), "Backup Versions - x.txt");
    EXPECT_EQ(dialog.GetSize(), wxSize(680, 420));
    EXPECT_NO_THROW(Labelled<wxStaticText>(&dialog, "File: " + file));
    wxListCtrl* list = ListOf(dialog);
    EXPECT_EQ(GuiTest::ColumnTitles(list),
              (std::vector<std::string>{"#", "Timestamp", "Operation", "Size", "Backup path"}));
    EXPECT_EQ(RowCells(list, 0),
              (std::vector<std::string>{"1", saved.timestamp, "copy_overwrite", "5 B", saved.versionPath}));
    // The first row is selected when the dialog opens.
    EXPECT_EQ(list->GetItemState(0, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED);
    // 5 bytes round to 0.0 KB.
    EXPECT_NO_THROW(Labelled<wxStaticText>(&dialog, "1 version(s) - 0.0 KB total"));
    dialog.Show();
    GuiTest::Pump();
    GuiTest::SaveScreenshot(&dialog, "backup_versions_dialog");

    Click(dialog, "Restore Selected");  // over the file, which is kept as a version first
    EXPECT_TRUE(SameBytes(saved.versionPath, file));
    // The new restore_overwrite version is listed first and the original second, newest first.
    EXPECT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(RowCells(list, 0).at(2), "restore_overwrite");
    EXPECT_EQ(RowCells(list, 1).at(4), saved.versionPath);
    EXPECT_NO_THROW(Labelled<wxStaticText>(&dialog, "2 version(s) - 0.0 KB total"));

    // Selects the original version again for Restore As.
    list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    Click(dialog, "Restore As...");
    // The chosen target from the scripted save dialog receives the version's bytes.
    EXPECT_TRUE(SameBytes(saved.versionPath, elsewhere));

    fs::rename(saved.versionPath, dir / "moved");  // removed outside the program
    // With the backup file moved away, both restores fail with their error messages.
    Click(dialog, "Restore Selected");
    Click(dialog, "Restore As...");
    fs::rename(dir / "moved", saved.versionPath);

    // With no row selected, the next Restore and Delete each answer "Select a version first."
    list->SetItemState(1, 0, wxLIST_STATE_SELECTED);
    list->SetItemState(0, 0, wxLIST_STATE_SELECTED);
    Click(dialog, "Restore Selected");
    Click(dialog, "Delete Selected");
    list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    Click(dialog, "Delete Selected");  // answered No
    EXPECT_EQ(list->GetItemCount(), 2);
    Click(dialog, "Delete Selected");  // answered Yes: the dialog ends at once
    EXPECT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    dialog.Hide();
    return dialog.GetReturnCode();
  });
  // Expectations are queued in the order the clicks above raise the messages and file dialogs.
  dialogs.ExpectMessage(wxID_OK, "Restored", "Version from " + saved.timestamp + " restored to original location.");
  dialogs.ExpectSaveFile(elsewhere);
  dialogs.ExpectMessage(wxID_OK, "Restored", "Version restored to:\n" + elsewhere);
  dialogs.ExpectMessage(wxID_OK, "Error", "Restore failed. Check that the backup file still exists.");
  dialogs.ExpectSaveFile(elsewhere);
  dialogs.ExpectMessage(wxID_OK, "Error", "Restore failed.");
  dialogs.ExpectMessage(wxID_OK, "Restore", "Select a version first.");
  dialogs.ExpectMessage(wxID_OK, "Delete", "Select a version first.");
  dialogs.ExpectMessage(wxID_NO, "Confirm Delete", "Delete this backup version?");
  dialogs.ExpectMessage(wxID_YES, "Confirm Delete");
  GuiTest::SendMenu(frame, kIdViewFileVersions);

  const std::vector<FileVersion> left = frame->versionStore.ListVersions(file);
  ASSERT_EQ(left.size(), 1u);  // the undo copy went; the copy-over version stays
  EXPECT_EQ(left.front().versionPath, saved.versionPath);
  // The file keeps the bytes restored from the original version.
  EXPECT_EQ(ReadFile(file), "left\n");
}

// Finds the settings controls by position: the first text control is the folder, the first and
// second spin controls the version limit and the retention days.
struct SettingsView {
  explicit SettingsView(wxDialog& dialog)
      : enabled(Labelled<wxCheckBox>(&dialog, "Enable automatic backups")),
        folder(ChildrenOf<wxTextCtrl>(&dialog).at(0)),
        maxVersions(ChildrenOf<wxSpinCtrl>(&dialog).at(0)),
        retentionDays(ChildrenOf<wxSpinCtrl>(&dialog).at(1)) {}
  wxCheckBox* enabled;
  wxTextCtrl* folder;
  wxSpinCtrl* maxVersions;
  wxSpinCtrl* retentionDays;
};

TEST_F(VersionsCommandTest, SettingsAreWrittenOnlyOnOkAndACleanUpHappensAtOnce) {
  MakeFrame();
  const std::string defaultFolder = frame->versionStore.versionsDir;
  WriteFile(dir / "a/x.txt", "one\n");
  // Two versions of one file in the default store, before the dialog opens.
  frame->versionStore.SaveVersion(dir / "a/x.txt", "copy_overwrite");
  WriteFile(dir / "a/x.txt", "two\n");
  frame->versionStore.SaveVersion(dir / "a/x.txt", "copy_overwrite");
  ASSERT_EQ(frame->versionStore.ListVersions(dir / "a/x.txt").size(), 2u);
  fs::create_directories(dir / "chosen");

  ScriptedDialogs dialogs;
  dialogs.ExpectDialog([&](wxDialog& dialog) {  // changed and cancelled, after a clean-up
    EXPECT_EQ(FromWx(dialog.GetTitle()), "File Versioning Settings");
    SettingsView view(dialog);
    EXPECT_TRUE(view.enabled->GetValue());
    EXPECT_EQ(FromWx(view.folder->GetValue()), defaultFolder);
    EXPECT_EQ(view.maxVersions->GetValue(), 10);
    EXPECT_EQ(view.maxVersions->GetMax(), 50);
    EXPECT_EQ(view.retentionDays->GetValue(), 30);
    // The spin controls allow up to 50 versions and 365 days.
    EXPECT_EQ(view.retentionDays->GetMax(), 365);
    EXPECT_NO_THROW(
        Labelled<wxStaticText>(&dialog, "Files with versions: 1    Total versions: 2    Total size: 0.00 MB"));
    dialog.Show();
    GuiTest::Pump();
    GuiTest::SaveScreenshot(&dialog, "versioning_settings_dialog");
    dialog.Hide();
    Click(dialog, "Browse...");
    // The scripted folder picker puts its folder into the text control.
    EXPECT_EQ(FromWx(view.folder->GetValue()), dir / "chosen");
    view.maxVersions->SetValue(1);  // not yet stored: the clean-up keeps both
    view.enabled->SetValue(false);
    Click(dialog, "Clean Up Old Versions Now");
    // Cancel stores none of the changes made above.
    return wxID_CANCEL;
  });
  dialogs.ExpectFolder(dir / "chosen");
  // The clean-up uses the stored limit of 10, so nothing is removed.
  dialogs.ExpectMessage(wxID_OK, "Clean Up", "Cleaned up 0 old version(s).");
  GuiTest::SendMenu(frame, kIdVersioningSettings);
  EXPECT_TRUE(frame->versionStore.enabled);
  EXPECT_EQ(frame->versionStore.versionsDir, defaultFolder);
  EXPECT_EQ(frame->versionStore.maxVersions, 10);

  dialogs.ExpectDialog([&](wxDialog& dialog) {
    SettingsView view(dialog);
    view.enabled->SetValue(false);
    view.folder->SetValue(ToWx(dir / "chosen"));
    view.maxVersions->SetValue(1);
    // Retention days of zero is accepted and stored as is.
    view.retentionDays->SetValue(0);
    return wxID_OK;
  });
  GuiTest::SendMenu(frame, kIdVersioningSettings);
  EXPECT_FALSE(frame->versionStore.enabled);
  EXPECT_EQ(frame->versionStore.versionsDir, dir / "chosen");
  EXPECT_EQ(frame->versionStore.maxVersions, 1);
  EXPECT_EQ(frame->versionStore.retentionDays, 0);
  // The chosen folder is written to the settings store as well.
  EXPECT_EQ(SettingsStore::Instance().Get("Versioning/Folder").value_or(""), dir / "chosen");

  frame->versionStore.SetVersionsDirectory(defaultFolder);  // the old store, now over the limit of 1
  dialogs.ExpectDialog([&](wxDialog& dialog) {
    // The stored limit is now 1, so the clean-up removes the older of the two versions and the
    // statistics then show one.
    Click(dialog, "Clean Up Old Versions Now");
    EXPECT_NO_THROW(
        Labelled<wxStaticText>(&dialog, "Files with versions: 1    Total versions: 1    Total size: 0.00 MB"));
    return wxID_CANCEL;
  });
  // The clean-up reports the one version it removed.
  dialogs.ExpectMessage(wxID_OK, "Clean Up", "Cleaned up 1 old version(s).");
  GuiTest::SendMenu(frame, kIdVersioningSettings);
  const std::vector<FileVersion> kept = frame->versionStore.ListVersions(dir / "a/x.txt");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(ReadFile(kept.front().versionPath), "two\n");  // the newest stays

  // The choice outlives the window; the tests after this one start from the defaults.
  ASSERT_TRUE(SettingsStore::Instance().SetMany({{"Versioning/Enabled", ""},
                                                 {"Versioning/Folder", ""},
                                                 {"Versioning/MaxVersions", ""},
                                                 {"Versioning/RetentionDays", ""}}));
}

}  // namespace
}  // namespace Tarnwell
