// The dual-pane browser in the main window: menu entry 6018, the layout built once, its filling
// after every refresh, and the toolbar's actions.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>
#include <wx/toolbar.h>


#include "fakes/recording_launcher.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "mainwindow/breadcrumb_bar.h"
#include "mainwindow/comparison_toolbar.h"
#include "mainwindow/dual_pane_view.h"
#include "mainwindow/main_frame_ids.h"
#include "mainwindow/main_frame_window_fixture.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::ScriptedDialogs;
using TestKit::ReadFile;
using TestKit::WriteFile;

// Builds three source trees on disk. In them, a and b share same.txt and differ in x.txt, b alone
// holds only/in/b.txt, and c holds only x.txt. The two empty directories give a run that finds no
// rows. The frame gets the recording launcher, so opening a file records the command instead of
// running it.
class MainFrameDualPaneTest : public TestKit::MainFrameWindowTest {
 protected:
  void SetUp() override {
    WriteFile(dir / "a/same.txt", "same\n");
    WriteFile(dir / "a/x.txt", "one, longer\n");
    WriteFile(dir / "b/same.txt", "same\n");
    WriteFile(dir / "b/x.txt", "two\n");
    WriteFile(dir / "b/only/in/b.txt", "b only\n");
    WriteFile(dir / "c/x.txt", "three\n");
    std::filesystem::create_directories(dir / "empty1");
    std::filesystem::create_directories(dir / "empty2");
    MainFrameServices services;
    services.launcher = launcher;
    MakeFrame(services);
  }

  // Sends the check state for the browser's menu entry, then pumps events so the show, hide and
  // layout changes have landed before a test asserts on them.
  void BrowserOn(bool on) {
    SendCheck(kIdToggleDualPane, on);
    GuiTest::Pump();
  }
  // Searches the comparison toolbar's descendants by id. FindWindow returns null when no tool has
  // that id, so callers that dereference the result rely on the tool existing.
  wxWindow* Tool(int id) { return frame->comparisonToolbar->FindWindow(id); }
  // Lists the relative paths of the rows that pass the current filter, in shown order, so tests
  // can compare a filter's result as a list of paths.
  std::vector<std::string> Shown() {
    std::vector<std::string> paths;
    for (const ComparisonResult& row : frame->shownResults) paths.push_back(row.relativePath);
    return paths;
  }
  // Takes the bar's first wxScrolledWindow child and collects the labels of that window's direct
  // children as the visible path segments. at(0) throws if the bar has no scrolled window.
  std::vector<std::string> Segments(BreadcrumbBar* bar) {
    std::vector<std::string> shown;
    for (wxWindow* child : ChildrenOf<wxScrolledWindow>(bar).at(0)->GetChildren()) {
      shown.push_back(FromWx(child->GetLabel()));
    }
    return shown;
  }
  // Side 0 is the first wxListCtrl found inside the view and side 1 the second; any other side
  // throws from at().
  wxListCtrl* Pane(int side) { return ChildrenOf<wxListCtrl>(frame->dualPaneView).at(side); }
  // Starting the search from -1 scans from the first item for an exact label match; the result is
  // -1 when no item has that label.
  long Item(int side, const std::string& name) {
    return Pane(side)->FindItem(-1, ToWx(name));
  }
  // Replaces the view's popup hook with one that returns choose without showing a menu. It then
  // sends a synthetic right-click for the item straight to the pane's handler, so the chosen
  // action has finished when this returns.
  void RightClick(int side, long item, int choose) {
    frame->dualPaneView->popupMenu = [choose](wxMenu&) { return choose; };
    wxListEvent event(wxEVT_LIST_ITEM_RIGHT_CLICK, Pane(side)->GetId());
    event.SetEventObject(Pane(side));
    event.SetIndex(item);
    Pane(side)->GetEventHandler()->ProcessEvent(event);
  }

  // Created when the fixture is constructed, before SetUp hands the same shared instance to the
  // frame, so tests read back what the frame launched.
  std::shared_ptr<TestKit::RecordingLauncher> launcher = std::make_shared<TestKit::RecordingLauncher>();
};

// Checks that the entry starts unchecked, that turning it on adds the browser parts to the layout
// once, and that turning it off and on again reuses the same widgets.
TEST_F(MainFrameDualPaneTest, TheMenuEntryBuildsTheBrowserOnceAndSwapsItWithTheResults) {
  wxMenuItem* entry = frame->GetMenuBar()->FindItem(kIdToggleDualPane);
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->IsEnabled());
  EXPECT_FALSE(entry->IsChecked());
  RunToEnd({dir / "a", dir / "b"});
  wxSizer* sizer = frame->mainPanel->GetSizer();
  // Item count before the browser exists; the browser must add exactly three items the first time
  // and none when shown again.
  const size_t items = sizer->GetItemCount();

  BrowserOn(true);
  ASSERT_NE(frame->dualPaneView, nullptr);
  EXPECT_TRUE(frame->dualPaneMode);
  EXPECT_TRUE(entry->IsChecked());
  // The three new items are the toolbar at index 3, a sizer whose first item is the left
  // breadcrumb at index 4, and the view second from last.
  EXPECT_EQ(sizer->GetItemCount(), items + 3);
  EXPECT_EQ(sizer->GetItem(3)->GetWindow(), frame->comparisonToolbar);
  EXPECT_EQ(sizer->GetItem(4)->GetSizer()->GetItem(size_t{0})->GetWindow(), frame->leftBreadcrumb);
  EXPECT_EQ(sizer->GetItem(sizer->GetItemCount() - 2)->GetWindow(), frame->dualPaneView);
  for (wxWindow* part : std::initializer_list<wxWindow*>{frame->comparisonToolbar, frame->leftBreadcrumb,
                                                         frame->rightBreadcrumb, frame->dualPaneView}) {
    EXPECT_TRUE(part->IsShown());
  }
  EXPECT_FALSE(frame->resultsNotebook->IsShown());
  EXPECT_TRUE(Tool(kIdToolbarSwap)->IsEnabled());
  EXPECT_TRUE(Tool(kIdToolbarCopyToRight)->IsEnabled());
  EXPECT_TRUE(Tool(kIdToolbarExport)->IsEnabled());
  EXPECT_FALSE(Tool(kIdToolbarView)->IsEnabled());  // it has nothing to do here
  GuiTest::SaveScreenshot(frame, "dual_pane_browser");

  // Source a against source b yields three rows: same.txt, x.txt and the b-only file. The b-only
  // row comes first, with an empty left path and date and a left size of 0.
  const std::vector<DualPaneRow>& rows = frame->dualPaneView->Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].relativePath, "only/in/b.txt");  // a row missing from source 1
  EXPECT_EQ(rows[0].leftSize, 0u);
  EXPECT_EQ(rows[0].leftPath, "");
  EXPECT_EQ(rows[0].leftModified, "");
  EXPECT_EQ(rows[0].rightPath, dir / "b/only/in/b.txt");

  // Kept to prove by pointer identity that a second switch-on reuses these windows rather than
  // building new ones.
  DualPaneView* view = frame->dualPaneView;
  ComparisonToolbar* toolbar = frame->comparisonToolbar;
  BrowserOn(false);
  EXPECT_FALSE(frame->dualPaneMode);
  EXPECT_FALSE(entry->IsChecked());
  EXPECT_FALSE(view->IsShown());
  EXPECT_FALSE(toolbar->IsShown());
  EXPECT_TRUE(frame->resultsNotebook->IsShown());
  BrowserOn(true);
  EXPECT_EQ(frame->dualPaneView, view);
  EXPECT_EQ(frame->comparisonToolbar, toolbar);
  EXPECT_EQ(sizer->GetItemCount(), items + 3);
}

// With three sources, every row's left side must come from a and its right side from b;
// rfind(prefix, 0) == 0 is a starts-with test. Swap stays off until a two-source run.
TEST_F(MainFrameDualPaneTest, ThreeSourcesShowTheFirstTwoAndSwapOnlyWithTwo) {
  BrowserOn(true);
  RunToEnd({dir / "a", dir / "b", dir / "c"});
  for (const DualPaneRow& row : frame->dualPaneView->Rows()) {
    if (!row.leftPath.empty()) {
      EXPECT_EQ(row.leftPath.rfind(dir / "a/", 0), 0u) << row.leftPath;
    }
    if (!row.rightPath.empty()) {
      EXPECT_EQ(row.rightPath.rfind(dir / "b/", 0), 0u) << row.rightPath;
    }
  }
  // c adds no row of its own, since its only file, x.txt, already has a row.
  EXPECT_EQ(frame->dualPaneView->Rows().size(), 3u);
  EXPECT_FALSE(Tool(kIdToolbarSwap)->IsEnabled());
  RunToEnd({dir / "a", dir / "b"});
  EXPECT_TRUE(Tool(kIdToolbarSwap)->IsEnabled());
}

// Going up on the left breadcrumb must change only the left bar's segments, and leave the row
// count and the first left item as they were.
TEST_F(MainFrameDualPaneTest, NavigatingABreadcrumbChangesOnlyThatBar) {
  RunToEnd({dir / "a", dir / "b"});
  BrowserOn(true);
  const std::vector<std::string> right = Segments(frame->rightBreadcrumb);
  const std::vector<std::string> left = Segments(frame->leftBreadcrumb);
  ASSERT_EQ(left.back(), "a");
  const std::string firstName = FromWx(Pane(0)->GetItemText(0));
  GuiTest::SendButton(frame->leftBreadcrumb->FindWindow(kIdBreadcrumbUp));
  GuiTest::Pump();
  EXPECT_NE(Segments(frame->leftBreadcrumb), left);
  EXPECT_EQ(Segments(frame->rightBreadcrumb), right);
  EXPECT_EQ(frame->dualPaneView->Rows().size(), 3u);
  EXPECT_EQ(FromWx(Pane(0)->GetItemText(0)), firstName);
}

// The toolbar's differences filter must give the same shown paths as the quick filter. The mode
// stays set while the browser is off, and a new run resets it to All.
TEST_F(MainFrameDualPaneTest, TheToolbarsDiffsFilterShowsWhatTheQuickFilterDifferencesShows) {
  RunToEnd({dir / "a", dir / "b"});
  GuiTest::SendToggle(frame->FindWindow(kIdQuickFilterDiffs), true);
  const std::vector<std::string> quick = Shown();
  // The quick filter hides same.txt and keeps the b-only file and x.txt.
  EXPECT_EQ(quick, (std::vector<std::string>{"only/in/b.txt", "x.txt"}));
  GuiTest::SendToggle(frame->FindWindow(kIdQuickFilterAll), true);
  EXPECT_EQ(Shown().size(), 3u);

  BrowserOn(true);
  GuiTest::SendToggle(Tool(kIdToolbarShowDiffs), true);
  EXPECT_EQ(Shown(), quick);
  EXPECT_EQ(frame->dualPaneView->Rows().size(), 3u);  // the file view keeps every row
  BrowserOn(false);
  frame->RefreshResults();
  EXPECT_EQ(Shown(), quick);  // the mode keeps filtering with the browser off
  // A fresh run puts the filter mode back to All, so all three rows show again.
  RunToEnd({dir / "a", dir / "b"});
  EXPECT_EQ(frame->comparisonToolbar->GetFilterMode(), ResultFilterMode::All);
  EXPECT_EQ(Shown().size(), 3u);
}

// Copying with nothing selected only warns. Copying onto an existing file asks first, and copying
// a file missing on the target side creates it with its nested folders and no prompt.
TEST_F(MainFrameDualPaneTest, TheToolbarCopiesTheFileViewsSelectionAndExports) {
  RunToEnd({dir / "a", dir / "b"});
  BrowserOn(true);
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Copy", "Select a file in the left pane first.");
  GuiTest::SendButton(Tool(kIdToolbarCopyToRight));

  // b/x.txt exists, so the copy asks to replace it; answering Yes overwrites it with a's content.
  Pane(0)->SetItemState(Item(0, "x.txt"), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  dialogs.ExpectMessage(wxID_YES, "Replace File");
  dialogs.ExpectMessage(wxID_OK, "Copy Complete");
  GuiTest::SendButton(Tool(kIdToolbarCopyToRight));
  EXPECT_EQ(ReadFile(dir / "b/x.txt"), "one, longer\n");

  // a has no only/in folder, so the copy to the left creates the folders and needs no replace
  // prompt.
  Pane(1)->SetItemState(Item(1, "only/in/b.txt"), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  dialogs.ExpectMessage(wxID_OK, "Copy Complete");
  GuiTest::SendButton(Tool(kIdToolbarCopyToLeft));
  EXPECT_EQ(ReadFile(dir / "a/only/in/b.txt"), "b only\n");

  // Cancelling the save dialog ends the export; only the dialog's title is checked.
  dialogs.ExpectSaveFile("", wxID_CANCEL);
  GuiTest::SendButton(Tool(kIdToolbarExport));
  ASSERT_FALSE(dialogs.SeenDialogs().empty());
  EXPECT_EQ(dialogs.SeenDialogs().back().title, "Export Results");
}

// Open from the left pane must launch xdg-open with the file's absolute path in a. Diff from the
// right pane must open the N-way viewer, and the viewer's title must name the file.
TEST_F(MainFrameDualPaneTest, TheFileViewOpensWithTheLauncherAndDiffsInTheViewer) {
  RunToEnd({dir / "a", dir / "b"});
  BrowserOn(true);
  RightClick(0, Item(0, "x.txt"), kIdDualPaneOpen);
  ASSERT_EQ(launcher->launched.size(), 1u);
  EXPECT_EQ(launcher->launched[0], (std::vector<std::string>{"xdg-open", dir / "a/x.txt"}));

  ScriptedDialogs dialogs;
  std::string viewerTitle;
  dialogs.ExpectDialog([&viewerTitle](wxDialog& dialog) {
    EXPECT_NE(dynamic_cast<NWayDiffViewerDialog*>(&dialog), nullptr);
    viewerTitle = FromWx(dialog.GetTitle());
    return wxID_CANCEL;
  });
  RightClick(1, Item(1, "x.txt"), kIdDualPaneDiff);
  EXPECT_NE(viewerTitle.find("x.txt"), std::string::npos) << viewerTitle;
}

// A run over two empty sources reports source errors, clears every row from the view, and disables
// the copy tools and the first two tools of the view's own toolbar.
TEST_F(MainFrameDualPaneTest, ARunWithoutRowsEmptiesTheViewAndItsCopyTools) {
  RunToEnd({dir / "a", dir / "b"});
  BrowserOn(true);
  ASSERT_EQ(Pane(0)->GetItemCount(), 3);
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Source Errors");  // empty sources are reported
  RunToEnd({dir / "empty1", dir / "empty2"});
  EXPECT_TRUE(frame->dualPaneView->Rows().empty());
  EXPECT_EQ(Pane(0)->GetItemCount(), 0);
  EXPECT_FALSE(Tool(kIdToolbarCopyToRight)->IsEnabled());
  EXPECT_FALSE(Tool(kIdToolbarCopyToLeft)->IsEnabled());
  // The view's own wxToolBar, distinct from the comparison toolbar; its tools at positions 0 and 1
  // are checked.
  wxToolBar* tools = ChildrenOf<wxToolBar>(frame->dualPaneView).at(0);
  for (size_t i = 0; i < 2; ++i) EXPECT_FALSE(tools->GetToolByPos(static_cast<int>(i))->IsEnabled());
}

}  // namespace
}  // namespace Tarnwell
