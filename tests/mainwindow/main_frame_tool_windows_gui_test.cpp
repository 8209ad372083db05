// The archive, CSV and tool window commands and Compare Specific Files, from the main window's
// menu to the window each opens, with every dialog answered by ScriptedDialogs.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/dataview.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/stattext.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/xlsx/xlsx_fixtures.h"
#include "compare/csv_comparison_dialog.h"
#include "compare/excel_compare_dialog.h"
#include "compare/hex_compare_dialog.h"
#include "compare/model/file_viewer_plugin_registry.h"
#include "compare/patch_generator_dialog.h"
#include "compare/patch_viewer_dialog.h"
#include "dialogs/three_way_folder_merge_dialog.h"
#include "fakes/fake_viewer_plugin.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "mainwindow/main_frame_ids.h"
#include "mainwindow/main_frame_window_fixture.h"
#include "mainwindow/model/archive_comparison_report.h"
#include "mainwindow/model/archive_contents_report.h"
#include "mainwindow/results_model.h"
#include "tools/registry_toolkit_dialog.h"
#include "tools/text_editor_frame.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::ScriptedDialogs;
using TestKit::RunShell;
using TestKit::ShellQuote;
using TestKit::WriteFile;

// Returns the top-level windows of the given type. Windows already being deleted are skipped, so a
// window destroyed but not yet freed is not counted as open.
template <class Window>
std::vector<Window*> OpenWindows() {
  std::vector<Window*> found;
  for (wxWindow* window : wxTopLevelWindows) {
    if (auto* typed = dynamic_cast<Window*>(window); typed != nullptr && !window->IsBeingDeleted()) {
      found.push_back(typed);
    }
  }
  return found;
}

class MainFrameToolsTest : public TestKit::MainFrameWindowTest {
 protected:
  // A zip of the named files (each holding its own name), made with zip.
  std::string Zip(const std::string& path, const std::vector<std::string>& names) {
    // The files are written under a sibling ".tree" folder. zip runs from inside it on ".", so the
    // entries are relative paths such as "sub/y.txt" and not absolute ones; a non-zero exit from
    // zip fails the test.
    const std::string tree = path + ".tree";
    for (const std::string& name : names) WriteFile(tree + "/" + name, name);
    EXPECT_EQ(RunShell("cd " + ShellQuote(tree) + " && zip -q -r " + ShellQuote(path) + " .").exitCode, 0);
    return path;
  }
  std::vector<std::string> SeenTitles(const ScriptedDialogs& dialogs) {
    std::vector<std::string> titles;
    // The titles of the dialogs the script has met, in the order they appeared.
    for (const auto& seen : dialogs.SeenDialogs()) titles.push_back(seen.title);
    return titles;
  }
  static void Screenshot(wxDialog& dialog, const std::string& name) {
    // Briefly shows a dialog that the script is handling so that it can be captured, then hides it
    // again before the script returns its answer.
    dialog.Show();
    GuiTest::Pump();
    GuiTest::SaveScreenshot(&dialog, name);
    dialog.Hide();
  }
};

TEST_F(MainFrameToolsTest, EveryCommandHasItsEntryAndSpecificFilesTakesCtrlShiftF) {
  MakeFrame();
  wxMenuBar* bar = frame->GetMenuBar();
  // Right after the frame is made, before any run, every listed command must already be enabled on
  // the menu bar.
  for (int id : {kIdShowArchiveContents, kIdCompareArchiveWithFolder, kIdCompareArchives, kIdOpenCsvComparison,
                 kIdGeneratePatch, kIdOpenPatchFile, kIdHexView, kIdOpenTextEditor, kIdThreeWayFolderMerge,
                 kIdCompareExcelFiles, kIdRegistryToolkit, kIdCompareSpecificFiles}) {
    EXPECT_TRUE(bar->IsEnabled(id)) << id;
  }
  // Compare Specific Files takes Ctrl+Shift+F and Find in Files is checked on Ctrl+Shift+G, so the
  // two shortcuts never clash.
  EXPECT_EQ(FromWx(bar->FindItem(kIdCompareSpecificFiles)->GetAccel()->ToString()), "Ctrl+Shift+F");
  EXPECT_EQ(FromWx(bar->FindItem(kIdFindInFiles)->GetAccel()->ToString()), "Ctrl+Shift+G");
}

TEST_F(MainFrameToolsTest, ArchiveCommandsWorkOnTheSelectedRowsFirstLocalCopy) {
  MakeFrame();
  // pack.zip exists in b and c with different contents, so the expected reports reveal which copy
  // was used.
  Zip(dir / "b/pack.zip", {"x.txt", "sub/y.txt"});
  Zip(dir / "c/pack.zip", {"x.txt"});
  // The second archive lies outside every source; it only reaches the command through the
  // open-file picker.
  const std::string second = Zip(dir / "second.zip", {"x.txt", "z.txt"});
  WriteFile(dir / "folder/x.txt", "x.txt");
  WriteFile(dir / "a/other.txt", "o");
  // Source a has no pack.zip, so the row's first local copy is b's; all the expected messages
  // below are built from dir/b/pack.zip.
  RunToEnd({dir / "a", dir / "b", dir / "c"});
  {
    // The script expects no dialog at all, so with no row selected each archive command must end
    // without showing anything.
    ScriptedDialogs none;  // nothing selected: no command says a word
    for (int id : {kIdShowArchiveContents, kIdCompareArchiveWithFolder, kIdCompareArchives})
      GuiTest::SendMenu(frame, id);
  }
  SelectResult("pack.zip");
  const std::string archive = dir / "b/pack.zip";
  {
    ScriptedDialogs dialogs;
    // The expected text is ArchiveContentsBox's output for b's copy, so the test checks which
    // archive the command reads rather than the report's wording.
    dialogs.ExpectMessage(wxID_OK, "Archive Contents", ArchiveContentsBox(archive).message);
    GuiTest::SendMenu(frame, kIdShowArchiveContents);
  }
  {
    ScriptedDialogs dialogs;
    // Two runs of the command: the first picks the folder and gets the comparison box; the second
    // cancels the folder picker and must show nothing more.
    dialogs.ExpectFolder(dir / "folder")
        .ExpectMessage(wxID_OK, "Comparison Results", CompareArchiveWithFolderBox(archive, dir / "folder").message)
        .ExpectFolder(dir / "folder", wxID_CANCEL);
    GuiTest::SendMenu(frame, kIdCompareArchiveWithFolder);
    GuiTest::SendMenu(frame, kIdCompareArchiveWithFolder);
    EXPECT_EQ(SeenTitles(dialogs).front(), "Select Directory to Compare With Archive");
  }
  {
    ScriptedDialogs dialogs;
    // The same two rounds for archive against archive: the first compares b's copy with
    // second.zip, and the second cancels the file picker.
    dialogs.ExpectOpenFile(second)
        .ExpectMessage(wxID_OK, "Comparison Results", CompareArchivesBox(archive, second).message)
        .ExpectOpenFile(second, wxID_CANCEL);
    GuiTest::SendMenu(frame, kIdCompareArchives);
    GuiTest::SendMenu(frame, kIdCompareArchives);
    EXPECT_EQ(SeenTitles(dialogs).front(), "Select Second Archive to Compare");
  }
  // A plain text row: opening it as an archive fails, and the error box is expected.
  SelectResult("other.txt");
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_OK, "Archive Error");
    GuiTest::SendMenu(frame, kIdShowArchiveContents);
    // Only the fixed prefix of the details is checked; the text after it is not pinned down here.
    EXPECT_NE(dialogs.SeenDialogs().at(0).message.find("Details: Failed to open archive: "), std::string::npos);
  }
}

TEST_F(MainFrameToolsTest, CsvCommandOpensTheEmptyDialog) {
  MakeFrame();
  ScriptedDialogs dialogs;
  dialogs.ExpectDialog([](wxDialog& dialog) {
    EXPECT_NE(dynamic_cast<CSVComparisonDialog*>(&dialog), nullptr);
    EXPECT_EQ(FromWx(dialog.GetTitle()), "CSV/TSV Comparison");
    // The empty CSV dialog is ended with wxID_CLOSE, and no other dialog may follow.
    return wxID_CLOSE;
  });
  GuiTest::SendMenu(frame, kIdOpenCsvComparison);
}

TEST_F(MainFrameToolsTest, GeneratePatchOffersEveryRowTwoSourcesHold) {
  MakeFrame();
  WriteFile(dir / "a/one.txt", "same\n");
  WriteFile(dir / "b/one.txt", "same\n");
  WriteFile(dir / "a/two.txt", "left\n");
  WriteFile(dir / "b/two.txt", "right\n");
  WriteFile(dir / "a/alone.txt", "a\n");
  // one.txt is identical in both sources, two.txt differs and alone.txt exists only in a, so the
  // patch list should hold the two rows both sources share.
  RunToEnd({dir / "a", dir / "b"});
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectDialog([&](wxDialog& dialog) {
      EXPECT_NE(dynamic_cast<PatchGeneratorDialog*>(&dialog), nullptr);
      wxCheckListBox* list = ChildrenOf<wxCheckListBox>(&dialog).at(0);
      EXPECT_EQ(list->GetCount(), 2u) << "the identical and the differing file";
      // A run that completes under the dialog replaces the window's rows; the dialog keeps its own.
      frame->allResults.clear();
      // Clearing the frame's rows and freeing their storage while the dialog is still open forces
      // the selection below to work from the dialog's own copy of the rows.
      frame->allResults.shrink_to_fit();
      // Row 1 must be two.txt, since the diff pane it fills is expected to contain "+right".
      list->SetSelection(1);
      // SetSelection sends no event, so a listbox event is built and processed by hand to reach
      // the dialog's selection handler.
      wxCommandEvent select(wxEVT_LISTBOX, list->GetId());
      select.SetInt(1);
      select.SetEventObject(list);
      list->GetEventHandler()->ProcessEvent(select);
      const std::vector<wxTextCtrl*> panes = ChildrenOf<wxTextCtrl>(&dialog);
      EXPECT_NE(FromWx(panes.at(0)->GetValue()).find("+right"), std::string::npos);
      return wxID_CANCEL;
    });
    GuiTest::SendMenu(frame, kIdGeneratePatch);
  }
  // c and d share no file, so no row is held by two sources and the command only reports that
  // there is nothing to patch.
  WriteFile(dir / "c/only-c.txt", "c\n");
  WriteFile(dir / "d/only-d.txt", "d\n");
  RunToEnd({dir / "c", dir / "d"});
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Generate Patch", "No differing files found in the current comparison.");
  GuiTest::SendMenu(frame, kIdGeneratePatch);
}

TEST_F(MainFrameToolsTest, FileToolsAskForTheirFileAndOpenOnIt) {
  MakeFrame();
  // A minimal unified diff with one hunk that changes "old" to "new".
  WriteFile(dir / "change.patch", "--- a/x.txt\n+++ b/x.txt\n@@ -1 +1 @@\n-old\n+new\n");
  // The explicit length of 3 keeps the three raw bytes as written.
  WriteFile(dir / "data.bin", std::string("\x01\x02\x03", 3));
  ScriptedDialogs dialogs;
  // The script follows the commands below in order: the first patch picker is cancelled and opens
  // nothing, the second opens the viewer, the hex command asks for a file and shows its viewer,
  // and the registry toolkit opens with no picker.
  dialogs.ExpectOpenFile(dir / "change.patch", wxID_CANCEL)
      .ExpectOpenFile(dir / "change.patch")
      .ExpectDialog([&](wxDialog& dialog) {
        EXPECT_NE(dynamic_cast<PatchViewerDialog*>(&dialog), nullptr);
        EXPECT_NE(FromWx(dialog.GetTitle()).find(dir / "change.patch"), std::string::npos);
        return wxID_CLOSE;
      })
      .ExpectOpenFile(dir / "data.bin")
      .ExpectDialog([&](wxDialog& dialog) {
        EXPECT_NE(dynamic_cast<HexCompareDialog*>(&dialog), nullptr);
        return wxID_CLOSE;
      })
      .ExpectDialog([](wxDialog& dialog) {
        EXPECT_NE(dynamic_cast<RegistryToolkitDialog*>(&dialog), nullptr);
        return wxID_CANCEL;
      });
  GuiTest::SendMenu(frame, kIdOpenPatchFile);
  GuiTest::SendMenu(frame, kIdOpenPatchFile);
  GuiTest::SendMenu(frame, kIdHexView);
  // Lets any queued destruction finish, so the check below sees whether the hex viewer is truly
  // gone.
  GuiTest::Pump();
  EXPECT_TRUE(OpenWindows<HexCompareDialog>().empty()) << "the command destroys the hex view it made";
  GuiTest::SendMenu(frame, kIdRegistryToolkit);
  // The viewers' titles are built from the chosen paths: the patch viewer's title holds the full
  // path, and the hex viewer's title ends in "...)".
  EXPECT_EQ(SeenTitles(dialogs),
            (std::vector<std::string>{"Open Patch File", "Open Patch File", "Patch Viewer - " + (dir / "change.patch"),
                                      "Open File for Hex View", "Hex Viewer (" + (dir / "data.bin") + "...)",
                                      "Registry Toolkit"}));
}

TEST_F(MainFrameToolsTest, TextEditorsStayOpenSideBySide) {
  MakeFrame();
  WriteFile(dir / "one.txt", "one\n");
  WriteFile(dir / "two.txt", "two\n");
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectOpenFile(dir / "one.txt")
        .ExpectOpenFile(dir / "two.txt")
        .ExpectOpenFile(dir / "one.txt", wxID_CANCEL);
    // Three sends: the first two open editors on one.txt and two.txt, and the third cancels its
    // picker and opens nothing.
    for (int i = 0; i < 3; ++i) GuiTest::SendMenu(frame, kIdOpenTextEditor);
    EXPECT_EQ(dialogs.SeenDialogs().at(0).title, "Open File in Text Editor");
  }
  GuiTest::Pump();
  // The editors are modeless frames, so they are still open after the script has ended.
  const std::vector<TextEditorFrame*> editors = OpenWindows<TextEditorFrame>();
  ASSERT_EQ(editors.size(), 2u);
  for (TextEditorFrame* editor : editors) {
    EXPECT_TRUE(editor->IsShown());
    EXPECT_EQ(editor->GetParent(), frame);
  }
}

TEST_F(MainFrameToolsTest, ThreeWayFolderMergeTakesThreeLocalFoldersOrAsksForThem) {
  MakeFrame();
  // Each of the three folders holds f.txt, whose content is the folder's name.
  for (const char* name : {"base", "ours", "theirs"}) WriteFile(dir / (std::string(name) + "/f.txt"), name);
  auto expectMerge = [&](ScriptedDialogs& dialogs) {
    dialogs.ExpectDialog([&](wxDialog& dialog) {
      auto* merge = dynamic_cast<ThreeWayFolderMergeDialog*>(&dialog);
      EXPECT_NE(merge, nullptr);
      if (merge == nullptr) return wxID_CLOSE;
      EXPECT_EQ(merge->Model().basePath, dir / "base");
      EXPECT_EQ(merge->Model().oursPath, dir / "ours");
      EXPECT_EQ(merge->Model().theirsPath, dir / "theirs");
      EXPECT_EQ(merge->Model().baseLabel, "BASE");
      EXPECT_EQ(merge->Model().oursLabel, "OURS");
      EXPECT_EQ(merge->Model().theirsLabel, "THEIRS");
      return wxID_CLOSE;
    });
  };
  // A repository source stands between base and ours. The merge is still expected to take base,
  // ours and theirs, so the non-local source is passed over and the first three local folders are
  // used.
  SourceLocation repository(dir / "repo");
  repository.type = GIT_REPO;
  frame->lastSources = {SourceLocation(dir / "base"), repository, SourceLocation(dir / "ours"),
                        SourceLocation(dir / "theirs")};
  {
    ScriptedDialogs dialogs;
    expectMerge(dialogs);
    GuiTest::SendMenu(frame, kIdThreeWayFolderMerge);
  }
  // With only two local sources, the command asks for all three folders in turn instead of using
  // the two it has.
  frame->lastSources = {SourceLocation(dir / "base"), SourceLocation(dir / "ours")};
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectFolder(dir / "base").ExpectFolder(dir / "ours").ExpectFolder(dir / "theirs");
    expectMerge(dialogs);
    // The second round answers BASE and then cancels at OURS; no THEIRS picker and no merge dialog
    // may follow.
    dialogs.ExpectFolder(dir / "base").ExpectFolder(dir / "ours", wxID_CANCEL);
    GuiTest::SendMenu(frame, kIdThreeWayFolderMerge);
    GuiTest::SendMenu(frame, kIdThreeWayFolderMerge);
    EXPECT_EQ(SeenTitles(dialogs),
              (std::vector<std::string>{"Select BASE directory", "Select OURS directory", "Select THEIRS directory",
                                        "Three-Way Folder Merge", "Select BASE directory", "Select OURS directory"}))
        << "Cancel in the OURS picker ends the command";
  }
}

TEST_F(MainFrameToolsTest, ExcelFilesAreAskedForInTurn) {
  MakeFrame();
  const std::string first = dir / "first.xlsx";
  const std::string second = dir / "second.xlsx";
  auto sheet = [](const std::string& text) {
    // One sheet row with a single inline string cell at A1 holding the given text, so the two
    // workbooks differ in exactly one cell.
    return TestKit::SheetXml("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + text + "</t></is></c></row>");
  };
  TestKit::WriteZip(first, TestKit::WorkbookEntries({{"Sheet1", sheet("one")}}));
  TestKit::WriteZip(second, TestKit::WorkbookEntries({{"Sheet1", sheet("two")}}));
  ScriptedDialogs dialogs;
  // The first round picks both workbooks in turn and gets the comparison dialog; the second round
  // cancels the second picker, after which no dialog may open.
  dialogs.ExpectOpenFile(first).ExpectOpenFile(second).ExpectDialog([&](wxDialog& dialog) {
    EXPECT_NE(dynamic_cast<ExcelCompareDialog*>(&dialog), nullptr);
    return wxID_CLOSE;
  });
  dialogs.ExpectOpenFile(first).ExpectOpenFile(second, wxID_CANCEL);
  GuiTest::SendMenu(frame, kIdCompareExcelFiles);
  GuiTest::SendMenu(frame, kIdCompareExcelFiles);
  EXPECT_EQ(SeenTitles(dialogs),
            (std::vector<std::string>{"Open first Excel file", "Open second Excel file", "Excel Table Compare",
                                      "Open first Excel file", "Open second Excel file"}));
}

class CompareSpecificFilesTest : public MainFrameToolsTest {
 protected:
  void TearDown() override {
    // The plugin registry is a single shared instance, so plugins registered by a test would
    // otherwise remain for the tests that run after it.
    FileViewerPluginRegistry::Instance().plugins.clear();
    MainFrameToolsTest::TearDown();
  }
  // Sends the command; inside the collecting dialog, collect runs with the dialog and the
  // script, and the dialog ends with answer.
  void Collect(ScriptedDialogs& dialogs, const std::function<void(wxDialog&)>& collect, int answer = wxID_OK) {
    // collect and answer are copied into the step because the step runs later, during the command;
    // the caller's reference to collect may be gone by then.
    dialogs.ExpectDialog([collect, answer](wxDialog& dialog) {
      collect(dialog);
      return answer;
    });
  }
  static wxButton* Button(wxDialog& dialog, const std::string& label) {
    for (wxButton* button : ChildrenOf<wxButton>(&dialog)) {
      if (FromWx(button->GetLabel()) == label) return button;
    }
    // Records a non-fatal failure and returns nullptr.
    ADD_FAILURE() << "no button " << label;
    return nullptr;
  }
  static std::vector<std::string> Rows(wxDialog& dialog) {
    std::vector<std::string> rows;
    // The first listbox in the dialog is taken to be the list of chosen files.
    wxListBox* list = ChildrenOf<wxListBox>(&dialog).at(0);
    for (unsigned i = 0; i < list->GetCount(); ++i) rows.push_back(FromWx(list->GetString(i)));
    return rows;
  }
  std::vector<std::string> Files(const std::vector<std::string>& names) {
    std::vector<std::string> paths;
    for (const std::string& name : names) {
      // Each file's content is its own name plus a newline, so no two picked files are identical.
      WriteFile(dir / ("picked/" + name), name + "\n");
      paths.push_back(dir / ("picked/" + name));
    }
    return paths;
  }
};

TEST_F(CompareSpecificFilesTest, CollectsUpToEightFilesAndRefusesFewerThanTwo) {
  MakeFrame();
  // Ten files, two more than the list's limit of eight.
  const std::vector<std::string> ten = Files({"f0", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9"});
  ScriptedDialogs dialogs;
  Collect(dialogs, [&](wxDialog& dialog) {
    EXPECT_EQ(FromWx(dialog.GetTitle()), "Compare Specific Files (N-Way)");
    EXPECT_EQ(dialog.GetSize(), dialog.FromDIP(wxSize(600, 380)));
    EXPECT_EQ(FromWx(ChildrenOf<wxStaticText>(&dialog).at(0)->GetLabel()), "Files to compare (2-8):");
    // Each Browse takes the next ExpectMultipleOpenFile answer queued below, so the first eight
    // paths fill the list in the order given.
    for (int pick = 0; pick < 8; ++pick) GuiTest::SendButton(Button(dialog, "Browse..."));
    EXPECT_EQ(Rows(dialog), std::vector<std::string>(ten.begin(), ten.begin() + 8));
    Screenshot(dialog, "compare_specific_files");
    for (int pick = 8; pick < 10; ++pick) GuiTest::SendButton(Button(dialog, "Browse..."));
    // With eight rows already listed, the two extra Browse presses must add nothing.
    EXPECT_EQ(Rows(dialog).size(), 8u) << "nothing more while eight rows stand";
    wxListBox* list = ChildrenOf<wxListBox>(&dialog).at(0);
    // In the multi-selection list each SetSelection adds a row without clearing the others, so
    // rows 1 to 7 end up selected together and only row 0 is left after the removal.
    for (unsigned row = 1; row < 8; ++row) list->SetSelection(static_cast<int>(row));
    GuiTest::SendButton(Button(dialog, "Remove Selected"));
    EXPECT_EQ(Rows(dialog), std::vector<std::string>{ten[0]});
    // A second Remove with nothing selected must leave the single row in place.
    GuiTest::SendButton(Button(dialog, "Remove Selected"));
    EXPECT_EQ(Rows(dialog).size(), 1u) << "nothing is selected";
  });
  for (const std::string& path : ten) dialogs.ExpectMultipleOpenFile(path);
  // The dialog ends with OK and only one file listed, which is fewer than two, so the command
  // shows this box and opens no viewer.
  dialogs.ExpectMessage(wxID_OK, "Compare Files", "Select at least 2 files.");
  GuiTest::SendMenu(frame, kIdCompareSpecificFiles);
  // Index 0 is the collecting dialog itself, and index 1 is the first file picker opened from it.
  EXPECT_EQ(dialogs.SeenDialogs().at(1).title, "Select files to compare");

  ScriptedDialogs cancelled;
  // The collecting dialog ends with Cancel after one Browse, so no viewer and no message may
  // follow.
  Collect(
      cancelled, [&](wxDialog& dialog) { GuiTest::SendButton(Button(dialog, "Browse...")); }, wxID_CANCEL);
  cancelled.ExpectMultipleOpenFile(ten[0]);
  GuiTest::SendMenu(frame, kIdCompareSpecificFiles);  // Cancel: no viewer and no message
}

TEST_F(CompareSpecificFilesTest, TheFirstFilesExtensionPicksTheViewer) {
  MakeFrame();
  // The raw pointers are kept so the test can read each plugin's calls after the registry takes
  // ownership; TearDown clears the registry.
  auto* models = new TestKit::FakeViewerPlugin("Models", {".stl"});
  // A plugin registered for the empty extension, which the test expects to serve files whose names
  // have no dot.
  auto* plain = new TestKit::FakeViewerPlugin("No extension", {""});
  for (TestKit::FakeViewerPlugin* plugin : {models, plain}) {
    // Both plugins build a plain dialog titled "Plugin viewer", which pluginViewer below
    // recognises.
    plugin->makeViewer = [](wxWindow* parent) { return new wxDialog(parent, wxID_ANY, wxS("Plugin viewer")); };
  }
  FileViewerPluginRegistry::Instance().Register(std::unique_ptr<FileViewerPlugin>(models), "Test");
  FileViewerPluginRegistry::Instance().Register(std::unique_ptr<FileViewerPlugin>(plain), "Test");
  // "Data.STL" is upper case while the plugin lists ".stl", so the first case expects the
  // extension to match regardless of case.
  const std::vector<std::string> files = Files({"Data.STL", "other.obj", "Makefile", "a.txt", "b.txt"});
  // One Browse per file, so the list keeps the order given.
  auto collect = [&](ScriptedDialogs& dialogs, const std::vector<std::string>& picked) {
    // Only the count is copied into the step, and it presses Browse once per file.
    Collect(dialogs, [count = picked.size()](wxDialog& dialog) {
      for (size_t i = 0; i < count; ++i) GuiTest::SendButton(Button(dialog, "Browse..."));
    });
    for (const std::string& path : picked) dialogs.ExpectMultipleOpenFile(path);
  };
  auto pluginViewer = [](ScriptedDialogs& dialogs) {
    dialogs.ExpectDialog([](wxDialog& dialog) {
      EXPECT_EQ(FromWx(dialog.GetTitle()), "Plugin viewer");
      return wxID_CLOSE;
    });
  };
  {
    ScriptedDialogs dialogs;
    collect(dialogs, {files[0], files[1]});
    pluginViewer(dialogs);
    GuiTest::SendMenu(frame, kIdCompareSpecificFiles);
    // Only the first file's extension counts: other.obj goes to the same plugin with no plugin of
    // its own.
    ASSERT_EQ(models->calls.size(), 1u) << "Data.STL asks for .stl";
    EXPECT_EQ(models->calls[0].parent, frame);
    EXPECT_EQ(models->calls[0].names, (std::vector<std::string>{"Data.STL", "other.obj"}));
    EXPECT_EQ(models->calls[0].title, "File Comparison");
  }
  {
    ScriptedDialogs dialogs;
    collect(dialogs, {files[2], files[3]});
    pluginViewer(dialogs);
    GuiTest::SendMenu(frame, kIdCompareSpecificFiles);
    // Makefile has no dot, so the lookup uses the empty extension and reaches the plain plugin.
    ASSERT_EQ(plain->calls.size(), 1u) << "a first file without a dot asks with \"\"";
    EXPECT_EQ(plain->calls[0].paths, (std::vector<std::string>{files[2], files[3]}));
  }
  {
    ScriptedDialogs dialogs;
    collect(dialogs, {files[3], files[4]});
    dialogs.ExpectDialog([&](wxDialog& dialog) {
      // a.txt matches no registered plugin, so the built-in N-way viewer opens, titled after the
      // first file's name.
      EXPECT_NE(dynamic_cast<NWayDiffViewerDialog*>(&dialog), nullptr) << "no plugin views .txt";
      EXPECT_EQ(FromWx(dialog.GetTitle()), "N-Way File Comparison - a.txt");
      return wxID_CLOSE;
    });
    GuiTest::SendMenu(frame, kIdCompareSpecificFiles);
  }
  // The third comparison added no plugin call, so the total stays at the two made above.
  EXPECT_EQ(models->calls.size() + plain->calls.size(), 2u);
}

}  // namespace
}  // namespace Tarnwell
