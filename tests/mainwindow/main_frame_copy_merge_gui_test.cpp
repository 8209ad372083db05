// The commands on the selected row that copy, open, describe and merge its file (6026, 6027,
// 6029 to 6033), on real runs over temp folders.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/notebook.h>

#include <filesystem>

#include "core/file_operation_history.h"
#include "fakes/recording_launcher.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "mainwindow/main_frame_ids.h"
#include "mainwindow/main_frame_window_fixture.h"
#include "viewer/base_selection_dialog.h"
#include "viewer/merge_dialog_nway.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using GuiTest::ScriptedDialogs;
using TestKit::ReadFile;
using TestKit::WriteFile;

// This is the success text when the copy left an undo entry behind; a copy with nothing to undo
// shows only the first sentence.
constexpr const char* kCopiedText = "File copied successfully.\n\nUndo available via Edit \xE2\x86\x92 Undo (Ctrl+Z).";
constexpr const char* kCopyFailedText =
    "Could not copy the file.\n\nCheck that the destination directory is writable and has enough space.";

class CopyMergeCommandsTest : public TestKit::MainFrameWindowTest {
 protected:
  // The frame uses the recording launcher in place of real program launches, and keeps its
  // versions under dir/versions so the tests can find and count the version files.
  void MakeFrameOverFakes() {
    MainFrameServices services;
    services.launcher = launcher;
    MakeFrame(services);
    frame->versionStore.SetVersionsDirectory(dir / "versions");
  }
  // A run of the named folders below dir, ending with the row of path selected.
  void RunAndSelect(std::initializer_list<const char*> folders, const std::string& path) {
    std::vector<std::string> paths;
    for (const char* folder : folders) paths.push_back(dir / folder);
    RunToEnd(paths);
    SelectRow(path);
  }
  // The undo entry's text and state, as the menu shows them when it opens.
  std::pair<std::string, bool> UndoEntry() {
    // The update event goes through the frame's own handlers, so the label and enabled state come
    // from the frame's update logic and not from a menu item.
    wxUpdateUIEvent event(kIdUndo);
    frame->ProcessWindowEvent(event);
    return {FromWx(event.GetText()), event.GetEnabled()};
  }
  // A merge dialog answered Save after the button `use` resolved every conflict.
  static std::function<int(wxDialog&)> ResolveWith(int use, std::vector<std::string> expectedTabs,
                                                    const std::string& screenshot) {
    // The handler answers Cancel when the dialog is not an N-way merge. Otherwise it checks the
    // title and tab names, shows the dialog for a screenshot, and clicks use until every conflict
    // is resolved; the guard stops after 10 clicks if that never happens. It returns OK, which
    // stands for Save.
    return [=](wxDialog& dialog) {
      auto* merge = dynamic_cast<MergeDialogNWay*>(&dialog);
      EXPECT_NE(merge, nullptr);
      if (merge == nullptr) return wxID_CANCEL;
      EXPECT_EQ(FromWx(dialog.GetTitle()), "N-Way Merge: notes.txt");
      std::vector<std::string> tabs;
      wxNotebook* notebook = GuiTest::ChildrenOf<wxNotebook>(&dialog).at(0);
      for (size_t i = 0; i < notebook->GetPageCount(); ++i) tabs.push_back(FromWx(notebook->GetPageText(i)));
      EXPECT_EQ(tabs, expectedTabs);
      dialog.Show();
      GuiTest::Pump();
      GuiTest::SaveScreenshot(&dialog, screenshot);
      for (int guard = 0; guard < 10 && !merge->AllConflictsResolved(); ++guard) {
        GuiTest::SendButton(dialog.FindWindow(use));
      }
      EXPECT_TRUE(merge->AllConflictsResolved());
      dialog.Hide();
      return wxID_OK;
    };
  }

  std::shared_ptr<TestKit::RecordingLauncher> launcher = std::make_shared<TestKit::RecordingLauncher>();
};

// b's CRLF copy is overwritten with a's text. The old bytes must be kept as a version whose name
// ends with _copy_overwrite_x.txt, and undo must restore them exactly, which cmp confirms with
// exit code 0 against old-copy.txt.
TEST_F(CopyMergeCommandsTest, CopyToRightOverAFileKeepsAVersionAndAnUndoThatRestoresItsBytes) {
  WriteFile(dir / "a/docs/x.txt", "the new text\n");
  WriteFile(dir / "b/docs/x.txt", "the old text\r\n");
  WriteFile(dir / "old-copy.txt", "the old text\r\n");
  MakeFrameOverFakes();
  RunAndSelect({"a", "b"}, "docs/x.txt");
  // Before any copy, the undo entry has the plain label and is disabled.
  EXPECT_EQ(UndoEntry(), std::make_pair(std::string("&Undo\tCtrl+Z"), false));

  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Success", kCopiedText);
  GuiTest::SendMenu(frame, kIdCopyToRight);
  EXPECT_EQ(ReadFile(dir / "b/docs/x.txt"), "the new text\n");
  const std::vector<FileVersion> versions = frame->versionStore.ListVersions(dir / "b/docs/x.txt");
  ASSERT_EQ(versions.size(), 1u);
  EXPECT_EQ(ReadFile(versions[0].versionPath), "the old text\r\n");
  EXPECT_TRUE(versions[0].versionPath.ends_with("_copy_overwrite_x.txt")) << versions[0].versionPath;
  EXPECT_EQ(UndoEntry(), std::make_pair(std::string("&Undo \"File copy\"\tCtrl+Z"), true));

  // Undo first asks for confirmation (Yes), then reports one file restored, and after that the
  // entry goes back to disabled.
  dialogs.ExpectMessage(wxID_YES, "Undo File Operation");
  dialogs.ExpectMessage(wxID_OK, "Undo", "Undo complete. 1 file(s) restored.");
  GuiTest::SendMenu(frame, kIdUndo);
  EXPECT_EQ(TestKit::RunShell("cmp " + TestKit::ShellQuote(dir / "b/docs/x.txt") + " " +
                              TestKit::ShellQuote(dir / "old-copy.txt"))
                .exitCode,
            0);
  EXPECT_EQ(UndoEntry(), std::make_pair(std::string("&Undo\tCtrl+Z"), false));
}

// Copying to the left creates sub/only-b.txt in a, including its folder. Nothing was overwritten,
// so no version and no undo entry are made.
TEST_F(CopyMergeCommandsTest, CopyToLeftMakesAMissingFileBelowSource1WithoutVersionOrUndo) {
  WriteFile(dir / "a/same.txt", "same\n");
  WriteFile(dir / "b/same.txt", "same\n");
  WriteFile(dir / "b/sub/only-b.txt", "from b\n");
  MakeFrameOverFakes();
  RunAndSelect({"a", "b"}, "sub/only-b.txt");

  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Success", "File copied successfully.");  // no undo to offer
  GuiTest::SendMenu(frame, kIdCopyToLeft);
  EXPECT_EQ(ReadFile(dir / "a/sub/only-b.txt"), "from b\n");
  EXPECT_FALSE(FileOperationHistory::Instance().CanUndo());
  EXPECT_FALSE(fs::exists(dir / "versions") && !fs::is_empty(dir / "versions"));

  // The row is not refreshed: to the right its first source still lacks the file.
  dialogs.ExpectMessage(wxID_OK, "Copy Failed", "Source file does not exist.");
  GuiTest::SendMenu(frame, kIdCopyToRight);
}

TEST_F(CopyMergeCommandsTest, ACopyWhosePathLeavesTheDestinationFailsAndWritesNothing) {
  WriteFile(dir / "a/x.txt", "x\n");
  WriteFile(dir / "b/y.txt", "y\n");
  MakeFrameOverFakes();
  RunAndSelect({"a", "b"}, "x.txt");
  // A row whose path climbs out of the destination, as a hostile listing could give.
  ComparisonResult crafted = *frame->GetSelectedResult();
  crafted.relativePath = "../escaped.txt";
  frame->allResults.push_back(crafted);
  frame->RefreshResults();
  SelectRow("../escaped.txt");
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Copy Failed", kCopyFailedText);
  GuiTest::SendMenu(frame, kIdCopyToRight);
  EXPECT_FALSE(fs::exists(dir / "escaped.txt"));
  EXPECT_FALSE(fs::exists(dir / "b/x.txt"));
}

// a lacks docs/x.txt, so both open commands use b's file, the first source that has it. The
// launcher records argument lists instead of running xdg-open.
TEST_F(CopyMergeCommandsTest, PropertiesAndTheOpenCommandsUseTheFirstPresentRecordedFile) {
  WriteFile(dir / "a/other.txt", "z\n");
  WriteFile(dir / "b/docs/x.txt", "bb\n");
  WriteFile(dir / "c/docs/x.txt", "ccc\n");
  MakeFrameOverFakes();
  RunAndSelect({"a", "b", "c"}, "docs/x.txt");

  GuiTest::SendMenu(frame, kIdOpenWithDefaultProgram);
  GuiTest::SendMenu(frame, kIdOpenContainingFolder);
  EXPECT_EQ(launcher->launched, (std::vector<std::vector<std::string>>{{"xdg-open", dir / "b/docs/x.txt"},
                                                                        {"xdg-open", dir / "b/docs"}}));

  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "File Properties");
  GuiTest::SendMenu(frame, kIdFileProperties);
  const std::string& text = dialogs.SeenDialogs().at(0).message;
  EXPECT_TRUE(text.starts_with("File: docs/x.txt\n\nStatus: ")) << text;
  const std::string& a = frame->lastSources[0].displayName;
  const std::string& b = frame->lastSources[1].displayName;
  EXPECT_NE(text.find("--- Source 1 (" + a + ") ---\n(File does not exist)\n\n"), std::string::npos) << text;
  // "bb\n" is 3 bytes, so Source 2 reports a size of 3. Source 1's section says the file does not
  // exist, and c's section shows its path.
  EXPECT_NE(text.find("--- Source 2 (" + b + ") ---\nSize: 3 bytes\nModified: "), std::string::npos) << text;
  EXPECT_NE(text.find("Path: " + dir / "c/docs/x.txt" + "\n\n"), std::string::npos) << text;

  // A row none of whose instances has a local file opens nothing.
  ComparisonResult remote = *frame->GetSelectedResult();
  remote.relativePath = "remote.txt";
  for (FileInstance& instance : remote.instances) instance.absolutePath.clear();
  frame->allResults.push_back(remote);
  frame->RefreshResults();
  // With every absolutePath cleared there is nothing local to open, so both commands are ignored
  // and the launcher still holds 2 entries.
  SelectRow("remote.txt");
  GuiTest::SendMenu(frame, kIdOpenWithDefaultProgram);
  GuiTest::SendMenu(frame, kIdOpenContainingFolder);
  EXPECT_EQ(launcher->launched.size(), 2u);
}

// The only-b.txt row exists in one source only, so the merge stops with an error before any file
// dialog. For notes.txt, sources a and c are merged against the chosen base, and the saved result
// keeps a's line and the CRLF endings.
TEST_F(CopyMergeCommandsTest, ThreeWayMergesSources1And3AgainstTheChosenBaseAndKeepsCrLf) {
  WriteFile(dir / "a/notes.txt", "one\r\ntwo left\r\nthree\r\n");
  WriteFile(dir / "b/only-b.txt", "b\r\n");
  WriteFile(dir / "c/notes.txt", "one\r\ntwo right\r\nthree\r\n");
  WriteFile(dir / "base.txt", "one\r\ntwo\r\nthree\r\n");
  MakeFrameOverFakes();
  RunAndSelect({"a", "b", "c"}, "only-b.txt");

  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Error", "Need at least 2 file versions for merge.");  // before any file dialog
  GuiTest::SendMenu(frame, kIdThreeWayMergeSelected);

  SelectRow("notes.txt");
  const std::string target = dir / "out/merged.txt";
  fs::create_directories(dir / "out");
  dialogs.ExpectOpenFile(dir / "base.txt");
  dialogs.ExpectDialog(ResolveWith(kIdUseFirstSource + 1, {"Base", "Left", "Right"}, "three_way_merge_dialog"));
  dialogs.ExpectSaveFile(target);
  dialogs.ExpectMessage(wxID_OK, "Success", "Merge completed successfully!");
  GuiTest::SendMenu(frame, kIdThreeWayMergeSelected);
  // Dialogs seen, in order: 0 is the error, 1 is the base file picker, 2 is the merge dialog, 3 is
  // the save dialog, whose proposed name is the row's file name.
  EXPECT_EQ(dialogs.SeenDialogs().at(1).title, "Select BASE file (common ancestor)");
  EXPECT_EQ(dialogs.SeenDialogs().at(3).title, "Save merged result");
  EXPECT_EQ(dialogs.SeenDialogs().at(3).value, "notes.txt");
  EXPECT_EQ(ReadFile(target), "one\r\ntwo left\r\nthree\r\n");

  // Save with a conflict still open writes nothing and says nothing.
  fs::remove(target);
  dialogs.ExpectOpenFile(dir / "base.txt");
  // The merge dialog returns OK with its conflicts untouched. No save dialog is scripted, and no
  // file may be written.
  dialogs.ExpectDialog([](wxDialog&) { return wxID_OK; });
  GuiTest::SendMenu(frame, kIdThreeWayMergeSelected);
  EXPECT_FALSE(fs::exists(target));
}

// b lacks notes.txt, so its tab gets an empty text. The base selection dialog lists all 4 sources,
// OK picks the first one, and resolving with the base button gives a's text as the merged result.
TEST_F(CopyMergeCommandsTest, NWayMergesFourSourcesWithAnEmptyTextForTheOneWithoutTheFile) {
  WriteFile(dir / "a/notes.txt", "one\ntwo a\nthree\n");
  WriteFile(dir / "b/other.txt", "b\n");
  WriteFile(dir / "c/notes.txt", "one\ntwo c\nthree\n");
  WriteFile(dir / "d/notes.txt", "one\ntwo d\nthree\n");
  MakeFrameOverFakes();
  RunAndSelect({"a", "b", "c", "d"}, "notes.txt");

  const std::string target = dir / "merged.txt";
  ScriptedDialogs dialogs;
  dialogs.ExpectDialog([&](wxDialog& dialog) {
    EXPECT_NE(dynamic_cast<BaseSelectionDialog*>(&dialog), nullptr);
    const std::vector<wxListBox*> lists = GuiTest::ChildrenOf<wxListBox>(&dialog);
    EXPECT_EQ(lists.size() == 1 ? lists[0]->GetCount() : 0u, 4u);
    return wxID_OK;  // the first source as the base
  });
  std::vector<std::string> tabs;
  for (const SourceLocation& source : frame->lastSources) tabs.push_back(source.displayName);
  dialogs.ExpectDialog(ResolveWith(kIdUseBase, tabs, "nway_merge_dialog"));
  dialogs.ExpectSaveFile(target);
  dialogs.ExpectMessage(wxID_OK, "Success", "N-Way Merge completed successfully!\n\nMerged 4 sources into: " + target);
  GuiTest::SendMenu(frame, kIdNWayMergeSelected);
  EXPECT_EQ(ReadFile(target), "one\ntwo a\nthree\n");

  // A target the merge cannot be written to: a folder of that name.
  fs::create_directories(dir / "taken");
  // Saving to an existing folder fails, so the error message is shown and the folder remains a
  // folder.
  dialogs.ExpectDialog([](wxDialog&) { return wxID_OK; });
  dialogs.ExpectDialog(ResolveWith(kIdUseBase, tabs, "nway_merge_dialog_again"));
  dialogs.ExpectSaveFile(dir / "taken");
  dialogs.ExpectMessage(wxID_OK, "Error", "Failed to save merged file");
  GuiTest::SendMenu(frame, kIdNWayMergeSelected);
  EXPECT_TRUE(fs::is_directory(dir / "taken"));

  // A version that exists in the row but can no longer be read is never merged as empty.
  fs::remove(dir / "c/notes.txt");
  // Once c's file is gone, the merge stops with an error naming source 3 before any dialog is
  // opened.
  dialogs.ExpectMessage(wxID_OK, "File Access Error", "Could not read the version of source 3.");
  GuiTest::SendMenu(frame, kIdNWayMergeSelected);
}

// Before any run, both merge buttons are disabled. After a three-source run they are labeled and
// enabled, Merge File opens the base selection dialog and 3-Way Merge opens the base file picker;
// cancelling either one ends the command.
TEST_F(CopyMergeCommandsTest, AfterARunTheMergeButtonsAreOnAndRunTheirCommands) {
  for (const char* name : {"a", "b", "c", "d"}) WriteFile(dir / (std::string(name) + "/x.txt"), name);
  MakeFrameOverFakes();
  EXPECT_FALSE(frame->resultButtons[1]->IsEnabled());
  EXPECT_FALSE(frame->resultButtons[2]->IsEnabled());
  RunAndSelect({"a", "b", "c"}, "x.txt");
  EXPECT_EQ(FromWx(frame->resultButtons[1]->GetLabel()), "Merge File");
  EXPECT_EQ(FromWx(frame->resultButtons[2]->GetLabel()), "3-Way Merge");
  EXPECT_TRUE(frame->resultButtons[1]->IsEnabled());
  EXPECT_TRUE(frame->resultButtons[2]->IsEnabled());
  GuiTest::SaveScreenshot(frame, "merge_buttons_after_run");

  ScriptedDialogs dialogs;
  dialogs.ExpectDialog([](wxDialog& dialog) {
    EXPECT_NE(dynamic_cast<BaseSelectionDialog*>(&dialog), nullptr);
    return wxID_CANCEL;
  });
  GuiTest::SendButton(frame->resultButtons[1]);
  dialogs.ExpectOpenFile("", wxID_CANCEL);
  GuiTest::SendButton(frame->resultButtons[2]);
  EXPECT_EQ(dialogs.SeenDialogs().back().title, "Select BASE file (common ancestor)");

  // Running again over four sources keeps Merge File enabled but turns 3-Way Merge off.
  RunAndSelect({"a", "b", "c", "d"}, "x.txt");
  EXPECT_TRUE(frame->resultButtons[1]->IsEnabled());
  EXPECT_FALSE(frame->resultButtons[2]->IsEnabled());  // more than three sources
}

}  // namespace
}  // namespace Tarnwell
