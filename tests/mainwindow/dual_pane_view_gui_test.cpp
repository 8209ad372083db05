// The dual-pane view on a real window: what its panes and status column show, its tools, the
// activation of an entry and the context menu.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

#include <filesystem>
#include <memory>

#include "fakes/recording_launcher.h"
#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "mainwindow/dual_pane_view.h"
#include "mainwindow/file_list_pane.h"
#include "platform/gui/text_edge.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using GuiTest::ChildrenOf;
using GuiTest::ScriptedDialogs;
using TestKit::ReadFile;
using TestKit::WriteFile;

const char* const kTick = "\xE2\x9C\x93";
const char* const kWarn = "\xE2\x9A\xA0";
const char* const kRightArrow = "\xE2\x86\x92";
const char* const kLeftArrow = "\xE2\x86\x90";

// Builds an entry that exists locally with the given size and absolute path; every other field
// keeps its default, and a side with no file keeps the default-constructed slot instead.
FileInstance Instance(const std::string& path, int64_t size) {
  FileInstance instance;
  instance.exists = true;
  instance.isLocal = true;
  instance.size = size;
  instance.absolutePath = path;
  return instance;
}

// Fixture that shows a DualPaneView alone in a frame and drives it through its own toolbar, list
// events and popup-menu hook; the helpers read the panes back in display order, so they see
// sorting and filtering.
class DualPaneViewTest : public ::testing::Test {
 protected:
  // The files cover each row kind: same.txt is identical, big.txt differs (21 bytes left, 5
  // right), mine.txt is only on the left, and theirs.txt is only on the right, two folders deep,
  // so a copy to the left must create folders.
  void SetUp() override {
    WriteFile(dir / "left/same.txt", "same");
    WriteFile(dir / "right/same.txt", "same");
    WriteFile(dir / "left/big.txt", "left, the larger copy");
    WriteFile(dir / "right/big.txt", "right");
    WriteFile(dir / "left/mine.txt", "left only");
    WriteFile(dir / "right/sub/deep/theirs.txt", "right only");
    // Slot 0 is the left source and slot 1 the right one, with sizes read from disk so the size
    // column matches the files; only big.txt ends up with contentDifferent, because it is the one
    // pair present on both sides other than same.txt.
    auto result = [&](const std::string& path, bool left, bool right) {
      ComparisonResult row;
      row.relativePath = path;
      row.instances.resize(2);
      if (left) row.instances[0] = Instance(dir / ("left/" + path), fs::file_size(dir / ("left/" + path)));
      if (right) row.instances[1] = Instance(dir / ("right/" + path), fs::file_size(dir / ("right/" + path)));
      row.contentDifferent = left && right && path != "same.txt";
      row.status = row.GetStatusText();
      return row;
    };
    // Listed in name order, the order the tests expect the panes to show before any column is
    // sorted.
    results = {result("big.txt", true, true), result("mine.txt", true, false), result("same.txt", true, true),
               result("sub/deep/theirs.txt", false, true)};
    sources = {SourceLocation(dir / "left"), SourceLocation(dir / "right")};

    frame = new wxFrame(nullptr, wxID_ANY, wxS("Dual-pane view"), wxDefaultPosition, wxSize(1280, 600));
    // The view gets the recording launcher, so opening a file or folder is recorded and not
    // started.
    view = new DualPaneView(frame, wxID_ANY, launcher);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(view, 1, wxEXPAND | wxALL, 8);
    frame->SetSizer(sizer);
    // Counts tool and menu events that escape the view; every test ends by expecting zero.
    auto count = [this](wxCommandEvent&) { ++eventsReachingFrame; };
    frame->Bind(wxEVT_TOOL, count);
    frame->Bind(wxEVT_MENU, count);
    frame->Show();
    // The frame is pumped before its children are collected, so the lists and the toolbar exist;
    // lists[0] is taken as the left pane and lists[1] as the right.
    GuiTest::Pump();
    lists = ChildrenOf<wxListCtrl>(view);
    toolbar = ChildrenOf<wxToolBar>(view).at(0);
  }
  void TearDown() override {
    // Destroy only schedules deletion, and the pump carries it out before the next test builds its
    // frame.
    frame->Destroy();
    GuiTest::Pump();
  }

  void Fill() {
    // Titles go with the rows, and the copy targets come from the two sources, so copying is
    // possible only after this call.
    view->SetRows(DualPaneRowsOf(results), "Left tree", "Right tree", MakeDualPaneCopyTargets(results, sources));
    GuiTest::Pump();
  }
  // Reads one column from every item in display order.
  std::vector<std::string> Column(int pane, int column) {
    std::vector<std::string> cells;
    for (long item = 0; item < lists[pane]->GetItemCount(); ++item) {
      cells.push_back(FromWx(lists[pane]->GetItemText(item, column)));
    }
    return cells;
  }
  std::vector<std::string> Marks() {
    std::vector<std::string> marks;
    for (const StatusMark& mark : view->StatusMarks()) marks.push_back(mark.symbol);
    return marks;
  }
  // Reads the title label, the first static text in the window that holds the pane's list.
  std::string Title(int pane) {
    return FromWx(ChildrenOf<wxStaticText>(pane == 0 ? lists[0]->GetParent() : lists[1]->GetParent()).at(0)->GetLabel());
  }
  // Records a failure and returns null when no tool has that label.
  const wxToolBarToolBase* Tool(const wxString& label) {
    for (size_t i = 0; i < toolbar->GetToolsCount(); ++i) {
      const wxToolBarToolBase* tool = toolbar->GetToolByPos(static_cast<int>(i));
      if (tool->GetLabel() == label) return tool;
    }
    ADD_FAILURE() << "no tool " << label.utf8_string();
    return nullptr;
  }
  // For a toggle tool, sets its state before sending the event, so a handler that reads the tool
  // agrees with the event's int. The event is processed at once, as a real click would be.
  void Click(const wxString& label, bool checked = false) {
    const wxToolBarToolBase* tool = Tool(label);
    if (tool->CanBeToggled()) toolbar->ToggleTool(tool->GetId(), checked);
    wxCommandEvent event(wxEVT_TOOL, tool->GetId());
    event.SetInt(checked ? 1 : 0);
    event.SetEventObject(toolbar);
    toolbar->GetEventHandler()->ProcessEvent(event);
  }
  void Select(int pane, long item) {
    lists[pane]->SetItemState(item, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  }
  // Display index of the entry with that name; a missing name records a failure and gives the
  // list's size.
  long ItemNamed(int pane, const std::string& name) {
    std::vector<std::string> names = Column(pane, 0);
    auto found = std::find(names.begin(), names.end(), name);
    EXPECT_NE(found, names.end()) << name;
    return found - names.begin();
  }
  // The list event carries both index and column, so one helper sends item events and
  // column-header clicks (index -1).
  void SendListEvent(int pane, wxEventType type, long index, int column = 0) {
    wxListEvent event(type, lists[pane]->GetId());
    event.SetEventObject(lists[pane]);
    event.SetIndex(index);
    event.SetColumn(column);
    lists[pane]->GetEventHandler()->ProcessEvent(event);
  }
  // Right-clicks an entry; pick looks at the menu and names the entry to choose.
  void RightClick(int pane, long index, std::function<int(wxMenu&)> pick) {
    view->popupMenu = std::move(pick);
    SendListEvent(pane, wxEVT_LIST_ITEM_RIGHT_CLICK, index);
  }
  // Separators become "|" and disabled entries gain " (off)", so one list pins both the order and
  // the enabled state of the menu.
  static std::vector<std::string> MenuLabels(wxMenu& menu) {
    std::vector<std::string> labels;
    for (wxMenuItem* item : menu.GetMenuItems()) {
      labels.push_back(item->IsSeparator() ? "|" : FromWx(item->GetItemLabelText()) + (item->IsEnabled() ? "" : " (off)"));
    }
    return labels;
  }

  TestKit::ScopedTempDir dir;
  std::vector<ComparisonResult> results;
  std::vector<SourceLocation> sources;
  std::shared_ptr<TestKit::RecordingLauncher> launcher = std::make_shared<TestKit::RecordingLauncher>();
  wxFrame* frame = nullptr;
  DualPaneView* view = nullptr;
  std::vector<wxListCtrl*> lists;
  wxToolBar* toolbar = nullptr;
  // Expected to stay zero: the view handles its tools and menu entries itself.
  int eventsReachingFrame = 0;
};

TEST_F(DualPaneViewTest, ShowsBothSourcesWithMarksAndHidesIdenticalRowsOnRequest) {
  // Before any rows, the panes show default titles and both copy tools are off.
  EXPECT_EQ(Title(0), "Directory 1");
  EXPECT_EQ(Title(1), "Directory 2");
  EXPECT_FALSE(toolbar->GetToolEnabled(Tool(wxS("Copy \u2192"))->GetId()));
  EXPECT_FALSE(toolbar->GetToolEnabled(Tool(wxS("\u2190 Copy"))->GetId()));
  Fill();
  GuiTest::SaveScreenshot(frame, "dual_pane_view");
  EXPECT_EQ(Title(0), "Left tree");
  EXPECT_EQ(Title(1), "Right tree");
  const std::vector<std::string> names = {"big.txt", "mine.txt", "same.txt", "sub/deep/theirs.txt"};
  EXPECT_EQ(Column(0, 0), names);
  EXPECT_EQ(Column(1, 0), names);
  // The type column of the left pane: row 3 has no left file and shows a placeholder.
  EXPECT_EQ(Column(0, 2), (std::vector<std::string>{"File", "File", "File", "\xE2\x80\x94"}));
  // Right-side sizes: big.txt 5, same.txt 4 and theirs.txt 10 bytes; mine.txt is absent on the
  // right and shows the same placeholder.
  EXPECT_EQ(Column(1, 3), (std::vector<std::string>{"5 B", "\xE2\x80\x94", "4 B", "10 B"}));
  EXPECT_EQ(Column(0, 1)[3], "\xE2\x80\x94");
  // Row backgrounds follow the status and the side, so the two panes can colour the same row
  // differently.
  EXPECT_EQ(lists[0]->GetItemBackgroundColour(3), wxColour(255, 235, 238));  // absent on the left
  EXPECT_EQ(lists[1]->GetItemBackgroundColour(3), wxColour(255, 255, 255));
  EXPECT_EQ(lists[0]->GetItemBackgroundColour(0), wxColour(255, 249, 230));
  EXPECT_EQ(lists[1]->GetItemBackgroundColour(2), wxColour(232, 245, 233));
  // One mark per row in row order: differs, left only, identical, right only.
  EXPECT_EQ(Marks(), (std::vector<std::string>{kWarn, kRightArrow, kTick, kLeftArrow}));
  EXPECT_EQ(view->StatusMarks()[2].colour, (RgbColour{76, 175, 80}));
  EXPECT_EQ(view->StatusMarks()[3].colour, (RgbColour{33, 150, 243}));
  EXPECT_TRUE(toolbar->GetToolEnabled(Tool(wxS("Copy \u2192"))->GetId()));

  // Hides same.txt from both panes together, so row i still names the same file on each side, and
  // drops its mark.
  Click(wxS("Differences Only"), true);
  EXPECT_TRUE(view->DifferencesOnly());
  EXPECT_EQ(Column(0, 0), (std::vector<std::string>{"big.txt", "mine.txt", "sub/deep/theirs.txt"}));
  EXPECT_EQ(Column(1, 0), Column(0, 0));
  EXPECT_EQ(Marks(), (std::vector<std::string>{kWarn, kRightArrow, kLeftArrow}));
  Fill();  // the switch outlives new rows
  EXPECT_EQ(lists[0]->GetItemCount(), 3);
  Click(wxS("Differences Only"), false);
  EXPECT_EQ(Column(0, 0), names);

  // Rows given without copy targets empty both panes and the marks and switch the copy tools off
  // again.
  view->SetRows({}, "L", "R");
  EXPECT_EQ(lists[0]->GetItemCount(), 0);
  EXPECT_EQ(lists[1]->GetItemCount(), 0);
  EXPECT_TRUE(Marks().empty());
  EXPECT_EQ(Title(1), "R");
  EXPECT_FALSE(toolbar->GetToolEnabled(Tool(wxS("Copy \u2192"))->GetId()));
  EXPECT_EQ(eventsReachingFrame, 0);
}

TEST_F(DualPaneViewTest, CopyToolsActOnTheSelectedEntryAndReport) {
  Fill();
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Copy", "Select a file in the left pane first.");
  // With nothing selected, each copy tool only prompts for a selection.
  Click(wxS("Copy \u2192"));
  dialogs.ExpectMessage(wxID_OK, "Copy", "Select a file in the right pane first.");
  Click(wxS("\u2190 Copy"));

  // A row only source 2 holds: nothing to copy from the left, and "← Copy" makes its folders.
  Select(0, 3);
  dialogs.ExpectMessage(wxID_OK, "Copy", "No file to copy from the left pane.");
  Click(wxS("Copy \u2192"));
  // The right pane's theirs.txt copies to the left, where the missing sub/deep folders are
  // created.
  Select(1, 3);
  const std::string created = dir / "left/sub/deep/theirs.txt";
  dialogs.ExpectMessage(wxID_OK, "Copy Complete",
                        "Copied successfully:\n" + (dir / "right/sub/deep/theirs.txt") + "\n\xE2\x86\x92 " + created);
  Click(wxS("\u2190 Copy"));
  EXPECT_EQ(ReadFile(created), "right only");
  EXPECT_EQ(Column(0, 2)[3], "\xE2\x80\x94");  // nothing is refreshed until new rows come

  // Sorted by size the left pane lists big.txt last; its selection still names big.txt.
  SendListEvent(0, wxEVT_LIST_COL_CLICK, -1, 3);
  ASSERT_EQ(Column(0, 0).back(), "big.txt");
  Select(0, ItemNamed(0, "big.txt"));
  // Answering No to the overwrite question leaves the right copy as it was.
  dialogs.ExpectMessage(wxID_NO, "Replace File");
  Click(wxS("Copy \u2192"));
  EXPECT_EQ(ReadFile(dir / "right/big.txt"), "right");
  dialogs.ExpectMessage(wxID_YES, "Replace File");
  dialogs.ExpectMessage(wxID_OK, "Copy Complete");
  Click(wxS("Copy \u2192"));
  EXPECT_EQ(ReadFile(dir / "right/big.txt"), "left, the larger copy");
  EXPECT_EQ(eventsReachingFrame, 0);
  // In order: two selection prompts, "no file", the first completion, then the two overwrite
  // questions, so index 5 is the question answered Yes.
  ASSERT_GE(dialogs.SeenDialogs().size(), 6u);
  EXPECT_EQ(dialogs.SeenDialogs()[5].message,
            "Replace the existing file?\n\n" + (dir / "right/big.txt") + "\n\nIt is overwritten by a copy of\n" +
                (dir / "left/big.txt"));
}

TEST_F(DualPaneViewTest, ARefusedCopyReportsFailureAndOnlyLocalSidesTakeCopies) {
  // Through the link, left/sub/deep/theirs.txt would resolve to the source file itself; the copy
  // is refused and the source is left unchanged.
  fs::create_directory_symlink(dir / "right/sub", dir / "left/sub");  // "sub/..." would leave the left folder
  Fill();
  ScriptedDialogs dialogs;
  Select(1, 3);
  dialogs.ExpectMessage(wxID_OK, "Copy Failed", "Failed to copy:\n" + (dir / "right/sub/deep/theirs.txt"));
  Click(wxS("\u2190 Copy"));
  EXPECT_EQ(ReadFile(dir / "right/sub/deep/theirs.txt"), "right only");

  // With the left source marked as a git repository, the left side no longer takes copies, while
  // copying to the right stays possible.
  sources[0].type = GIT_REPO;
  view->SetRows(DualPaneRowsOf(results), "git", "Right tree", MakeDualPaneCopyTargets(results, sources));
  EXPECT_FALSE(toolbar->GetToolEnabled(Tool(wxS("\u2190 Copy"))->GetId()));
  EXPECT_TRUE(toolbar->GetToolEnabled(Tool(wxS("Copy \u2192"))->GetId()));
  RightClick(1, 3, [](wxMenu& menu) {
    EXPECT_FALSE(menu.FindItem(kIdDualPaneCopyToLeft)->IsEnabled());
    return kIdDualPaneCopyToLeft;  // a disabled entry does nothing
  });
}

TEST_F(DualPaneViewTest, ActivationAndTheContextMenuOpenDiffAndCopy) {
  Fill();
  // Activating an entry opens that side's file through the launcher; the right-only row has no
  // left file, so only one launch is recorded.
  SendListEvent(0, wxEVT_LIST_ITEM_ACTIVATED, 0);
  SendListEvent(0, wxEVT_LIST_ITEM_ACTIVATED, 3);  // nothing on this side
  ASSERT_EQ(launcher->launched.size(), 1u);
  EXPECT_EQ(launcher->launched[0], (std::vector<std::string>{"xdg-open", dir / "left/big.txt"}));

  std::vector<std::string> labels;
  // Makes a pick function that records the menu's labels and then chooses the given entry.
  auto choose = [&labels](int id) {
    return [&labels, id](wxMenu& menu) {
      labels = MenuLabels(menu);
      return id;
    };
  };
  // With no diff callback set, the diff entry is listed but disabled.
  RightClick(0, 0, choose(kIdDualPaneOpen));
  EXPECT_EQ(labels, (std::vector<std::string>{"Open", "Open in File Manager", "|", "Diff this file (off)", "|",
                                               "Copy to right \xE2\x86\x92", "\xE2\x86\x90 Copy to left"}));
  // Open Folder on the right pane launches the right source folder, the parent of right/big.txt.
  RightClick(1, 0, choose(kIdDualPaneOpenFolder));
  EXPECT_EQ(labels[5], "\xE2\x86\x90 Copy to left");
  RightClick(1, 0, choose(kIdDualPaneDiff));  // no diff callback: nothing
  // The activation, Open and Open Folder made three launches, and the disabled diff entry added
  // none.
  ASSERT_EQ(launcher->launched.size(), 3u);
  EXPECT_EQ(launcher->launched[1], (std::vector<std::string>{"xdg-open", dir / "left/big.txt"}));
  EXPECT_EQ(launcher->launched[2], (std::vector<std::string>{"xdg-open", dir / "right"}));

  std::vector<std::string> diffed;
  // Once a callback is set, the diff entry is enabled and passes the left path, the right path and
  // the relative name.
  view->onDiffRequested = [&diffed](const std::string& l, const std::string& r, const std::string& name) {
    diffed = {l, r, name};
  };
  RightClick(0, 0, choose(kIdDualPaneDiff));
  EXPECT_EQ(diffed, (std::vector<std::string>{dir / "left/big.txt", dir / "right/big.txt", "big.txt"}));
  RightClick(0, 2, choose(kIdDualPaneDiff));  // identical rows offer no diff
  // Both the diff entry and its separator are left out for the identical row.
  EXPECT_EQ(labels, (std::vector<std::string>{"Open", "Open in File Manager", "|", "Copy to right \xE2\x86\x92",
                                               "\xE2\x86\x90 Copy to left"}));

  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Copy Complete");
  RightClick(0, 3, choose(kIdDualPaneCopyToLeft));
  // The left pane's right-only row offers no open entries, only a separator and the copy to the
  // left.
  EXPECT_EQ(labels, (std::vector<std::string>{"|", "\xE2\x86\x90 Copy to left"}));
  EXPECT_EQ(ReadFile(dir / "left/sub/deep/theirs.txt"), "right only");
  EXPECT_EQ(eventsReachingFrame, 0);
}

}  // namespace
}  // namespace Tarnwell
