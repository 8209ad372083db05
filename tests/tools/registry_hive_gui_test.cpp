// Hive backup and restore in the registry toolkit under Xvfb: Wine's reg tool stood in for by
// a script that records its arguments and exits with a chosen code, refused paths that run
// nothing, and a restore into the program's own hive seen by the next snapshot.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>

#include <string>

#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"
#include "platform/memory_registry.h"
#include "platform/registry_prefix.h"
#include "support/test_support.h"
#include "tools/registry_toolkit_dialog.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::ScriptedDialogs;
using TestKit::ReadFile;
using TestKit::ScopedEnv;
using TestKit::ScopedTempDir;
using TestKit::WriteFile;

// These are the button ids the tests look up with FindWindow and press for Backup and Restore.
constexpr int kBackupId = 9004;
constexpr int kRestoreId = 9005;

// A Wine prefix in a temp folder, and a "wine" first on PATH that writes its arguments, one a
// line, and its WINEPREFIX to a log, then exits with the code in FAKE_WINE_EXIT.
struct FakeWine {
  // Members are built in the order they are declared, and dir comes first. That means the temp
  // folder exists before the three ScopedEnv initialisers build their paths from it. PATH is set
  // to the bin folder alone, so with installed false no wine can be found at all.
  explicit FakeWine(bool installed = true)
      : prefix("WINEPREFIX", (dir / "prefix").c_str()),
        path("PATH", (dir / "bin").c_str()),
        log("FAKE_WINE_LOG", (dir / "wine.log").c_str()) {
    WriteFile(dir / "prefix/user.reg", "WINE REGISTRY Version 2\n");
    // The empty file makes the bin folder exist on PATH even when no wine script is written into
    // it.
    WriteFile(dir / "bin/.keep", "");
    if (!installed) return;
    // The script appends each argument on its own line and then a WINEPREFIX line to the log. It
    // exits with FAKE_WINE_EXIT, or 0 when that variable is unset. The test sets the variable
    // after construction, and the script reads it at run time.
    WriteFile(dir / "bin/wine",
              "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$FAKE_WINE_LOG\"; done\n"
              "printf 'WINEPREFIX=%s\\n' \"$WINEPREFIX\" >> \"$FAKE_WINE_LOG\"\nexit ${FAKE_WINE_EXIT:-0}\n");
    ::chmod((dir / "bin/wine").c_str(), 0755);
  }
  // An empty log is how the tests show the script never ran.
  std::string Log() const { return ReadFile(dir / "wine.log"); }

  // Because it is declared first, the folder outlives the environment overrides: they are restored
  // before the folder is removed.
  ScopedTempDir dir;
  ScopedEnv prefix, path, log;
};

struct Toolkit {
  Toolkit() {
    // The dialog works over the in-memory registry instead of a real one. The third list control
    // is the hive list, and notebook page 2 is the page holding it.
    dialog = new RegistryToolkitDialog(nullptr, registry);
    dialog->Show();
    hiveList = ChildrenOf<wxListCtrl>(dialog).at(2);
    ChildrenOf<wxNotebook>(dialog).at(0)->SetSelection(2);
  }
  // Destroy is used instead of delete, because wx top-level windows are torn down through Destroy.
  ~Toolkit() { dialog->Destroy(); }
  void Press(int id) { GuiTest::SendButton(dialog->FindWindow(id)); }
  // Row 0 is HKEY_CURRENT_USER and row 1 is HKEY_LOCAL_MACHINE, the order the hive list shows them
  // in.
  void Select(long row) { hiveList->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED); }
  std::string FileColumn(long row) const { return FromWx(hiveList->GetItemText(row, 1)); }

  // The registry is declared before the dialog, so it is already built when the constructor hands
  // it over.
  MemoryRegistry registry;
  RegistryToolkitDialog* dialog = nullptr;
  wxListCtrl* hiveList = nullptr;
};

TEST(RegistryHiveGuiTest, BackupWithoutSelectionAsksForOneAndOpensNoFileDialog) {
  FakeWine wine;
  ScriptedDialogs dialogs;
  Toolkit toolkit;
  // The message is queued before the press because the dialog opens during it. No save dialog is
  // queued, so the press must not open one.
  dialogs.ExpectMessage(wxID_OK, "No Selection", "Select a hive to backup.");
  toolkit.Press(kBackupId);
  EXPECT_EQ(wine.Log(), "");
}

// Three outcomes are covered: a clean exit, exit code 1 reported as "code 1", and no wine on PATH
// reported as "code -1".
TEST(RegistryHiveGuiTest, BackupRunsWinesRegAndReportsItsExitCode) {
  const struct {
    const char* exitCode;
    bool installed;
    std::string message;
  } cases[] = {
      {"0", true, ""},
      {"1", true, "reg export failed (code 1)."},
      {"0", false, "reg export failed (code -1)."},
  };
  for (const auto& run : cases) {
    SCOPED_TRACE(run.message);
    FakeWine wine(run.installed);
    ScopedEnv exitCode("FAKE_WINE_EXIT", run.exitCode);
    // The space and the accented letter check that the path reaches the script as one argument,
    // unchanged.
    const std::string path = wine.dir / "backups/machine é.reg";
    WriteFile(path, "");
    ScriptedDialogs dialogs;
    Toolkit toolkit;
    toolkit.Select(1);
    dialogs.ExpectSaveFile(path);
    if (run.message.empty())
      dialogs.ExpectMessage(wxID_OK, "Backup Done", "Backup complete: " + path);
    else
      dialogs.ExpectMessage(wxID_OK, "Backup Failed", run.message);
    toolkit.Press(kBackupId);
    // The first dialog seen is the save chooser. Its suggested file name comes from the selected
    // hive in row 1.
    EXPECT_EQ(dialogs.SeenDialogs().at(0).title, "Save Registry Backup");
    EXPECT_EQ(dialogs.SeenDialogs().at(0).value, "HKEY_LOCAL_MACHINE.reg");
    if (run.installed) {
      // The expected log is reg, export, the hive, the path and /y, one per line, followed by the
      // prefix the script saw.
      EXPECT_EQ(wine.Log(),
                "reg\nexport\nHKEY_LOCAL_MACHINE\n" + path + "\n/y\nWINEPREFIX=" + (wine.dir / "prefix") + "\n");
    }
    // Only a successful backup writes its path into the selected row. The other hive keeps its
    // placeholder either way.
    EXPECT_EQ(toolkit.FileColumn(1), run.message.empty() ? path : "(not backed up)");
    EXPECT_EQ(toolkit.FileColumn(0), "(not backed up)");
    if (run.message.empty()) GuiTest::SaveScreenshot(toolkit.dialog, "registry_hive_backed_up");
  }
}

TEST(RegistryHiveGuiTest, PathsWithCommandCharactersAreRefusedBeforeAnythingRuns) {
  // A quote, a tab and a newline are each refused, by backup and by restore alike.
  for (const char* unsafe : {"a\"b.reg", "a\tb.reg", "a\nb.reg"}) {
    SCOPED_TRACE(unsafe);
    FakeWine wine;
    const std::string path = wine.dir / unsafe;
    WriteFile(path, "");  // the file choosers hand back only names of files that exist
    ScriptedDialogs dialogs;
    Toolkit toolkit;
    toolkit.Select(0);
    dialogs.ExpectSaveFile(path);
    dialogs.ExpectMessage(wxID_OK, "Backup Failed",
                          "The selected output path contains unsupported command characters.");
    toolkit.Press(kBackupId);
    dialogs.ExpectOpenFile(path);
    // The restore still asks for confirmation before the path is checked, so that question is
    // answered Yes for the refusal to be reached.
    dialogs.ExpectMessage(wxID_YES, "Confirm Restore");
    dialogs.ExpectMessage(wxID_OK, "Restore Failed",
                          "The selected registry file path contains unsupported command characters.");
    toolkit.Press(kRestoreId);
    // The log stays empty, which shows both refusals came before wine was started.
    EXPECT_EQ(wine.Log(), "");
    EXPECT_EQ(toolkit.FileColumn(0), "(not backed up)");
  }
}

TEST(RegistryHiveGuiTest, RestoreAsksFirstAndRunsWinesRegImport) {
  FakeWine wine;
  const std::string path = wine.dir / "backup.reg";
  WriteFile(path, "Windows Registry Editor Version 5.00\r\n");
  ScriptedDialogs dialogs;
  Toolkit toolkit;
  dialogs.ExpectOpenFile(path);
  // The first attempt answers No, so nothing may run. That is why the log is checked right after
  // this press.
  dialogs.ExpectMessage(wxID_NO, "Confirm Restore",
                        "WARNING: This will merge the selected .reg file into the registry.\nIncorrect registry "
                        "changes can harm your system.\n\nContinue?");
  toolkit.Press(kRestoreId);
  EXPECT_EQ(wine.Log(), "");
  EXPECT_EQ(dialogs.SeenDialogs().at(0).title, "Open Registry File to Restore");

  dialogs.ExpectOpenFile(path);
  dialogs.ExpectMessage(wxID_YES, "Confirm Restore");
  dialogs.ExpectMessage(wxID_OK, "Restore Done", "Restore complete.");
  toolkit.Press(kRestoreId);
  // An import takes no /y, unlike the export.
  EXPECT_EQ(wine.Log(), "reg\nimport\n" + path + "\nWINEPREFIX=" + (wine.dir / "prefix") + "\n");

  // Setting the exit code only after the successful import makes just the third press see exit 3.
  ScopedEnv exitCode("FAKE_WINE_EXIT", "3");
  dialogs.ExpectOpenFile(path);
  dialogs.ExpectMessage(wxID_YES, "Confirm Restore");
  dialogs.ExpectMessage(wxID_OK, "Restore Failed", "reg import failed (code 3).");
  toolkit.Press(kRestoreId);
}

TEST(RegistryHiveGuiTest, RestoreIntoTheOwnHiveIsSeenByTheNextSnapshot) {
  ScopedTempDir dir;
  // WINEPREFIX is unset and HOME points into the temp folder. The dialog is made without a
  // registry, so the restore goes into the program's own hive, as ownHive then shows.
  ScopedEnv noWine("WINEPREFIX", nullptr);
  ScopedEnv home("HOME", (dir / "home").c_str());
  const std::string path = dir / "app.reg";
  WriteFile(path, "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\App]\r\n\"v\"=\"1\"\r\n");
  ScriptedDialogs dialogs;
  auto* dialog = new RegistryToolkitDialog(nullptr);
  dialog->Show();
  dialogs.ExpectOpenFile(path);
  dialogs.ExpectMessage(wxID_YES, "Confirm Restore");
  dialogs.ExpectMessage(wxID_OK, "Restore Done", "Restore complete.");
  GuiTest::SendButton(dialog->FindWindow(kRestoreId));
  EXPECT_TRUE(ActiveRegistryPrefix().ownHive);

  // The first dialog is the snapshot's progress window, accepted with OK. The key count in the
  // message that follows is checked against the hive the restore has just written.
  dialogs.ExpectDialog([](wxDialog&) { return wxID_OK; });
  dialogs.ExpectMessage(wxID_OK, "Snapshot Complete", "Snapshot taken: 3 keys captured.");
  // 8999 is the same id the toolkit tests press to take a snapshot.
  GuiTest::SendButton(dialog->FindWindow(8999));
  ChildrenOf<wxNotebook>(dialog).at(0)->SetSelection(2);
  GuiTest::SaveScreenshot(dialog, "registry_hive_backup_page");
  // No fixture owns this dialog, so the test destroys it itself.
  dialog->Destroy();
}

}  // namespace
}  // namespace Tarnwell
