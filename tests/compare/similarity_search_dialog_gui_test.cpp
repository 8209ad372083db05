// The similarity search window's wiring: its two modes as built, the input checks, searches
// over real folders reaching the list, a scan error, Cancel during the walk, and Close, Escape
// and the destructor in the middle of a search over a few thousand files.
#include "compare/similarity_search_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <chrono>
#include <set>
#include <thread>

#include "compare/model/similarity/similarity_search_model.h"
#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::PumpUntil;
using GuiTest::ScriptedDialogs;
using GuiTest::SendButton;
using TestKit::ScopedTempDir;
using TestKit::WriteFile;

// Converts the window's wx label to a std::string through FromWx, so labels compare directly with
// string literals.
std::string LabelOf(wxWindow* window) { return FromWx(window->GetLabel()); }

// Scans the dialog's static texts in child order and returns the first whose label matches
// exactly, or nullptr when none does. A label that has since changed can no longer be found this
// way.
wxStaticText* TextLabelled(wxWindow* dialog, const std::string& label) {
  for (wxStaticText* text : ChildrenOf<wxStaticText>(dialog))
    if (LabelOf(text) == label) return text;
  return nullptr;
}

// The window's controls, found as a user would find them (while the labels are the first ones).
struct SearchControls {
  // Each control is taken by its type and its position among the dialog's children, and `at(0)`
  // throws if a kind is missing. Status and count are found by the texts they show before any
  // search ("Ready" and "No results yet"). Search, Cancel and Close are found by their window ids.
  explicit SearchControls(SimilaritySearchDialog& dialog)
      : fields(ChildrenOf<wxTextCtrl>(&dialog)),
        slider(ChildrenOf<wxSlider>(&dialog).at(0)),
        choice(ChildrenOf<wxChoice>(&dialog).at(0)),
        subdirs(ChildrenOf<wxCheckBox>(&dialog).at(0)),
        gauge(ChildrenOf<wxGauge>(&dialog).at(0)),
        list(ChildrenOf<wxListCtrl>(&dialog).at(0)),
        status(TextLabelled(&dialog, "Ready")),
        count(TextLabelled(&dialog, "No results yet")),
        search(dialog.FindWindow(SimilaritySearchDialog::kSearchId)),
        cancel(dialog.FindWindow(SimilaritySearchDialog::kCancelId)),
        close(dialog.FindWindow(wxID_CLOSE)) {}

  // Find Similar mode has two text fields, with the target first, so the last field is the folder
  // in both modes.
  wxTextCtrl* Folder() const { return fields.back(); }
  // Duplicates mode has only the folder field, so this returns nullptr there and callers must
  // check before use.
  wxTextCtrl* Target() const { return fields.size() == 2 ? fields.front() : nullptr; }
  std::string Status() const { return LabelOf(status); }
  std::string Count() const { return LabelOf(count); }
  // Reads the text of one report-list cell, with row and column counted from 0.
  std::string Cell(long row, int column) const { return FromWx(list->GetItemText(row, column)); }
  // Changing the value alone does not run the dialog's slider handler. The test therefore builds
  // and processes the wxEVT_SLIDER event itself, carrying the new value as a user drag would. The
  // percent label and the threshold follow from that event.
  void MoveSlider(int value) const {
    slider->SetValue(value);
    wxCommandEvent event(wxEVT_SLIDER, slider->GetId());
    event.SetInt(value);
    event.SetEventObject(slider);
    slider->ProcessWindowEvent(event);
  }
  // Clicks Search and waits until the search has ended.
  void SearchToEnd() const {
    SendButton(search);
    // Search is re-enabled only when a search has ended, so the wait polls for that for up to 60
    // seconds. On a timeout the failure prints the status text.
    ASSERT_TRUE(PumpUntil([&] { return search->IsEnabled(); }, std::chrono::seconds(60))) << Status();
  }

  std::vector<wxTextCtrl*> fields;
  wxSlider* slider;
  wxChoice* choice;
  wxCheckBox* subdirs;
  wxGauge* gauge;
  wxListCtrl* list;
  wxStaticText* status;
  wxStaticText* count;
  wxWindow* search;
  wxWindow* cancel;
  wxWindow* close;
};

// Shows the dialog and pumps events so it is laid out and painted before the capture.
void Screenshot(wxDialog& dialog, const std::string& name) {
  dialog.Show();
  GuiTest::Pump();
  GuiTest::SaveScreenshot(&dialog, name);
}

// The table holds one row per mode, with the title, header, grid labels, default threshold, choice
// count, list columns and widths expected for it. Each row builds a fresh dialog.
TEST(SimilaritySearchDialogTest, EachModeIsBuiltWithItsControlsAndStartsReady) {
  const struct {
    int mode;
    const char* title;
    const char* header;
    std::vector<std::string> labels;  // the grid's first column
    int threshold;
    size_t choices;
    std::vector<std::string> columns;
    std::vector<int> widths;
  } cases[] = {
      {kFindSimilarMode, "Find Similar Files", "Find files similar to a target file",
       {"Target File:", "Search In:", "Threshold:", "Algorithm:"}, 85, 5,
       {"File", "Similarity", "Algorithm", "Size", "Path"}, {350, 100, 120, 100, 250}},
      {kFindDuplicatesMode, "Find All Duplicates", "Find all duplicate/similar files in a directory",
       {"Search In:", "Threshold:", "File Types:"}, 90, 4,
       {"File 1", "File 2", "Similarity", "Algorithm", "Size Diff"}, {250, 250, 100, 120, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    SimilaritySearchDialog dialog(nullptr, c.mode);
    SearchControls controls(dialog);
    EXPECT_EQ(LabelOf(&dialog), c.title);
    // The size is 900 by 700 in device-independent pixels, so this check holds on any screen
    // scale.
    EXPECT_EQ(dialog.GetSize(), dialog.FromDIP(wxSize(900, 700)));
    wxStaticText* header = TextLabelled(&dialog, c.header);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    for (const std::string& label : c.labels) EXPECT_NE(TextLabelled(&dialog, label), nullptr) << label;
    // Only Find Similar mode has a target, so its label, its text field and its browse button
    // exist only there.
    EXPECT_EQ(TextLabelled(&dialog, "Target File:") != nullptr, c.mode == kFindSimilarMode);
    EXPECT_EQ(controls.fields.size(), c.mode == kFindSimilarMode ? 2u : 1u);
    EXPECT_EQ(dialog.FindWindow(SimilaritySearchDialog::kBrowseTargetId) != nullptr, c.mode == kFindSimilarMode);
    EXPECT_NE(dialog.FindWindow(SimilaritySearchDialog::kBrowseDirectoryId), nullptr);

    EXPECT_EQ(controls.slider->GetValue(), c.threshold);
    EXPECT_EQ(controls.slider->GetMin(), 0);
    EXPECT_EQ(controls.slider->GetMax(), 100);
    // The percent label starts at the default threshold, for example "85%" in Find Similar mode.
    EXPECT_NE(TextLabelled(&dialog, std::to_string(c.threshold) + "%"), nullptr);
    EXPECT_EQ(controls.choice->GetCount(), c.choices);
    EXPECT_EQ(controls.choice->GetSelection(), 0);
    EXPECT_EQ(LabelOf(controls.subdirs), "Include subdirectories");
    EXPECT_TRUE(controls.subdirs->GetValue());
    ASSERT_NE(controls.status, nullptr);
    ASSERT_NE(controls.count, nullptr);
    EXPECT_EQ(controls.gauge->GetRange(), 100);
    EXPECT_EQ(controls.gauge->GetValue(), 0);

    ASSERT_EQ(controls.list->GetColumnCount(), 5);
    EXPECT_TRUE(controls.list->HasFlag(wxLC_REPORT) && controls.list->HasFlag(wxLC_SINGLE_SEL));
    for (int i = 0; i < 5; ++i) {
      wxListItem column;
      column.SetMask(wxLIST_MASK_TEXT);
      controls.list->GetColumn(i, column);
      EXPECT_EQ(FromWx(column.GetText()), c.columns[i]);
      EXPECT_EQ(controls.list->GetColumnWidth(i), c.widths[i]) << c.columns[i];
    }

    EXPECT_TRUE(controls.search->IsEnabled());
    // Search is the default item, so Enter starts a search. Cancel stays off until a search runs.
    EXPECT_EQ(dialog.GetDefaultItem(), controls.search);
    EXPECT_FALSE(controls.cancel->IsEnabled());
    EXPECT_EQ(FromWx(controls.search->GetToolTipText()), "Start searching for similar or duplicate files");
    EXPECT_EQ(FromWx(controls.cancel->GetToolTipText()), "Cancel the current search");
    EXPECT_EQ(FromWx(controls.close->GetToolTipText()), "Close this dialog");
    // The three duplicate tools exist only in duplicates mode, and they start disabled because
    // there are no results yet.
    for (int id : {SimilaritySearchDialog::kKeepBestQualityId, SimilaritySearchDialog::kDeleteAllDuplicatesId,
                   SimilaritySearchDialog::kGroupBySimilarityId}) {
      wxWindow* tool = dialog.FindWindow(id);
      EXPECT_EQ(tool != nullptr, c.mode == kFindDuplicatesMode) << id;
      if (tool != nullptr) {
        EXPECT_FALSE(tool->IsEnabled()) << id;
      }
    }

    // Moving the slider to 72 must rewrite the percent label to "72%".
    controls.MoveSlider(72);
    EXPECT_NE(TextLabelled(&dialog, "72%"), nullptr);
    Screenshot(dialog, c.mode == kFindSimilarMode ? "similarity_find_similar_ready" : "similarity_duplicates_ready");
  }
}

// Each case fills the fields with bad input and clicks Search. Only the first failed check's error
// box may appear, and the status, count and buttons must stay as built.
TEST(SimilaritySearchDialogTest, InputChecksShowTheFirstFailureAndChangeNothing) {
  ScopedTempDir dir;
  WriteFile(dir / "target.txt", "x");
  const struct {
    int mode;
    std::string target;
    std::string folder;
    const char* message;
  } cases[] = {
      {kFindSimilarMode, "", "", "Please select a target file"},
      {kFindSimilarMode, dir / "missing.txt", dir.Path(), "Target file does not exist"},
      {kFindSimilarMode, dir / "target.txt", "", "Please select a directory to search"},
      {kFindDuplicatesMode, "", dir / "missing", "Search directory does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    SimilaritySearchDialog dialog(nullptr, c.mode);
    SearchControls controls(dialog);
    // Target() is null in duplicates mode, so only the folder field is filled there.
    if (controls.Target() != nullptr) controls.Target()->SetValue(ToWx(c.target));
    controls.Folder()->SetValue(ToWx(c.folder));
    {
      // The scripted dialogs live only around the click, so the expected error box must appear
      // during it and be answered with OK.
      ScriptedDialogs dialogs;
      dialogs.ExpectMessage(wxID_OK, "Error", c.message);
      SendButton(controls.search);
    }
    // Pumps any events the click queued before the state is checked.
    GuiTest::Pump();
    EXPECT_EQ(controls.Status(), "Ready");
    EXPECT_EQ(controls.Count(), "No results yet");
    EXPECT_TRUE(controls.search->IsEnabled());
    EXPECT_FALSE(controls.cancel->IsEnabled());
  }
}

// a.txt and .b.txt hold the same text and c.txt differs. At the default threshold of 90, only the
// identical pair is listed. At 0, all three pairs of the three files are listed. The dot-named
// file is searched like any other.
TEST(SimilaritySearchDialogTest, ADuplicatesSearchListsItsPairsAndTheSliderWidensTheNextOne) {
  ScopedTempDir dir;
  const std::string text = "alpha beta gamma delta\nepsilon zeta eta theta\n";
  WriteFile(dir / "a.txt", text);
  WriteFile(dir / ".b.txt", text);
  WriteFile(dir / "c.txt", "something else entirely\nwith other words\n");
  SimilaritySearchDialog dialog(nullptr, kFindDuplicatesMode);
  SearchControls controls(dialog);
  {
    ScriptedDialogs dialogs;
    // Answers the folder picker with the temporary folder, which must then appear in the folder
    // field.
    dialogs.ExpectFolder(dir.Path());
    SendButton(dialog.FindWindow(SimilaritySearchDialog::kBrowseDirectoryId));
  }
  EXPECT_EQ(FromWx(controls.Folder()->GetValue()), dir.Path());

  controls.SearchToEnd();
  EXPECT_EQ(controls.Status(), "Search complete");
  EXPECT_EQ(controls.gauge->GetValue(), 100);
  EXPECT_EQ(controls.Count(), "Found 1 similar file");
  ASSERT_EQ(controls.list->GetItemCount(), 1);
  // The two files of a pair may come in either order, so their names are compared as a set.
  const std::set<std::string> names = {controls.Cell(0, 0), controls.Cell(0, 1)};
  EXPECT_EQ(names, (std::set<std::string>{"a.txt", ".b.txt"}));
  EXPECT_EQ(controls.Cell(0, 2), "100.0%");
  EXPECT_EQ(controls.Cell(0, 3), "Jaccard");
  // The two files are the same size, so the size-difference column reads zero.
  EXPECT_EQ(controls.Cell(0, 4), "0.00 B");
  EXPECT_EQ(controls.list->GetItemData(0), 0u);
  EXPECT_FALSE(controls.cancel->IsEnabled());
  Screenshot(dialog, "similarity_duplicates_found");

  // At threshold 0 every pair qualifies: three files give 3 × 2 / 2 = 3 pairs.
  controls.MoveSlider(0);
  controls.SearchToEnd();
  EXPECT_EQ(controls.Count(), "Found 3 similar files");
  ASSERT_EQ(controls.list->GetItemCount(), 3);
  // Each row's item data is its row index, 0 to 2. The first row is the 100% pair.
  for (long row = 0; row < 3; ++row) EXPECT_EQ(controls.list->GetItemData(row), static_cast<wxUIntPtr>(row));
  EXPECT_EQ(controls.Cell(0, 2), "100.0%") << "best first";
}

// The target, a copy beside it and a copy in a subfolder share one text. With subdirectories
// included the search finds 2 files. The target is not counted among its own results.
TEST(SimilaritySearchDialogTest, FindSimilarListsTheCandidatesOfTheFolderWithTheirSizeAndFolder) {
  ScopedTempDir dir;
  const std::string text = "one two three four five six seven eight nine ten\n";
  WriteFile(dir / "target.txt", text);
  WriteFile(dir / "copy.txt", text);
  WriteFile(dir / "sub/deep-copy.txt", text);
  SimilaritySearchDialog dialog(nullptr, kFindSimilarMode);
  SearchControls controls(dialog);
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectOpenFile(dir / "target.txt");
    dialogs.ExpectFolder(dir.Path());
    SendButton(dialog.FindWindow(SimilaritySearchDialog::kBrowseTargetId));
    SendButton(dialog.FindWindow(SimilaritySearchDialog::kBrowseDirectoryId));
    // Each browse button opens exactly one dialog, in click order, with its own title.
    ASSERT_EQ(dialogs.SeenDialogs().size(), 2u);
    EXPECT_EQ(dialogs.SeenDialogs()[0].title, "Select Target File");
    EXPECT_EQ(dialogs.SeenDialogs()[1].title, "Select Directory to Search");
  }
  EXPECT_EQ(FromWx(controls.Target()->GetValue()), dir / "target.txt");

  controls.SearchToEnd();
  EXPECT_EQ(controls.Count(), "Found 2 similar files");
  Screenshot(dialog, "similarity_find_similar_found");

  // The checkbox is set without an event, yet the next search leaves out the subfolder, so only
  // copy.txt remains.
  controls.subdirs->SetValue(false);
  controls.SearchToEnd();
  ASSERT_EQ(controls.list->GetItemCount(), 1);
  EXPECT_EQ(controls.Cell(0, 0), "copy.txt");
  EXPECT_EQ(controls.Cell(0, 1), "100.0%");
  // The size column holds the formatted byte count of the file, and the path column holds its
  // folder, not its full path.
  EXPECT_EQ(controls.Cell(0, 3), FormatSize(text.size()));
  EXPECT_EQ(controls.Cell(0, 4), dir.Path());
}

// A non-ASCII UTF-8 path must come back unchanged from the target field. An empty path leaves the
// previous target in place. In duplicates mode the call fills nothing, so the folder stays empty.
TEST(SimilaritySearchDialogTest, SetTargetFileFillsOnlyTheTargetOfModeZero) {
  SimilaritySearchDialog similar(nullptr, kFindSimilarMode);
  similar.SetTargetFile("/x/caf\xc3\xa9.txt");
  EXPECT_EQ(FromWx(SearchControls(similar).Target()->GetValue()), "/x/caf\xc3\xa9.txt");
  similar.SetTargetFile("");
  EXPECT_EQ(FromWx(SearchControls(similar).Target()->GetValue()), "/x/caf\xc3\xa9.txt");
  SimilaritySearchDialog duplicates(nullptr, kFindDuplicatesMode);
  duplicates.SetTargetFile("/x/a.txt");
  EXPECT_TRUE(FromWx(SearchControls(duplicates).Folder()->GetValue()).empty());
}

TEST(SimilaritySearchDialogTest, AFolderThatCannotBeListedShowsTheSystemsMessage) {
  ScopedTempDir dir;
  SimilaritySearchDialog dialog(nullptr, kFindDuplicatesMode);
  SearchControls controls(dialog);
  // Replaces the folder walk with one that reports permission denied and lists no files. No real
  // folder needs to be locked.
  dialog.UseFolderWalk([](const std::string&, bool, const std::atomic<bool>&, std::error_code& error) {
    error = std::make_error_code(std::errc::permission_denied);
    return std::vector<std::string>{};
  });
  controls.Folder()->SetValue(ToWx(dir.Path()));
  controls.SearchToEnd();
  EXPECT_EQ(controls.Status(), "Error scanning directory: " + std::make_error_code(std::errc::permission_denied).message());
  EXPECT_EQ(controls.Status(), "Error scanning directory: Permission denied");
  // The count keeps its in-progress text because the failed walk produced no result phase.
  EXPECT_EQ(controls.Count(), "Searching...");
  EXPECT_FALSE(controls.cancel->IsEnabled());
  Screenshot(dialog, "similarity_scan_error");
}

TEST(SimilaritySearchDialogTest, CancelDuringTheWalkKeepsSearchOffUntilTheWorkerHasEnded) {
  ScopedTempDir dir;
  WriteFile(dir / "a.txt", "same words here");
  WriteFile(dir / "b.txt", "same words here");
  SimilaritySearchDialog dialog(nullptr, kFindDuplicatesMode);
  SearchControls controls(dialog);
  // Set by the walk once it has begun, so the test can click Cancel while the walk is under way.
  std::atomic<bool> walking{false};
  dialog.UseFolderWalk([&](const std::string& folder, bool recursive, const std::atomic<bool>& stop,
                           std::error_code& error) {
    walking = true;
    while (!stop.load()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The real listing gets its own stop flag that is never set, so it lists both files even after
    // Cancel.
    return ListSearchFiles(folder, recursive, std::atomic<bool>{false}, error);
  });
  controls.Folder()->SetValue(ToWx(dir.Path()));
  SendButton(controls.search);
  // These states hold right after the click, before any event is pumped: Search is off and Cancel
  // is on.
  EXPECT_EQ(controls.Status(), "Searching...");
  EXPECT_EQ(controls.Count(), "Searching...");
  EXPECT_FALSE(controls.search->IsEnabled());
  EXPECT_TRUE(controls.cancel->IsEnabled());
  ASSERT_TRUE(PumpUntil([&] { return walking.load(); }));

  // Cancel updates the status and disables itself at once. Search stays off until the worker has
  // returned.
  SendButton(controls.cancel);
  EXPECT_EQ(controls.Status(), "Search cancelled");
  EXPECT_FALSE(controls.cancel->IsEnabled());
  ASSERT_TRUE(PumpUntil([&] { return controls.search->IsEnabled(); }));
  // When the worker ends, its completion replaces the cancelled status. The list is still left
  // empty.
  EXPECT_EQ(controls.Status(), "Search complete");
  EXPECT_EQ(controls.Count(), "No similar files found") << "the engine ran after the Cancel";
  EXPECT_EQ(controls.list->GetItemCount(), 0);
}

// A folder of a few thousand text files: a search over it lasts long enough to be stopped.
void WriteManyFiles(const ScopedTempDir& dir, int count) {
  // Every file shares the first line, has its own number line, and has one of 97 word lines (`i %
  // 97`). The files are therefore alike but not identical.
  for (int i = 0; i < count; ++i) {
    WriteFile(dir / ("f" + std::to_string(i) + ".txt"),
              "common words of every file\nfile number " + std::to_string(i) + "\nword" + std::to_string(i % 97) + "\n");
  }
}

// Each way of ending is tried on a fresh dialog over the same 3000 files, with threshold 0 so that
// every pair is compared. In the destructor case neither branch runs, and the block ends with the
// search still going.
TEST(SimilaritySearchDialogTest, CloseEscapeAndTheDestructorStopASearchInItsMiddle) {
  ScopedTempDir dir;
  WriteManyFiles(dir, 3000);
  for (const char* how : {"Close", "Escape", "destructor"}) {
    SCOPED_TRACE(how);
    const auto start = std::chrono::steady_clock::now();
    {
      SimilaritySearchDialog dialog(nullptr, kFindDuplicatesMode);
      SearchControls controls(dialog);
      controls.Folder()->SetValue(ToWx(dir.Path()));
      controls.MoveSlider(0);
      dialog.Show();
      SendButton(controls.search);
      // The status gains text after "Searching... " only once the search reports progress. Waiting
      // for that ensures the search is in its middle before the test stops it.
      ASSERT_TRUE(PumpUntil([&] { return controls.Status().starts_with("Searching... "); }, std::chrono::seconds(30)));
      EXPECT_FALSE(controls.search->IsEnabled());
      if (std::string(how) == "Close") {
        SendButton(controls.close);
        // Close ends the dialog with wxID_CLOSE while Search is still disabled.
        EXPECT_EQ(dialog.GetReturnCode(), wxID_CLOSE);
      } else if (std::string(how) == "Escape") {
        // Escape reaches the dialog's char hook, must be reported as handled, and ends the dialog
        // with the same code as Close.
        EXPECT_TRUE(GuiTest::SendCharHook(&dialog, WXK_ESCAPE));
        EXPECT_EQ(dialog.GetReturnCode(), wxID_CLOSE);
      }
      GuiTest::Pump();  // what the worker queued before it ended
    }
    // Runs what is still queued after the dialog is destroyed. Those events must not reach the
    // dead dialog.
    GuiTest::Pump();
    // 4.5 million pairs at threshold 0 take far longer than a stopped search.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  }
}

}  // namespace
}  // namespace Tarnwell
