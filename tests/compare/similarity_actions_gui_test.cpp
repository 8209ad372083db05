// The similarity search window's result actions: the context menu, column sorting, the
// single-file actions on the selected row (with a recording launcher and file manager), and
// the duplicate tools on a real folder, with a screenshot of the grouped list.
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "compare/model/similarity/similarity_search_model.h"
#include "compare/similarity_result_menu.h"
#include "compare/similarity_search_dialog.h"
#include "fakes/recording_file_manager.h"
#include "fakes/recording_launcher.h"
#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "platform/desktop/file_manager.h"
#include "platform/gui/text_edge.h"
#include "support/log_capture.h"
#include "support/test_support.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using GuiTest::ChildrenOf;
using GuiTest::PumpUntil;
using GuiTest::ScriptedDialogs;
using GuiTest::SendButton;
using GuiTest::SendMenu;
using TestKit::ScopedTempDir;
using TestKit::WriteFile;

// Identical files use this text; the other files share only some of its words, so they score below
// 100%.
const std::string kText = "alpha beta gamma delta epsilon zeta eta theta iota kappa\n";

// One search window over folder with a recording desktop, driven as a user would.
class ActionsWindow {
 public:
  // The recording launcher and file manager are installed into the dialog, so every open, show and
  // fallback is recorded rather than run.
  ActionsWindow(int mode, const std::string& folder)
      : launcher(std::make_shared<TestKit::RecordingLauncher>()),
        fileManager(std::make_shared<TestKit::RecordingFileManager>()),
        dialog(nullptr, mode) {
    dialog.UseDesktop(launcher, fileManager);
    list = ChildrenOf<wxListCtrl>(&dialog).at(0);
    // The last text control holds the folder to search; the first one holds the target file in
    // find-similar mode.
    ChildrenOf<wxTextCtrl>(&dialog).back()->SetValue(ToWx(folder));
    wxSlider* slider = ChildrenOf<wxSlider>(&dialog).at(0);
    slider->SetValue(0);  // every pair is a result
    // The status and count labels are found by their starting text, so this must run before any
    // search changes them; a label with other text leaves its pointer null.
    for (wxStaticText* text : ChildrenOf<wxStaticText>(&dialog)) {
      if (FromWx(text->GetLabel()) == "Ready") status = text;
      if (FromWx(text->GetLabel()) == "No results yet") count = text;
    }
  }

  void SearchToEnd() {
    wxWindow* search = dialog.FindWindow(SimilaritySearchDialog::kSearchId);
    SendButton(search);
    // The search button is disabled while a search runs, so its return marks the end; the status
    // is printed if sixty seconds pass first.
    ASSERT_TRUE(PumpUntil([&] { return search->IsEnabled(); }, std::chrono::seconds(60))) << Status();
  }
  // Waits for the search a tool started.
  void AwaitSearch() {
    wxWindow* search = dialog.FindWindow(SimilaritySearchDialog::kSearchId);
    // A tool that deletes files starts its own search, so this only waits without pressing the
    // button.
    ASSERT_TRUE(PumpUntil([&] { return search->IsEnabled(); }, std::chrono::seconds(60))) << Status();
  }
  std::string Status() const { return FromWx(status->GetLabel()); }
  std::string Count() const { return FromWx(count->GetLabel()); }
  std::string Cell(long row, int column) const { return FromWx(list->GetItemText(row, column)); }
  long Rows() const { return list->GetItemCount(); }

  // This adds row to the selection without clearing other selected rows.
  void Select(long row) { list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED); }
  // Selects the first row whose column holds text.
  void SelectRowWith(int column, const std::string& text) {
    for (long row = 0; row < Rows(); ++row) {
      if (Cell(row, column) == text) return Select(row);
    }
    ADD_FAILURE() << "no row with " << text;
  }
  void ListEvent(wxEventType type, long row, int column = -1) {
    wxListEvent event(type, list->GetId());
    event.SetEventObject(list);
    event.SetIndex(row);
    event.SetColumn(column);
    list->GetEventHandler()->ProcessEvent(event);
  }
  // A column click names no row, so the row index is -1.
  void ClickColumn(int column) { ListEvent(wxEVT_LIST_COL_CLICK, -1, column); }
  void Tool(int id) { SendButton(dialog.FindWindow(id)); }

  std::shared_ptr<TestKit::RecordingLauncher> launcher;
  std::shared_ptr<TestKit::RecordingFileManager> fileManager;
  SimilaritySearchDialog dialog;
  wxListCtrl* list = nullptr;
  wxStaticText* status = nullptr;
  wxStaticText* count = nullptr;
};

std::string ClipboardText() {
  // The fallback texts stand in for the clipboard contents, so a failed check shows why no text
  // was read.
  if (!wxTheClipboard->Open()) return "(clipboard closed)";
  wxTextDataObject data;
  const bool got = wxTheClipboard->GetData(data);
  wxTheClipboard->Close();
  return got ? FromWx(data.GetText()) : "(no text)";
}

TEST(SimilarityActionsWindowTest, TheContextMenuListsTheActionsInOrder) {
  // The caller owns the menu NewResultMenu returns, so the unique_ptr deletes it.
  std::unique_ptr<wxMenu> menu(NewResultMenu());
  const std::vector<std::pair<int, std::string>> expected = {
      {SimilaritySearchDialog::kOpenFileId, "Open File"},   {SimilaritySearchDialog::kViewDiffId, "View Diff"},
      {wxID_SEPARATOR, ""},                                 {SimilaritySearchDialog::kCopyFileId, "Copy File..."},
      {SimilaritySearchDialog::kDeleteFileId, "Delete File"}, {wxID_SEPARATOR, ""},
      {SimilaritySearchDialog::kShowInExplorerId, "Show in File Manager"},
      {SimilaritySearchDialog::kCopyPathId, "Copy Path"}};
  ASSERT_EQ(menu->GetMenuItemCount(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const wxMenuItem* item = menu->FindItemByPosition(i);
    // Separators are compared as wxID_SEPARATOR whatever id they carry.
    EXPECT_EQ(item->IsSeparator() ? wxID_SEPARATOR : item->GetId(), expected[i].first) << i;
    if (!item->IsSeparator()) {
      EXPECT_EQ(FromWx(item->GetItemLabelText()), expected[i].second);
    }
  }
  // The ids are pinned as values: View Diff's id is higher than Copy Path's although it comes
  // earlier in the menu.
  EXPECT_EQ(SimilaritySearchDialog::kOpenFileId, 6000);
  EXPECT_EQ(SimilaritySearchDialog::kViewDiffId, 6005);
  EXPECT_EQ(SimilaritySearchDialog::kCopyPathId, 6004);
}

TEST(SimilarityActionsWindowTest, SingleFileActionsWorkOnTheSelectedRowsFile) {
  ScopedTempDir dir;
  WriteFile(dir / "target.txt", kText);
  WriteFile(dir / "copy.txt", kText);
  WriteFile(dir / "sub/other.txt", "alpha beta gamma something else\n");
  ActionsWindow window(kFindSimilarMode, dir.Path());
  ChildrenOf<wxTextCtrl>(&window.dialog).front()->SetValue(ToWx(dir / "target.txt"));
  window.SearchToEnd();
  // target.txt and copy.txt are identical, and sub/other.txt shares only a few words.
  ASSERT_EQ(window.Rows(), 2);
  {
    ScriptedDialogs dialogs;  // nothing is selected: only View Diff speaks
    dialogs.ExpectMessage(wxID_OK, "Info", "Please select a file to view differences.");
    for (int id : {SimilaritySearchDialog::kOpenFileId, SimilaritySearchDialog::kCopyFileId,
                   SimilaritySearchDialog::kDeleteFileId, SimilaritySearchDialog::kCopyPathId,
                   SimilaritySearchDialog::kViewDiffId}) {
      SendMenu(&window.dialog, id);
    }
  }
  // With no row selected none of the actions launched a program.
  EXPECT_TRUE(window.launcher->launched.empty());
  window.SelectRowWith(0, "copy.txt");

  SendMenu(&window.dialog, SimilaritySearchDialog::kOpenFileId);
  // Activating row 0 opens the same selected file a second time.
  window.ListEvent(wxEVT_LIST_ITEM_ACTIVATED, 0);
  const std::vector<std::string> opened = {"xdg-open", dir / "copy.txt"};
  EXPECT_EQ(window.launcher->launched, (std::vector<std::vector<std::string>>{opened, opened}));

  SendMenu(&window.dialog, SimilaritySearchDialog::kCopyPathId);
  EXPECT_EQ(window.Status(), "Path copied to clipboard");
  // The full path of the selected file ends up on the clipboard.
  EXPECT_EQ(ClipboardText(), dir / "copy.txt");

  SendMenu(&window.dialog, SimilaritySearchDialog::kShowInExplorerId);
  // The file manager is given the file's URI, not its plain path.
  EXPECT_EQ(window.fileManager->shown, std::vector<std::vector<std::string>>{{FileUriOf(dir / "copy.txt")}});
  // Setting a failure makes the recording file manager fail, which is logged as a warning and
  // followed by xdg-open on the folder that holds the file.
  window.fileManager->failure = "no file manager here";
  TestKit::LogCapture log;
  SendMenu(&window.dialog, SimilaritySearchDialog::kShowInExplorerId);
  EXPECT_TRUE(log.HasLine("WARNING", "Failed to open file manager: no file manager here")) << log.Text();
  EXPECT_EQ(window.launcher->launched.back(), (std::vector<std::string>{"xdg-open", dir.Path()}));

  fs::create_directories(dir / "out");
  // The destination already exists with other text, and the copy is expected to replace it.
  WriteFile(dir / "out/copied.txt", "to be replaced");
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectSaveFile(dir / "out/copied.txt");
    dialogs.ExpectMessage(wxID_OK, "Success", "File copied successfully");
    // The second copy targets the source file itself and is expected to fail.
    dialogs.ExpectSaveFile(dir / "copy.txt");
    dialogs.ExpectMessage(wxID_OK, "Copy Failed");
    SendMenu(&window.dialog, SimilaritySearchDialog::kCopyFileId);
    SendMenu(&window.dialog, SimilaritySearchDialog::kCopyFileId);
    EXPECT_EQ(dialogs.SeenDialogs()[0].title, "Copy File To");
    // Index 3 is the fourth dialog seen: save, success, save, then the failure message.
    EXPECT_TRUE(dialogs.SeenDialogs()[3].message.starts_with(
        "Could not copy the file.\n\nCheck that the destination is writable and has enough space.\n\nDetails: "))
        << dialogs.SeenDialogs()[3].message;
  }
  EXPECT_EQ(TestKit::ReadFile(dir / "out/copied.txt"), kText);
  EXPECT_EQ(TestKit::ReadFile(dir / "copy.txt"), kText);

  {
    ScriptedDialogs dialogs;
    // The viewer dialog is caught when shown modally and closed with wxID_CLOSE; its title names
    // the target file.
    dialogs.ExpectDialog([&](wxDialog& viewer) {
      EXPECT_NE(dynamic_cast<NWayDiffViewerDialog*>(&viewer), nullptr);
      EXPECT_EQ(FromWx(viewer.GetTitle()), "N-Way File Comparison - target.txt");
      return wxID_CLOSE;
    });
    SendMenu(&window.dialog, SimilaritySearchDialog::kViewDiffId);
  }

  {
    ScriptedDialogs dialogs;
    // Answering No to the confirmation leaves the file on disk.
    dialogs.ExpectMessage(wxID_NO, "Confirm Delete", "Are you sure you want to delete this file?\n\n" + dir / "copy.txt");
    SendMenu(&window.dialog, SimilaritySearchDialog::kDeleteFileId);
  }
  EXPECT_TRUE(fs::exists(dir / "copy.txt"));
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_YES, "Confirm Delete");
    dialogs.ExpectMessage(wxID_OK, "Success", "File deleted successfully");
    SendMenu(&window.dialog, SimilaritySearchDialog::kDeleteFileId);
  }
  EXPECT_FALSE(fs::exists(dir / "copy.txt"));
  // Deleting the file removes its row and updates the count.
  ASSERT_EQ(window.Rows(), 1);
  EXPECT_EQ(window.Count(), "Found 1 similar files");

  // A rebuilt list shows the deleted file's result again, without a size.
  window.ClickColumn(0);
  ASSERT_EQ(window.Rows(), 2);
  EXPECT_EQ(window.Cell(0, 0), "copy.txt");
  // Column 3 shows "N/A" because the deleted file has no size to read.
  EXPECT_EQ(window.Cell(0, 3), "N/A");
  window.Select(0);
  {
    ScriptedDialogs dialogs;
    // The target is file 1 of the comparison, so the missing copy is reported as file 2.
    dialogs.ExpectMessage(wxID_OK, "Error", "File 2 does not exist: " + dir / "copy.txt");
    SendMenu(&window.dialog, SimilaritySearchDialog::kViewDiffId);
  }
}

TEST(SimilarityActionsWindowTest, ColumnClicksSortAndTheRowsFollowTheirResults) {
  ScopedTempDir dir;
  WriteFile(dir / "a.txt", kText);
  WriteFile(dir / "b.txt", kText);
  WriteFile(dir / "c.txt", "alpha beta gamma delta something else\n");
  ActionsWindow window(kFindDuplicatesMode, dir.Path());
  window.SearchToEnd();
  // Three identical or near-identical files give three pairs.
  ASSERT_EQ(window.Rows(), 3);
  const auto scores = [&] {
    std::vector<double> values;
    for (long row = 0; row < window.Rows(); ++row) values.push_back(std::stod(window.Cell(row, 2)));
    return values;
  };
  window.ClickColumn(2);
  std::vector<double> first = scores();
  // The first click on the score column sorts highest first; a second click reverses it.
  EXPECT_TRUE(std::is_sorted(first.rbegin(), first.rend())) << "highest first";
  window.ClickColumn(2);
  std::vector<double> second = scores();
  EXPECT_TRUE(std::is_sorted(second.begin(), second.end())) << "lowest first";
  EXPECT_NE(first, second);
  // After sorting, each row's item data equals its position, so the rows' data is renumbered to
  // follow the sorted results.
  for (long row = 0; row < window.Rows(); ++row) EXPECT_EQ(window.list->GetItemData(row), static_cast<wxUIntPtr>(row));
}

TEST(SimilarityActionsWindowTest, TheDuplicateToolsGroupPreviewAndDeleteOnlyTrueCopies) {
  ScopedTempDir dir;
  WriteFile(dir / "a.txt", kText);
  WriteFile(dir / "b.txt", kText);
  WriteFile(dir / "c.txt", "alpha beta gamma delta epsilon zeta eta theta iota lambda\n");
  WriteFile(dir / "d.txt", "a completely different text\n");
  ActionsWindow window(kFindDuplicatesMode, dir.Path());
  window.SearchToEnd();
  // Four files give 4 * 3 / 2 = 6 pairs; only a.txt and b.txt are byte-identical.
  ASSERT_EQ(window.Rows(), 6);
  for (int id : {SimilaritySearchDialog::kKeepBestQualityId, SimilaritySearchDialog::kDeleteAllDuplicatesId,
                 SimilaritySearchDialog::kGroupBySimilarityId}) {
    EXPECT_TRUE(window.dialog.FindWindow(id)->IsEnabled()) << id;
  }

  window.Tool(SimilaritySearchDialog::kGroupBySimilarityId);
  EXPECT_EQ(window.Status(), "Grouped 6 results by similarity");
  long headers = 0;
  long headerRow = -1;
  for (long row = 0; row < window.Rows(); ++row) {
    // Header rows carry kNoResultData instead of a result index, which is how they are told apart
    // from result rows.
    if (window.list->GetItemData(row) != SimilaritySearchDialog::kNoResultData) continue;
    ++headers;
    headerRow = row;
    EXPECT_TRUE(window.Cell(row, 1).ends_with("% Similarity ---")) << window.Cell(row, 1);
    EXPECT_EQ(window.list->GetItemBackgroundColour(row), wxColour(220, 220, 220));
  }
  EXPECT_GT(headers, 0);
  EXPECT_EQ(window.Rows(), 6 + headers);
  // The identical pair comes first, above any header.
  EXPECT_EQ(window.Cell(0, 2), "100.0%") << "the identical pair leads, under no header";
  // The dialog is shown only so that the screenshot has something drawn.
  window.dialog.Show();
  GuiTest::Pump();
  GuiTest::SaveScreenshot(&window.dialog, "similarity_grouped");

  // A band header stands for no file: the actions on it do nothing.
  window.Select(headerRow);
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_OK, "Info", "Please select a file to view differences.");
    for (int id : {SimilaritySearchDialog::kOpenFileId, SimilaritySearchDialog::kDeleteFileId,
                   SimilaritySearchDialog::kCopyFileId, SimilaritySearchDialog::kCopyPathId,
                   SimilaritySearchDialog::kShowInExplorerId, SimilaritySearchDialog::kViewDiffId}) {
      SendMenu(&window.dialog, id);
    }
  }
  // Acting on a header changes neither the status nor the desktop recordings.
  EXPECT_EQ(window.Status(), "Grouped 6 results by similarity");
  EXPECT_TRUE(window.launcher->launched.empty());
  EXPECT_TRUE(window.fileManager->shown.empty());

  {
    ScriptedDialogs dialogs;
    // Keep Best Quality only previews: it names a.txt with its size in bytes and deletes nothing.
    dialogs.ExpectMessage(wxID_OK, "Keep Best Quality Preview",
                          "Kept: " + dir / "a.txt" + " (" + std::to_string(kText.size()) +
                              " bytes)\n\nSummary:\n1 best quality files identified\n1 duplicates would be removed\n\n"
                              "Note: This is a preview. No files were actually deleted.");
    // Answering No to the delete confirmation keeps b.txt and starts no search.
    dialogs.ExpectMessage(wxID_NO, "Confirm Delete Duplicates",
                          "Found 1 duplicate file pairs.\n\nThis will delete the second file in each pair, keeping the "
                          "first.\nThis operation cannot be undone!\n\nContinue?");
    window.Tool(SimilaritySearchDialog::kKeepBestQualityId);
    window.Tool(SimilaritySearchDialog::kDeleteAllDuplicatesId);
  }
  EXPECT_TRUE(fs::exists(dir / "b.txt"));
  EXPECT_TRUE(window.dialog.FindWindow(SimilaritySearchDialog::kSearchId)->IsEnabled()) << "no new search";

  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_YES, "Confirm Delete Duplicates");
    dialogs.ExpectMessage(wxID_OK, "Delete Complete");
    // Answering Yes deletes b.txt and reports the result, after which a new search starts on its
    // own.
    window.Tool(SimilaritySearchDialog::kDeleteAllDuplicatesId);
    EXPECT_TRUE(dialogs.SeenDialogs().back().message.starts_with("Deleted: 1 files\nFailed: 0 files"))
        << dialogs.SeenDialogs().back().message;
  }
  EXPECT_FALSE(window.dialog.FindWindow(SimilaritySearchDialog::kSearchId)->IsEnabled()) << "a new search runs";
  EXPECT_EQ(window.Count(), "Searching...");
  window.AwaitSearch();
  for (const char* name : {"a.txt", "c.txt", "d.txt"}) EXPECT_TRUE(fs::exists(dir / name)) << name;
  EXPECT_FALSE(fs::exists(dir / "b.txt"));
  // Three remaining files give three pairs.
  EXPECT_EQ(window.Rows(), 3);

  // Pairs that are alike but not byte-identical are no duplicates.
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_OK, "Info", "No duplicate files found (100% similarity required).");
    dialogs.ExpectMessage(wxID_OK, "Info", "No duplicate files found (100% similarity required).");
    // c.txt is close to a.txt but not byte-identical, so both tools find no duplicates and say so.
    window.Tool(SimilaritySearchDialog::kKeepBestQualityId);
    window.Tool(SimilaritySearchDialog::kDeleteAllDuplicatesId);
  }
}

TEST(SimilarityActionsWindowTest, ToolsOnAnEmptyResultSaySoAndTouchNothing) {
  ScopedTempDir dir;
  WriteFile(dir / "a.txt", kText);
  WriteFile(dir / "b.txt", kText);
  ActionsWindow window(kFindDuplicatesMode, dir.Path());
  window.SearchToEnd();
  // Two identical files give a single pair.
  ASSERT_EQ(window.Rows(), 1);
  fs::remove(dir / "b.txt");
  // After b.txt is removed the tools stay enabled, but the new search finds no pairs.
  window.SearchToEnd();  // the tools stay on; the new search found nothing
  ASSERT_EQ(window.Rows(), 0);
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Info", "No results to group.");
  dialogs.ExpectMessage(wxID_OK, "Info", "No results to process.");
  dialogs.ExpectMessage(wxID_OK, "Info", "No results to process.");
  window.Tool(SimilaritySearchDialog::kGroupBySimilarityId);
  window.Tool(SimilaritySearchDialog::kKeepBestQualityId);
  window.Tool(SimilaritySearchDialog::kDeleteAllDuplicatesId);
  // Each tool only reports the empty result; a.txt is untouched.
  EXPECT_TRUE(fs::exists(dir / "a.txt"));
}

}  // namespace
}  // namespace Tarnwell
