// The three-way folder merge checked from outside: a shell script builds BASE, OURS and THEIRS
// with one case per kind of difference and the tree the merge should write; the window
// applies its automatic resolutions into OUT, diff -r compares OUT with that tree, and
// git merge-file agrees on the file both sides changed.
#include <gtest/gtest.h>
#include <wx/button.h>

#include <filesystem>
#include <string>

#include "dialogs/three_way_folder_merge_dialog.h"
#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using GuiTest::Pump;
using GuiTest::ScriptedDialogs;
using GuiTest::SendButton;
using TestKit::RunShell;
using TestKit::ScopedTempDir;
using TestKit::ShellQuote;

const std::string kScript = std::string(TARNWELL_SOURCE_DIR) + "/tests/dialogs/make_three_way_trees.sh";

TEST(FolderMergeOutsideCheck, AppliedTreeMatchesTheExpectedOne) {
  ScopedTempDir dir;
  ASSERT_EQ(RunShell("sh " + ShellQuote(kScript) + " " + ShellQuote(dir.Path())).exitCode, 0);
  const std::string out = dir / "out";
  std::filesystem::create_directories(out);

  auto* dialog = new ThreeWayFolderMergeDialog(nullptr, dir / "base", dir / "ours", dir / "theirs", "BASE", "OURS",
                                               "THEIRS");
  dialog->Show();
  Pump();
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectFolder(out)
        .ExpectMessage(wxID_YES, "Unresolved Conflicts",
                       "4 conflict(s) still unresolved.\nProceed anyway (unresolved files will be skipped)?")
        .ExpectMessage(wxID_OK, "Merge Done",
                       "Merge complete.\n\nWritten: 10\nSkipped: 7\nErrors: 1\n\nOutput: " + out);
    SendButton(dialog->FindWindow(kIdMergeBrowseOutput));
    SendButton(dialog->FindWindow(kIdMergeApply));
    Pump();
  }
  dialog->Destroy();
  Pump();

  const auto differences = RunShell("diff -r " + ShellQuote(out) + " " + ShellQuote(dir / "expected") + " 2>&1");
  EXPECT_EQ(differences.exitCode, 0) << differences.out;
  EXPECT_EQ(differences.out, "");

  // git sees the same conflict on the file both sides changed (its exit code counts conflicts).
  const auto git = RunShell("git merge-file -p " + ShellQuote(dir / "ours/both_changed.txt") + " " +
                            ShellQuote(dir / "base/both_changed.txt") + " " +
                            ShellQuote(dir / "theirs/both_changed.txt") + " >/dev/null");
  EXPECT_EQ(git.exitCode, 1);
}

}  // namespace
}  // namespace Tarnwell
