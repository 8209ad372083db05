// The file browser panel in a frame: its views, the queue lists and buttons, the trees'
// double click and context menu, "Compare With..." and the folder opener.
#include "mainwindow/file_browser_panel.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dirctrl.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>

#include <filesystem>
#include <optional>

#include "fakes/recording_launcher.h"
#include "gui_support/gui_test.h"
#include "gui_support/menu_answer.h"
#include "gui_support/scripted_dialogs.h"
#include "platform/gui/text_edge.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using GuiTest::Pump;
using GuiTest::ScriptedDialogs;
using GuiTest::SendButton;
using TestKit::WriteFile;

// The fixture writes a small tree with two files and one empty folder, then hosts the panel in a
// shown frame. The compare and find-similar callbacks are replaced by recorders, so tests inspect
// what would have been compared instead of running a comparison.
class FileBrowserPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(dir / "tree/a.txt", "alpha");
    WriteFile(dir / "tree/b.txt", "beta");
    fs::create_directories(dir / "tree/sub");
    frame = new wxFrame(nullptr, wxID_ANY, wxS("File browser"), wxDefaultPosition, wxSize(900, 640));
    panel = new FileBrowserPanel(frame, launcher);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();
    Pump();
    panel->compareCallback = [this](const std::vector<QueueItem>& queue) { compared.push_back(queue); };
    panel->findSimilarCallback = [this](const std::string& path) { similar.push_back(path); };
  }
  // Destroy on a top-level frame is deferred, so the pump lets the deletion finish before the next
  // test builds a new frame.
  void TearDown() override {
    frame->Destroy();
    Pump();
  }

  // The result is null if no child has that id or the child is not a button.
  wxButton* Button(int id) { return dynamic_cast<wxButton*>(panel->FindWindow(id)); }
  // Each row reads as "name:type" from the first two columns, so one string checks both cells.
  std::vector<std::string> Rows(wxListCtrl* list) {
    std::vector<std::string> rows;
    for (long i = 0; i < list->GetItemCount(); ++i)
      rows.push_back(FromWx(list->GetItemText(i, 0)) + ":" + FromWx(list->GetItemText(i, 1)));
    return rows;
  }
  // The tree item of path, made visible and selected.
  wxTreeItemId ItemOf(wxGenericDirCtrl* tree, const std::string& path) {
    // The test fails here if the path cannot be reached in the tree. The returned item is then
    // whatever the control selected.
    EXPECT_TRUE(tree->ExpandPath(ToWx(path)));
    Pump();
    return tree->GetTreeCtrl()->GetSelection();
  }
  // The event goes synchronously to the inner tree control's handler, which is where the panel
  // listens for activation and right clicks.
  void SendTreeEvent(wxGenericDirCtrl* tree, wxEventType type, const wxTreeItemId& item) {
    wxTreeEvent event(type, tree->GetTreeCtrl(), item);
    tree->GetTreeCtrl()->GetEventHandler()->ProcessEvent(event);
  }
  // MenuAnswer picks the given label from the popup and records every label offered. Separators
  // appear as empty strings.
  std::optional<std::vector<std::string>> RightClick(wxGenericDirCtrl* tree, const std::string& path,
                                                     const std::string& choice) {
    const wxTreeItemId item = ItemOf(tree, path);
    GuiTest::MenuAnswer answer(*panel, choice);
    SendTreeEvent(tree, wxEVT_TREE_ITEM_RIGHT_CLICK, item);
    Pump();
    return answer.offered;
  }

  TestKit::ScopedTempDir dir;
  // The launcher is shared with the panel and records command lines instead of starting programs.
  std::shared_ptr<TestKit::RecordingLauncher> launcher = std::make_shared<TestKit::RecordingLauncher>();
  wxFrame* frame = nullptr;
  FileBrowserPanel* panel = nullptr;
  std::vector<std::vector<QueueItem>> compared;
  std::vector<std::string> similar;
};

TEST_F(FileBrowserPanelTest, EachViewShowsItsPageAndBuildsItsTreesOnFirstUse) {
  // Mode 0 shows the single tree, which is built at construction. Its filter list offers four
  // choices, with "All files" first.
  EXPECT_EQ(panel->ViewMode(), 0);
  EXPECT_NE(panel->singleTree, nullptr);
  EXPECT_TRUE(panel->singleTreePage->IsShown());
  EXPECT_EQ(panel->leftTree, nullptr);
  EXPECT_EQ(panel->singleTree->GetFilterListCtrl()->GetCount(), 4u);
  EXPECT_EQ(FromWx(panel->singleTree->GetFilterListCtrl()->GetString(0)), "All files (*.*)");
  GuiTest::SaveScreenshot(frame, "file_browser_single_tree");

  // SetSelection alone raises no event, so the choice event is sent by hand to reach the panel's
  // handler.
  panel->viewModeChoice->SetSelection(2);
  GuiTest::SendChoice(panel->viewModeChoice, 2);
  EXPECT_TRUE(panel->thirdPage->IsShown());
  EXPECT_FALSE(panel->singleTreePage->IsShown());
  EXPECT_EQ(panel->leftTree, nullptr);  // no tree for the queue page

  panel->viewModeChoice->SetSelection(1);
  GuiTest::SendChoice(panel->viewModeChoice, 1);
  EXPECT_TRUE(panel->dualTreePage->IsShown());
  ASSERT_NE(panel->leftTree, nullptr);
  ASSERT_NE(panel->rightTree, nullptr);
  wxGenericDirCtrl* left = panel->leftTree;
  Pump();
  GuiTest::SaveScreenshot(frame, "file_browser_two_trees");

  // An out-of-range mode hides every page. Returning to mode 1 must reuse the trees already built.
  panel->SetViewMode(-1);
  EXPECT_FALSE(panel->singleTreePage->IsShown());
  EXPECT_FALSE(panel->dualTreePage->IsShown());
  EXPECT_FALSE(panel->thirdPage->IsShown());
  panel->SetViewMode(1);
  EXPECT_EQ(panel->leftTree, left);  // kept, not built again
}

TEST_F(FileBrowserPanelTest, TheQueueListsFollowTheQueueAndTheButtonsCheckIt) {
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_OK, "Selection Required", "Please select at least 2 items to compare.")
        .ExpectMessage(wxID_OK, "Selection Required", "Please select a file to find similar files.");
    // With an empty queue, both buttons refuse with a message, in the order the dialogs are
    // scripted.
    SendButton(Button(kIdBrowserCompareQueue));
    SendButton(Button(kIdBrowserFindSimilar));
  }
  // The second add of "sub" is ignored because the path is already queued. Both queue lists show
  // the same rows.
  panel->AddToQueue(dir / "tree/sub", true);
  panel->AddToQueue(dir / "tree/a.txt", false);
  panel->AddToQueue(dir / "tree/sub", true);  // queued already
  EXPECT_EQ(Rows(panel->queueList), (std::vector<std::string>{"sub:Folder", "a.txt:File"}));
  EXPECT_EQ(Rows(panel->secondQueueList), Rows(panel->queueList));
  // A folder is queued with size 0, and a file with its byte size: "alpha" is 5 bytes.
  EXPECT_EQ(panel->Queue()[0].size, 0u);
  EXPECT_EQ(panel->Queue()[1].size, 5u);
  {
    ScriptedDialogs dialogs;  // the folder comes first, although a file follows
    dialogs.ExpectMessage(wxID_OK, "File Required", "Please select a file (not a folder) to find similar files.");
    // Find Similar looks only at the first queued item. The leading folder triggers the refusal
    // even though a file is queued after it.
    SendButton(Button(kIdBrowserFindSimilar));
  }
  SendButton(Button(kIdBrowserCompareQueue));
  ASSERT_EQ(compared.size(), 1u);
  EXPECT_EQ(compared[0].size(), 2u);
  Pump();
  GuiTest::SaveScreenshot(frame, "file_browser_queue");

  // With no selected row, Remove Selected leaves the queue unchanged.
  SendButton(Button(kIdBrowserRemoveSelected));  // no row selected: nothing
  EXPECT_EQ(panel->Queue().size(), 2u);
  panel->queueList->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  SendButton(Button(kIdBrowserRemoveSelected));
  EXPECT_EQ(Rows(panel->queueList), std::vector<std::string>{"a.txt:File"});
  // After the folder is removed, the file is first in the queue, so its full path reaches the
  // find-similar callback.
  SendButton(Button(kIdBrowserFindSimilar));
  EXPECT_EQ(similar, std::vector<std::string>{dir / "tree/a.txt"});
  SendButton(Button(kIdBrowserClearQueue));
  EXPECT_TRUE(panel->Queue().empty());
  // Clearing empties the queue and both lists that mirror it.
  EXPECT_EQ(panel->secondQueueList->GetItemCount(), 0);
}

TEST_F(FileBrowserPanelTest, DoubleClickQueuesAndTheContextMenuActsOnTheClickedItem) {
  wxGenericDirCtrl* tree = panel->singleTree;
  const wxTreeItemId sub = ItemOf(tree, dir / "tree/sub");
  // Activating a tree item adds it to the queue. A folder is queued as a folder and a file as a
  // file.
  SendTreeEvent(tree, wxEVT_TREE_ITEM_ACTIVATED, sub);
  const wxTreeItemId file = ItemOf(tree, dir / "tree/a.txt");
  SendTreeEvent(tree, wxEVT_TREE_ITEM_ACTIVATED, file);
  EXPECT_EQ(Rows(panel->queueList), (std::vector<std::string>{"sub:Folder", "a.txt:File"}));

  const auto folderMenu = RightClick(tree, dir / "tree/sub", "Open in File Manager");
  ASSERT_TRUE(folderMenu);
  // A folder's menu has two actions, a separator and the file-manager entry. A file's menu has six
  // entries, with Find Similar fourth.
  EXPECT_EQ(*folderMenu,
            (std::vector<std::string>{"Add to Comparison Queue", "Compare With...", "", "Open in File Manager"}));
  const auto fileMenu = RightClick(tree, dir / "tree/b.txt", "Open Containing Folder");
  ASSERT_TRUE(fileMenu);
  EXPECT_EQ(fileMenu->size(), 6u);
  EXPECT_EQ(fileMenu->at(3), "Find Similar Files...");
  ASSERT_EQ(launcher->launched.size(), 2u);
  // The launcher receives "xdg-open" with the clicked folder itself, or with the parent folder
  // when a file is chosen.
  EXPECT_EQ(launcher->launched[0], (std::vector<std::string>{"xdg-open", dir / "tree/sub"}));
  EXPECT_EQ(launcher->launched[1], (std::vector<std::string>{"xdg-open", dir / "tree"}));

  RightClick(tree, dir / "tree/b.txt", "Find Similar Files...");
  EXPECT_EQ(similar, std::vector<std::string>{dir / "tree/b.txt"});
  RightClick(tree, dir / "tree/b.txt", "Add to Comparison Queue");
  // The menu acts on the right-clicked item, so b.txt joins the two items queued by double click.
  EXPECT_EQ(panel->Queue().size(), 3u);
}

TEST_F(FileBrowserPanelTest, CompareWithReplacesTheQueueWithTheTwoItemsOrLeavesItWhenCancelled) {
  wxGenericDirCtrl* tree = panel->singleTree;
  panel->AddToQueue(dir / "tree/sub", true);
  {
    ScriptedDialogs dialogs;
    // Cancelling the file dialog must leave the earlier queue untouched and call no comparison.
    dialogs.ExpectOpenFile(dir / "tree/b.txt", wxID_CANCEL);
    RightClick(tree, dir / "tree/a.txt", "Compare With...");
    // The dialog title is checked, since the scripted dialog matches only the file to return.
    EXPECT_EQ(dialogs.SeenDialogs().at(0).title, "Select file to compare with");
  }
  EXPECT_EQ(panel->Queue().size(), 1u);
  EXPECT_TRUE(compared.empty());
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectOpenFile(dir / "tree/b.txt");
    RightClick(tree, dir / "tree/a.txt", "Compare With...");
  }
  // Confirming replaces the queue with exactly two items, the clicked file first and the chosen
  // file second, then calls compare once.
  ASSERT_EQ(compared.size(), 1u);
  ASSERT_EQ(compared[0].size(), 2u);
  EXPECT_EQ(compared[0][0].path, dir / "tree/a.txt");
  EXPECT_EQ(compared[0][1].path, dir / "tree/b.txt");
  EXPECT_EQ(Rows(panel->queueList), (std::vector<std::string>{"a.txt:File", "b.txt:File"}));
}

}  // namespace
}  // namespace Tarnwell
