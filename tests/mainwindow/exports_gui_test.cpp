// The export, report, filter, exclusion, review, info, column and parent-folder commands on a
// real main window, with their dialogs answered through the modal hook.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choicdlg.h>
#include <wx/dataview.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/treectrl.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "cli/collab_session.h"
#include "dialogs/directory_input_panel.h"
#include "engine/session_data.h"
#include "fakes/recording_collab_session.h"
#include "fakes/recording_launcher.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "mainwindow/main_frame_ids.h"
#include "mainwindow/main_frame_window_fixture.h"
#include "mainwindow/model/result_exports.h"
#include "mainwindow/results_model.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using GuiTest::ChildrenOf;
using GuiTest::ScriptedDialogs;
using TestKit::RecordingCollabSession;
using TestKit::ReadFile;
using TestKit::WriteFile;

// Fixture over the main-window fixture, adding helpers for menus, dialog check boxes and the
// results view.
class ExportsWindowTest : public TestKit::MainFrameWindowTest {
 protected:
  // Passes the recording launcher in, so a report's "open in browser" is recorded and no browser
  // starts.
  MainFrame* MakeFrameWithLauncher() {
    MainFrameServices services;
    services.launcher = launcher;
    return MakeFrame(services);
  }
  void Menu(int id) { GuiTest::SendMenu(frame, id); }
  wxCheckBox* BoxLabelled(wxWindow& window, const wxString& label) {
    for (wxCheckBox* box : ChildrenOf<wxCheckBox>(&window)) {
      if (box->GetLabel() == label) return box;
    }
    ADD_FAILURE() << "no check box " << label.utf8_string();
    return nullptr;
  }
  // Relative path of the row behind a view item, or an empty string when the item has no result.
  std::string ShownPath(const wxDataViewItem& item) {
    const ComparisonResult* row = frame->resultsModel->GetResult(item);
    return row != nullptr ? row->relativePath : std::string();
  }
  // One flag per view column, in column order, telling whether that column is hidden.
  std::vector<bool> HiddenColumns() {
    std::vector<bool> hidden;
    for (unsigned i = 0; i < frame->resultsView->GetColumnCount(); ++i) {
      hidden.push_back(frame->resultsView->GetColumn(i)->IsHidden());
    }
    return hidden;
  }

  std::shared_ptr<TestKit::RecordingLauncher> launcher = std::make_shared<TestKit::RecordingLauncher>();
};

TEST_F(ExportsWindowTest, CommandsAreEnabledAfterStartUp) {
  MakeFrame();
  // These commands are enabled on the menu bar right after start-up, before any comparison.
  for (int id : {kIdExportCsv, kIdEditFilters, kIdExportHtml, kIdExportJson, kIdFolderCompareReport, kIdCompareInfo,
                 kIdCustomiseColumns, kIdCompareParentFolders, kIdNextUnreviewed, kIdSuggestIgnorePatterns}) {
    wxMenuItem* item = frame->GetMenuBar()->FindItem(id);
    ASSERT_NE(item, nullptr) << id;
    EXPECT_TRUE(item->IsEnabled()) << id;
  }
  // These are also windows on the frame, found by id, and likewise enabled.
  for (int id : {kIdExportCsv, kIdEditFilters, kIdSelectFoldersToExclude}) {
    EXPECT_TRUE(frame->FindWindow(id)->IsEnabled()) << id;
  }
}

TEST_F(ExportsWindowTest, ExportsWriteEveryRowAndReportFailures) {
  MakeFrame();
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_OK, "Info", "No results to export");
    // With no rows, an export only reports that there is nothing to export.
    GuiTest::SendButton(frame->FindWindow(kIdExportCsv));
  }
  // Eight identical files and one changed pair, so filtering to differences leaves one shown row
  // of nine.
  for (int i = 0; i < 8; ++i) {
    WriteFile(dir / "a/same" + std::to_string(i) + ".txt", "same\n");
    WriteFile(dir / "b/same" + std::to_string(i) + ".txt", "same\n");
  }
  WriteFile(dir / "a/changed.txt", "one\n");
  WriteFile(dir / "b/changed.txt", "two\n");
  RunToEnd({dir / "a", dir / "b"});
  // The quick filter leaves only the changed row shown.
  GuiTest::SendToggle(frame->quickFilterToggles[1], true);  // only the differences are shown
  ASSERT_EQ(frame->shownResults.size(), 1u);

  const std::pair<int, ExportFormat> exports[] = {
      {kIdExportCsv, ExportFormat::Csv}, {kIdExportHtml, ExportFormat::Html}, {kIdExportJson, ExportFormat::Json}};
  // Each format goes through a save dialog and a success message. The written file still names all
  // nine files, so the export takes every row and not only the shown one.
  for (const auto& [id, format] : exports) {
    const ExportTexts& texts = ExportTextsOf(format);
    const std::string path = dir / "out/" + texts.defaultFileName;
    fs::create_directories(dir / "out");
    ScriptedDialogs dialogs;
    dialogs.ExpectSaveFile(path).ExpectMessage(wxID_OK, "Success", texts.successText);
    Menu(id);
    ASSERT_EQ(dialogs.SeenDialogs().size(), 2u);
    // The first dialog seen is the save dialog, titled after the format.
    EXPECT_EQ(dialogs.SeenDialogs()[0].title, texts.dialogTitle);
    const std::string written = ReadFile(path);
    for (int i = 0; i < 8; ++i) EXPECT_NE(written.find("same" + std::to_string(i) + ".txt"), std::string::npos);
    EXPECT_NE(written.find("changed.txt"), std::string::npos);
  }

  // A destination that cannot be written: /proc, where nobody makes files, and (not for root,
  // who writes anywhere else) a read-only folder.
  fs::create_directories(dir / "locked");
  ::chmod((dir / "locked").c_str(), 0555);
  // /proc refuses new files, and root is tried only on that path because a read-only folder would
  // not stop root.
  std::vector<std::string> blocked = {"/proc/results.json"};
  if (::geteuid() != 0) blocked.push_back(dir / "locked/results.json");
  for (const std::string& path : blocked) {
    ScriptedDialogs dialogs;
    dialogs.ExpectSaveFile(path).ExpectMessage(wxID_OK, "Export Failed",
                                               "Could not export to JSON.\n\nCheck that the destination is writable.");
    Menu(kIdExportJson);
  }
  ::chmod((dir / "locked").c_str(), 0755);
  // Permissions are restored before checking, so the check does not depend on the folder's mode,
  // and no file appeared.
  EXPECT_FALSE(fs::exists(dir / "locked/results.json"));
  // Skipped for root after its checks, to mark that the read-only case was not tried.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder, so only the blocked path was tried";
}

TEST_F(ExportsWindowTest, FolderReportTakesTheTickedKindsAndOpensInTheBrowser) {
  MakeFrameWithLauncher();
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_OK, "No Results", "No comparison results to report.\n\nRun a comparison first.");
    Menu(kIdFolderCompareReport);
  }
  // only-here.txt is an orphan, "two <of> three.txt" sits in two of three sources, and same.txt is
  // in all three.
  WriteFile(dir / "a/only-here.txt", "1");
  WriteFile(dir / "a/two <of> three.txt", "1");
  WriteFile(dir / "b/two <of> three.txt", "1");
  for (const char* source : {"a", "b", "c"}) WriteFile(dir / source + "/same.txt", "same");
  RunToEnd({dir / "a", dir / "b", dir / "c"});

  // Unticks every kind except orphans, which must already be ticked, and sets whether the report
  // opens in the browser.
  const auto onlyOrphans = [this](bool browser) {
    return [this, browser](wxDialog& dialog) {
      EXPECT_EQ(dialog.GetTitle(), wxS("Folder Compare Report"));
      for (const char* label :
           {"Files with differences", "Identical files", "Minor differences (whitespace / line endings)"}) {
        BoxLabelled(dialog, wxString::FromUTF8(label))->SetValue(false);
      }
      EXPECT_TRUE(BoxLabelled(dialog, wxS("Orphans (only in one source)"))->GetValue());
      BoxLabelled(dialog, wxS("Open report in browser when done"))->SetValue(browser);
      GuiTest::SaveDialogScreenshot(dialog, "folder_compare_report");
      return wxID_OK;
    };
  };
  const std::string report = dir / "my report.html";
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectDialog(onlyOrphans(true)).ExpectSaveFile(report);
    Menu(kIdFolderCompareReport);
    EXPECT_EQ(dialogs.SeenDialogs().back().title, "Save Folder Compare Report");
  }
  const std::string html = ReadFile(report);
  EXPECT_NE(html.find("only-here.txt"), std::string::npos);
  // The search avoids the angle brackets, so it passes however the HTML escapes them.
  EXPECT_EQ(html.find("three.txt"), std::string::npos);
  EXPECT_EQ(html.find("same.txt"), std::string::npos);
  ASSERT_EQ(launcher->launched.size(), 1u);
  // The launched file URL has the space in the name percent-encoded.
  EXPECT_EQ(launcher->launched[0][1], "file://" + (dir / "my%20report.html"));

  {
    ScriptedDialogs dialogs;
    dialogs.ExpectDialog(onlyOrphans(false))
        .ExpectSaveFile(report)
        .ExpectMessage(wxID_OK, "Report Saved", "Report saved to:\n" + report + "\n\n1 items included.");
    Menu(kIdFolderCompareReport);
  }
  {
    // With every box unticked, no save dialog appears, only the "nothing to report" message.
    ScriptedDialogs dialogs;  // nothing ticked: no file dialog
    dialogs
        .ExpectDialog([&](wxDialog& dialog) {
          for (wxCheckBox* box : ChildrenOf<wxCheckBox>(&dialog)) box->SetValue(false);
          return wxID_OK;
        })
        .ExpectMessage(wxID_OK, "Nothing to Report", "No results match the selected filters.");
    Menu(kIdFolderCompareReport);
  }
  // Only the first report, with the browser box ticked, launched anything.
  EXPECT_EQ(launcher->launched.size(), 1u);
}

TEST_F(ExportsWindowTest, EditedFiltersAreKeptAndAConnectedSessionHearsOfThem) {
  MakeFrame();
  // Replaces the frame's session with a recording one, so the test can check what the frame sends
  // to it.
  auto session = std::make_shared<RecordingCollabSession>();
  frame->collabSession = session;
  frame->options.filters = {{"*.o", false, true}, {"build/*", false, true}};
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectDialog([](wxDialog& dialog) {
      EXPECT_EQ(dialog.GetTitle(), wxS("Filter Patterns"));
      return wxID_OK;
    });
    dialogs.ExpectMessage(wxID_OK, "Filters", "Filter updated! 2 patterns configured.");
    // The toolbar button opens the same filter dialog as the menu command.
    GuiTest::SendButton(frame->FindWindow(kIdEditFilters));
  }
  ASSERT_EQ(session->sent.size(), 1u);
  // A connected session hears one FILTER_CHANGED message for the edit.
  EXPECT_EQ(session->sent[0], R"({"type":"FILTER_CHANGED","filter":"pattern","value":"updated","after":0})");
  EXPECT_EQ(frame->options.filters.size(), 2u);

  // Disconnected now: the next edit sends nothing.
  session->connected = false;
  WriteFile(dir / "a/x.txt", "1");
  WriteFile(dir / "b/x.txt", "2");
  RunToEnd({dir / "a", dir / "b"});
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectDialog([](wxDialog&) { return wxID_OK; });
    // Once rows exist, the message adds that filters take effect only on a new comparison.
    dialogs.ExpectMessage(wxID_OK, "Filters",
                          "Filter updated! 2 patterns configured.\n\nFilters apply at scan time. Click Compare to "
                          "re-run with the new filter.");
    Menu(kIdEditFilters);
  }
  EXPECT_EQ(session->sent.size(), 1u);
}

TEST_F(ExportsWindowTest, ExcludedFoldersStayInForceBesideThePatternBoxes) {
  MakeFrame();
  for (const char* source : {"a", "b"}) {
    WriteFile(dir / source + "/sub/a.txt", "1");
    WriteFile(dir / source + "/sub/deep/b.txt", "1");
    WriteFile(dir / source + "/top.txt", "1");
  }
  // The dialog must count both folders, sub and sub/deep; it selects deep, the first child of sub.
  const auto selectDeep = [this](wxDialog& dialog) {
    EXPECT_EQ(dialog.GetTitle(), wxS("Select Folders to Exclude"));
    bool counted = false;
    for (wxStaticText* text : ChildrenOf<wxStaticText>(&dialog)) counted |= text->GetLabel() == wxS("2 folders found");
    EXPECT_TRUE(counted);
    auto trees = ChildrenOf<wxTreeCtrl>(&dialog);
    EXPECT_EQ(trees.size(), 1u);
    wxTreeCtrl* tree = trees.at(0);
    wxTreeItemIdValue cookie;
    const wxTreeItemId sub = tree->GetFirstChild(tree->GetRootItem(), cookie);
    EXPECT_EQ(tree->GetItemText(sub), wxS("sub"));
    const wxTreeItemId deep = tree->GetFirstChild(sub, cookie);
    EXPECT_EQ(tree->GetItemText(deep), wxS("deep"));
    tree->SelectItem(deep);
    GuiTest::SaveDialogScreenshot(dialog, "select_folders_to_exclude");
    return wxID_OK;
  };
  {
    ScriptedDialogs dialogs;  // no rows yet: the folders of the input panel's trees
    dialogs.ExpectDialog(selectDeep)
        .ExpectMessage(wxID_OK, "Exclude Folders", "1 folder exclusion(s) added. Run comparison to apply.");
    // The sources are set without running, so the tree comes from the input panel.
    SetSources({dir / "a", dir / "b"});
    GuiTest::SendButton(frame->FindWindow(kIdSelectFoldersToExclude));
  }
  ASSERT_EQ(frame->options.filters.size(), 1u);
  EXPECT_EQ(frame->options.filters[0].pattern, "sub/deep/*");
  EXPECT_TRUE(frame->excludePatterns->GetValue().empty());

  // Run with an unrelated exclude-box pattern: the folder rule still drops sub/deep/b.txt.
  frame->excludePatterns->SetValue(wxS("*.none"));
  RunToEnd({dir / "a", dir / "b"});
  std::set<std::string> paths;
  for (const ComparisonResult& row : frame->allResults) paths.insert(row.relativePath);
  EXPECT_EQ(paths, (std::set<std::string>{"sub/a.txt", "top.txt"}));

  {
    ScriptedDialogs dialogs;  // the same folder again: nothing added, no message
    dialogs.ExpectDialog([&](wxDialog& dialog) {
      EXPECT_TRUE(ChildrenOf<wxStaticText>(&dialog).size() >= 2u);
      wxTreeCtrl* tree = ChildrenOf<wxTreeCtrl>(&dialog).at(0);
      wxTreeItemIdValue cookie;
      tree->SelectItem(tree->GetFirstChild(tree->GetRootItem(), cookie));  // "sub", from the rows now
      tree->UnselectAll();
      tree->SelectItem(tree->GetFirstChild(tree->GetRootItem(), cookie));
      return wxID_CANCEL;
    });
    GuiTest::SendButton(frame->FindWindow(kIdSelectFoldersToExclude));
  }
  // With the box emptied, the folder rule alone keeps the result at sub/a.txt and top.txt.
  frame->excludePatterns->SetValue(wxString());
  RunToEnd({dir / "a", dir / "b"});
  EXPECT_EQ(frame->allResults.size(), 2u);  // clearing the box kept the folder's rule
  EXPECT_EQ(frame->options.filters.size(), 1u);
}

TEST_F(ExportsWindowTest, SuggestedPatternsJoinTheExcludeRules) {
  MakeFrame();
  {
    // With no saved sessions, the command shows only a message.
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_OK, "Suggest Ignore Patterns");
    Menu(kIdSuggestIgnorePatterns);
  }
  // Two saved sessions share the same exclude filter, which supplies the suggestions.
  for (const char* name : {"one", "two"}) {
    SessionData session;
    session.name = name;
    session.excludeFilter = "*.o;node_modules";
    ASSERT_TRUE(frame->sessionManager.SaveSession(session));
  }
  frame->options.filters = {{"*.o", false, false}};
  ScriptedDialogs dialogs;
  dialogs.ExpectDialog([](wxDialog& dialog) {
    auto& choice = dynamic_cast<wxMultiChoiceDialog&>(dialog);
    choice.TransferDataFromWindow();  // what its OK button does
    EXPECT_EQ(choice.GetSelections(), wxArrayInt(1, 0));  // "*.o" is there already
    wxArrayInt both;
    both.Add(0);
    both.Add(1);
    choice.SetSelections(both);
    choice.TransferDataFromWindow();
    return wxID_OK;
  });
  // Only node_modules is appended, as an exclude rule after the existing "*.o", and the status bar
  // counts one addition.
  Menu(kIdSuggestIgnorePatterns);
  ASSERT_EQ(frame->options.filters.size(), 2u);
  EXPECT_EQ(frame->options.filters[1].pattern, "node_modules");
  EXPECT_TRUE(frame->options.filters[1].isExclude);
  EXPECT_EQ(Status(), "Added 1 suggested pattern to exclude filters. Click Compare to apply.");
}

TEST_F(ExportsWindowTest, NextUnreviewedWalksTheDifferencesAndWraps) {
  MakeFrame();
  // a.txt and c.txt differ, and b.txt is identical and never visited.
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
    WriteFile(dir / "l/" + name, "same");
    WriteFile(dir / "r/" + name, std::string(name) == "b.txt" ? "same" : "changed");
  }
  RunToEnd({dir / "l", dir / "r"});
  ASSERT_EQ(frame->shownResults.size(), 3u);
  // Each command selects the next differing row and reports it; after c.txt it wraps back to
  // a.txt.
  const std::vector<std::string> expected = {"a.txt", "c.txt", "a.txt"};
  for (const std::string& path : expected) {
    Menu(kIdNextUnreviewed);
    EXPECT_EQ(Status(), "Jumped to: " + path);
    wxDataViewItemArray selected;
    frame->resultsView->GetSelections(selected);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(ShownPath(selected[0]), path);
  }

  // Marking both differences reviewed in the current session leaves nothing to jump to.
  SessionData session;
  session.name = "review";
  session.reviewStatus = {{"a.txt", "reviewed"}, {"c.txt", "reviewed"}};
  ASSERT_TRUE(frame->sessionManager.SaveSession(session));
  frame->currentSessionName = "review";
  Menu(kIdNextUnreviewed);
  EXPECT_EQ(Status(), "No more unreviewed differences.");
}

TEST_F(ExportsWindowTest, ColumnChoiceHoldsInTheNextRun) {
  MakeFrame();
  for (const char* source : {"a", "b", "c"}) WriteFile(dir / source + "/x.txt", source);
  RunToEnd({dir / "a", dir / "b", dir / "c"});
  // Three sources give ten columns in the view.
  ASSERT_EQ(frame->resultsView->GetColumnCount(), 10u);
  {
    ScriptedDialogs dialogs;  // cancelled: nothing changes
    dialogs.ExpectDialog([this](wxDialog& dialog) {
      EXPECT_EQ(dialog.GetTitle(), wxS("Customise Columns"));
      BoxLabelled(dialog, wxS("Status"))->SetValue(false);
      return wxID_CANCEL;
    });
    Menu(kIdCustomiseColumns);
  }
  // Cancelling the dialog leaves every column shown, though a box was unticked.
  EXPECT_EQ(HiddenColumns(), std::vector<bool>(10, false));
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectDialog([this](wxDialog& dialog) {
      BoxLabelled(dialog, wxS("Size (per source)"))->SetValue(false);
      GuiTest::SaveDialogScreenshot(dialog, "customise_columns");
      return wxID_OK;
    });
    Menu(kIdCustomiseColumns);
  }
  // One option hides three columns at once, 4, 6 and 8, one per source.
  const std::vector<bool> sizesHidden = {false, false, false, false, true, false, true, false, true, false};
  EXPECT_EQ(HiddenColumns(), sizesHidden);
  RunToEnd({dir / "a", dir / "b", dir / "c"});
  // The hidden columns survive a new run.
  EXPECT_EQ(HiddenColumns(), sizesHidden);
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectDialog([this](wxDialog& dialog) {
      BoxLabelled(dialog, wxS("Status"))->SetValue(false);
      BoxLabelled(dialog, wxS("Actions (sync arrow)"))->SetValue(false);
      return wxID_OK;
    });
    Menu(kIdCustomiseColumns);
  }
  // Unticking the two further boxes also hides columns 2 and 3.
  const std::vector<bool> fewer = {false, false, true, true, true, false, true, false, true, false};
  EXPECT_EQ(HiddenColumns(), fewer);
  GuiTest::SaveScreenshot(frame, "main_window_columns");
}

TEST_F(ExportsWindowTest, CompareInfoAndParentFolders) {
  MakeFrame();
  {
    ScriptedDialogs dialogs;
    // With no rows, both commands answer with a message and start nothing.
    dialogs.ExpectMessage(wxID_OK, "Compare Info", "No comparison results available.\n\nRun a comparison first.");
    dialogs.ExpectMessage(wxID_OK, "Compare Parent Folders", "No active sources - run a comparison first.");
    Menu(kIdCompareInfo);
    Menu(kIdCompareParentFolders);
  }
  WriteFile(dir / "work/a/x.txt", "12345");
  WriteFile(dir / "copies/a/x.txt", "123");
  RunToEnd({dir / "work/a", dir / "copies/a"});
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_OK, "Compare Info");
    Menu(kIdCompareInfo);
    const std::string text = dialogs.SeenDialogs().at(0).message;
    EXPECT_TRUE(text.starts_with("Sources compared:   2\nTotal items:        1\n\n  Different:        1\n")) << text;
    // Total size adds both copies of x.txt: 5 + 3 = 8 bytes.
    EXPECT_NE(text.find("Total size (all):   8 bytes\nComparison time:    "), std::string::npos) << text;
  }
  // Going up one level starts exactly one new run, on work and copies, so the row's path gains the
  // "a/" prefix.
  const int before = started;
  Menu(kIdCompareParentFolders);
  WaitForIdle();
  EXPECT_EQ(started, before + 1);
  ASSERT_EQ(frame->lastSources.size(), 2u);
  EXPECT_EQ(frame->lastSources[0].location, dir / "work");
  EXPECT_EQ(frame->lastSources[1].location, dir / "copies");
  EXPECT_EQ(frame->allResults.at(0).relativePath, "a/x.txt");

  // One source is the root, which has no parent, so the command refuses and leaves the input panel
  // as it was.
  frame->lastSources = {SourceLocation(dir / "work"), SourceLocation("/")};
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Compare Parent Folders", "Already at the root - cannot go up further.");
  Menu(kIdCompareParentFolders);
  EXPECT_EQ(frame->inputPanel->GetSources().at(0).location, dir / "work");  // the panel is unchanged
}

TEST_F(ExportsWindowTest, WhileAComparisonRunsTheExportsWaitForItsRows) {
  // The rows are a's and b's while the next run, of c and d, is under way: a report then
  // would name c and d as the sources of a's and b's rows.
  MakeFrame();
  WriteFile(dir / "a/x.txt", "a");
  WriteFile(dir / "b/x.txt", "b");
  // Finishes a run of a and b, then starts one of c and d that is still going.
  StartRunAfter({dir / "a", dir / "b"}, {dir / "c", dir / "d"});
  ASSERT_TRUE(frame->IsRunning());
  // Runs the update-UI handlers, which set the enabled state the checks read.
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  const int ids[] = {kIdExportCsv, kIdExportHtml, kIdExportJson, kIdFolderCompareReport};
  for (int id : ids) EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(id)) << id;
  EXPECT_FALSE(frame->FindWindow(kIdExportCsv)->IsEnabled());
  {
    ScriptedDialogs dialogs;  // no file dialog, no box: the commands are off
    for (int id : ids) Menu(id);
  }
  // Once the second run ends and the UI is updated, the exports are on again.
  WaitForIdle();
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  for (int id : ids) EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(id)) << id;
  EXPECT_TRUE(frame->FindWindow(kIdExportCsv)->IsEnabled());
}

}  // namespace
}  // namespace Tarnwell
