// The results view, the quick filters and the summary list of the main window.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dataview.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gui_support/gui_test.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/main_frame_ids.h"
#include "mainwindow/results_model.h"
#include "platform/gui/text_edge.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

// Always builds two sources with one shared time. A negative size marks the copy missing but is
// stored as given.
ComparisonResult Row(const std::string& path, int64_t left, int64_t right, bool different) {
  ComparisonResult row;
  row.relativePath = path;
  for (int64_t size : {left, right}) {
    FileInstance instance;
    instance.exists = size >= 0;
    instance.size = size;
    instance.modified = "2026-03-04 05:06:07";
    row.instances.push_back(instance);
  }
  row.contentDifferent = different;
  row.status = row.GetStatusText();
  return row;
}

// Every row the view's model shows, in order (a tree's rows under expanded folders only): its
// cells joined by "|" and its background colour.
void CollectRows(wxDataViewCtrl* view, const wxDataViewItem& parent, std::vector<std::string>& rows);

// Reads each column's value as text and ends each cell with "|", so a top-level row begins with
// "|" for its empty path. It then appends column 0's background colour, but only when the model
// supplies an attribute.
std::string RowText(wxDataViewModel* model, const wxDataViewItem& item, unsigned columns) {
  std::string text;
  for (unsigned column = 0; column < columns; ++column) {
    wxVariant value;
    model->GetValue(value, item, column);
    text += FromWx(value.GetString()) + "|";
  }
  wxDataViewItemAttr attr;
  if (model->GetAttr(item, 0, attr)) text += FromWx(attr.GetBackgroundColour().GetAsString(wxC2S_HTML_SYNTAX));
  return text;
}

// Depth-first: each row comes before its children, and the walk only descends into expanded
// containers, which mirrors what is on screen.
void CollectRows(wxDataViewCtrl* view, const wxDataViewItem& parent, std::vector<std::string>& rows) {
  wxDataViewModel* model = view->GetModel();
  wxDataViewItemArray children;
  model->GetChildren(parent, children);
  for (const wxDataViewItem& child : children) {
    rows.push_back(RowText(model, child, view->GetColumnCount()));
    if (model->IsContainer(child) && view->IsExpanded(child)) CollectRows(view, child, rows);
  }
}

// The flat view uses a virtual list model that is read by index; a tree is walked from the
// invisible root item.
std::vector<std::string> ShownRows(wxDataViewCtrl* view) {
  std::vector<std::string> rows;
  if (auto* list = dynamic_cast<wxDataViewVirtualListModel*>(view->GetModel())) {
    for (unsigned row = 0; row < list->GetCount(); ++row)
      rows.push_back(RowText(list, list->GetItem(row), view->GetColumnCount()));
  } else {
    CollectRows(view, wxDataViewItem(), rows);
  }
  return rows;
}

class ResultsViewTest : public ::testing::Test {
 protected:
  // The history, sessions and bookmark files point into a temporary folder. The pump after
  // choosing notebook page 1 lets the refresh's layout and expansion settle before the tests look
  // at the view.
  void SetUp() override {
    MainFrameServices services;
    services.historyPath = dir / "history.db";
    services.sessionsFolder = dir / "sessions";
    services.bookmarksPath = dir / "bookmarks.json";
    frame = new MainFrame(services);
    frame->Show();
    frame->lastSources = {SourceLocation("/data/left"), SourceLocation("/data/right/")};
    frame->allResults = {Row("a/b/x.txt", 10, 12, true), Row("a/c.txt", 5, 5, false), Row("top.txt", 7, -1, false)};
    frame->RefreshResults();
    frame->resultsNotebook->SetSelection(1);
    GuiTest::Pump();
  }
  void TearDown() override {
    // Top-level windows are destroyed lazily, so pumping lets the deletion run before the
    // fixture's temporary folder is removed.
    frame->Destroy();
    GuiTest::Pump();
  }

  // Reads the filtered rows the frame keeps, not the view, so the filters can be checked apart
  // from the tree's layout.
  std::vector<std::string> ShownPaths() {
    std::vector<std::string> paths;
    for (const auto& row : frame->shownResults) paths.push_back(row.relativePath);
    return paths;
  }

  TestKit::ScopedTempDir dir;
  MainFrame* frame = nullptr;
};

// Two sources give 4 + 2 × 2 = 8 columns. The source names come from the last path segment, and a
// trailing slash is ignored.
TEST_F(ResultsViewTest, TheTreeShowsFoldersWithTheirRowsAndTheColumnsNameTheSources) {
  wxDataViewCtrl* view = frame->resultsView;
  ASSERT_EQ(view->GetColumnCount(), 8u);
  EXPECT_EQ(FromWx(view->GetColumn(4)->GetTitle()), "Size (left)");
  EXPECT_EQ(FromWx(view->GetColumn(7)->GetTitle()), "Modified (right)");
  const std::vector<ResultNode*>& top = frame->resultsModel->TopLevel();
  ASSERT_EQ(top.size(), 2u);
  // After a refresh the top folder "a" is expanded, while its nested folder stays collapsed.
  EXPECT_TRUE(view->IsExpanded(wxDataViewItem(top[0])));
  EXPECT_FALSE(view->IsExpanded(wxDataViewItem(top[0]->children[0])));  // a/b stays collapsed

  view->Select(wxDataViewItem(top[0]->children[1]));
  ASSERT_NE(frame->GetSelectedResult(), nullptr);
  EXPECT_EQ(frame->GetSelectedResult()->relativePath, "a/c.txt");
  view->UnselectAll();
  view->Select(wxDataViewItem(top[0]));
  EXPECT_EQ(frame->GetSelectedResult(), nullptr);  // a folder row has no result
  view->Expand(wxDataViewItem(top[0]->children[0]));
  GuiTest::SaveScreenshot(frame, "results_tree");

  // The summary holds four fixed rows plus one per source. Cell 1 of row 0 is the total of all
  // three results.
  EXPECT_EQ(frame->summaryCards->GetItemCount(), 6);
  EXPECT_EQ(FromWx(frame->summaryCards->GetItemText(0, 1)), "3");
}

TEST_F(ResultsViewTest, TheFlatListSelectsAndSortsItsRows) {
  // SetValue sends no event, so the checkbox event is built and processed by hand to reach the
  // handler that rebuilds the view.
  frame->flatView->SetValue(true);
  wxCommandEvent tick(wxEVT_CHECKBOX, frame->flatView->GetId());
  tick.SetEventObject(frame->flatView);
  tick.SetInt(1);
  frame->flatView->GetEventHandler()->ProcessEvent(tick);  // the box refreshes the view by itself
  GuiTest::Pump();
  wxDataViewCtrl* view = frame->resultsView;
  wxDataViewItemArray items;
  frame->resultsModel->GetResultItems(items);
  ASSERT_EQ(items.size(), 3u);
  view->Select(items[2]);
  ASSERT_NE(frame->GetSelectedResult(), nullptr);
  EXPECT_EQ(frame->GetSelectedResult()->relativePath, "top.txt");
  // The left sizes are 10, 5 and 7, so sorting them descending puts x.txt first.
  frame->resultsModel->SortFlatRows(4, false);  // by the left size, largest first
  wxDataViewItemArray sorted;
  frame->resultsModel->GetResultItems(sorted);
  EXPECT_EQ(frame->resultsModel->GetResult(sorted[0])->relativePath, "a/b/x.txt");
  auto* list = view->GetModel();
  wxVariant first;
  // Reads the sorted row 0 through the view's virtual list model, to show that the view itself
  // follows the sort and not only GetResultItems.
  list->GetValue(first, static_cast<wxDataViewVirtualListModel*>(list)->GetItem(0), 1);
  EXPECT_EQ(FromWx(first.GetString()), "x.txt");
  GuiTest::SaveScreenshot(frame, "results_flat_sorted");
}

// Turning on one toggle turns the other three off. Identical-only leaves a/c.txt, but the summary
// still counts all rows.
TEST_F(ResultsViewTest, QuickFiltersActAsOneRadioGroup) {
  GuiTest::SendToggle(frame->quickFilterToggles[2], true);  // 6023: identical only
  for (int i = 0; i < 4; ++i) EXPECT_EQ(frame->quickFilterToggles[i]->GetValue(), i == 2) << i;
  EXPECT_EQ(ShownPaths(), (std::vector<std::string>{"a/c.txt"}));
  EXPECT_EQ(frame->summaryCards->GetItemCount(), 6);  // the summary counts every row
  GuiTest::SendToggle(frame->quickFilterToggles[0], true);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(frame->quickFilterToggles[i]->GetValue(), i == 0) << i;
  EXPECT_EQ(ShownPaths().size(), 3u);
}

// Check sets the menu's visible state, while SetInt carries the state the handler reads.
// Differences shows x.txt (different) and top.txt (missing).
TEST_F(ResultsViewTest, SuppressingTheFiltersShowsEveryRowAndSaysSo) {
  GuiTest::SendToggle(frame->quickFilterToggles[1], true);  // differences only
  EXPECT_EQ(ShownPaths().size(), 2u);
  frame->GetMenuBar()->Check(kIdToggleFiltersSuppressed, true);
  wxCommandEvent suppress(wxEVT_MENU, kIdToggleFiltersSuppressed);
  suppress.SetInt(1);
  frame->GetEventHandler()->ProcessEvent(suppress);
  EXPECT_EQ(ShownPaths().size(), 3u);
  EXPECT_EQ(FromWx(frame->statusLabel->GetLabel()), "Filters suppressed  -  showing all results.");
  wxCommandEvent restore(wxEVT_MENU, kIdToggleFiltersSuppressed);
  restore.SetInt(0);
  frame->GetEventHandler()->ProcessEvent(restore);
  // Restoring brings back the earlier quick filter rather than clearing it.
  EXPECT_EQ(ShownPaths().size(), 2u);
  EXPECT_EQ(FromWx(frame->statusLabel->GetLabel()), "Filters restored.");
}

// Without folders, tree mode shows the model's top-level rows in input order (b, a, c) with no
// sorting. Each row starts with an empty path cell.
TEST_F(ResultsViewTest, ATreeWithoutFoldersShowsTheRowsOfItsTopLevelInTheirOrder) {
  frame->allResults = {Row("b.txt", 10, 12, true), Row("a.txt", 5, 5, false), Row("c.txt", 7, -1, false)};
  frame->RefreshResults();
  GuiTest::Pump();
  std::vector<std::string> expected;  // as the tree model itself gives its rows
  for (const ResultNode* node : frame->resultsModel->TopLevel())
    expected.push_back(RowText(frame->resultsModel, wxDataViewItem(const_cast<ResultNode*>(node)), 8));
  ASSERT_EQ(expected.size(), 3u);
  EXPECT_TRUE(expected[0].starts_with("|b.txt|")) << expected[0];
  EXPECT_TRUE(expected[2].starts_with("|c.txt|Only in Source 1|")) << expected[2];
  EXPECT_EQ(ShownRows(frame->resultsView), expected);

  frame->allResults.push_back(Row("d/e.txt", 1, 1, false));  // a folder: the tree again
  frame->RefreshResults();
  GuiTest::Pump();
  std::vector<std::string> shown = ShownRows(frame->resultsView);
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 3), expected);
  // The new folder row carries "d" as both path and name, and its status counts its rows. It
  // follows the three files and is expanded, so its one row comes next.
  EXPECT_TRUE(shown[3].starts_with("d|d|1 identical|")) << shown[3];
  EXPECT_TRUE(shown[4].starts_with("d|e.txt|Identical|")) << shown[4];
}

// Sorts the rows by their on-screen y position to read the order the toolkit actually lays out.
TEST_F(ResultsViewTest, SortingTheTreeBySizeOrdersAFoldersRowsByValueAndKeepsEqualRowsInOrder) {
  frame->allResults = {Row("d/a.txt", 10, 1, true), Row("d/b.txt", 9, 1, true), Row("d/c.txt", 100, 1, true),
                       Row("d/d.txt", 9, 2, true), Row("d/e.txt", -1, 1, false)};
  frame->RefreshResults();
  GuiTest::Pump();
  wxDataViewCtrl* view = frame->resultsView;
  const ResultNode* folder = frame->resultsModel->TopLevel().at(0);
  ASSERT_TRUE(view->IsExpanded(wxDataViewItem(const_cast<ResultNode*>(folder))));
  auto shownOrder = [&] {  // the names top to bottom, as the toolkit lays the rows out
    std::vector<std::pair<int, std::string>> rows;
    for (ResultNode* child : folder->children) rows.emplace_back(view->GetItemRect(wxDataViewItem(child)).y, child->name);
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(row.second);
    return names;
  };
  // Setting the column's sort order and calling Resort stands in for a header click.
  view->GetColumn(4)->SetSortOrder(true);  // as a click on the column's header
  frame->resultsModel->Resort();
  GuiTest::Pump();
  // Ascending by left size: the missing e.txt comes first, then b and d (both 9) in input order,
  // then 10 and 100.
  EXPECT_EQ(shownOrder(), (std::vector<std::string>{"e.txt", "b.txt", "d.txt", "a.txt", "c.txt"}));
  view->GetColumn(4)->SetSortOrder(false);
  frame->resultsModel->Resort();
  GuiTest::Pump();
  // Descending reverses the values, but b and d still keep their input order, and the missing row
  // goes last.
  EXPECT_EQ(shownOrder(), (std::vector<std::string>{"c.txt", "a.txt", "b.txt", "d.txt", "e.txt"}));
}

// The list starts with "(None)", which is also selected, before one entry per stored bookmark.
TEST_F(ResultsViewTest, TheBookmarkChoiceListsNoneFirst) {
  NWayBookmark bookmark;
  bookmark.name = "Releases";
  bookmark.sources = {SourceLocation("/r1"), SourceLocation("/r2")};
  frame->bookmarkStore.Add(bookmark);
  frame->RefreshBookmarkChoice();
  ASSERT_EQ(frame->bookmarkChoice->GetCount(), 2u);
  EXPECT_EQ(FromWx(frame->bookmarkChoice->GetString(0)), "(None)");
  EXPECT_EQ(FromWx(frame->bookmarkChoice->GetString(1)), "Releases");
  EXPECT_EQ(frame->bookmarkChoice->GetSelection(), 0);
}

}  // namespace
}  // namespace Tarnwell
