// The file list pane: what its list shows, the column sort, the selection and its callbacks.
#include <gtest/gtest.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

#include "gui_support/gui_test.h"
#include "gui_support/window_children.h"
#include "mainwindow/dualpane_parts_frame.h"
#include "platform/file_time.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

using TestKit::DualPanePartsTest;

// The base fixture supplies the frame, both panes and a count of events reaching the frame. The
// list is the first list control in the left pane.
class FileListPaneTest : public DualPanePartsTest {
 protected:
  void SetUp() override {
    DualPanePartsTest::SetUp();
    list = GuiTest::ChildrenOf<wxListCtrl>(leftPane).at(0);
  }

  // There are four entries: a folder, a file an hour later, an undated entry with an empty path,
  // and a 1 GiB file a day earlier. The fifth argument runs from 0 to 3, and each row's background
  // follows it.
  void AddSample(FileListPane* pane) {
    const int64_t march = FileTimeFromUnix(1772600819);
    pane->AddEntry("src", march, "Folder", 4096, 0, true, "/l/src");
    pane->AddEntry("b.txt", march + kTicksPerSecond * 3600, "File", 2048, 1, false, "/l/b.txt");
    pane->AddEntry("A.txt", std::nullopt, "\xE2\x80\x94", 0, 2, false, "");
    pane->AddEntry("c.bin", march - kTicksPerSecond * 86400, "File", 1073741824, 3, false, "/l/c.bin");
  }

  std::vector<std::string> Column(int column) {
    std::vector<std::string> cells;
    for (long item = 0; item < list->GetItemCount(); ++item) cells.push_back(FromWx(list->GetItemText(item, column)));
    return cells;
  }

  // The column-click event is built by hand so the pane's own sort handler runs, just as it would
  // for a click on the header.
  void ClickHeading(int column) {
    wxListEvent event(wxEVT_LIST_COL_CLICK, list->GetId());
    event.SetEventObject(list);
    event.SetColumn(column);
    list->GetEventHandler()->ProcessEvent(event);
  }

  void SendItemEvent(wxEventType type, long index) {
    wxListEvent event(type, list->GetId());
    event.SetEventObject(list);
    event.SetIndex(index);
    list->GetEventHandler()->ProcessEvent(event);
  }

  wxListCtrl* list = nullptr;
};

TEST_F(FileListPaneTest, ShowsEntriesAsOneTableWithIconsAndStatusColours) {
  AddSample(leftPane);
  AddSample(rightPane);
  ASSERT_EQ(list->GetColumnCount(), 4);
  std::vector<std::string> headings;
  for (int c = 0; c < 4; ++c) {
    wxListItem heading;
    heading.SetMask(wxLIST_MASK_TEXT);
    list->GetColumn(c, heading);
    headings.push_back(FromWx(heading.GetText()));
  }
  EXPECT_EQ(headings, (std::vector<std::string>{"Name", "Modified", "Type", "Size"}));
  EXPECT_EQ(FromWx(GuiTest::ChildrenOf<wxStaticText>(leftPane).at(0)->GetLabel()), "Directory 1");

  // A folder shows a dash instead of its 4096 bytes. 2048 bytes reads "2.0 KB", 2^30 bytes reads
  // "1.00 GB", and a missing time shows a dash.
  EXPECT_EQ(Column(0), (std::vector<std::string>{"src", "b.txt", "A.txt", "c.bin"}));
  EXPECT_EQ(Column(2), (std::vector<std::string>{"Folder", "File", "\xE2\x80\x94", "File"}));
  EXPECT_EQ(Column(3), (std::vector<std::string>{"\xE2\x80\x94", "2.0 KB", "\xE2\x80\x94", "1.00 GB"}));
  EXPECT_EQ(Column(1)[2], "\xE2\x80\x94");
  EXPECT_EQ(Column(1)[0].size(), 16u);  // "%Y-%m-%d %H:%M"
  const wxColour backgrounds[] = {{232, 245, 233}, {255, 249, 230}, {255, 235, 238}, {255, 255, 255}};
  for (long item = 0; item < 4; ++item) {
    EXPECT_EQ(list->GetItemBackgroundColour(item), backgrounds[item]) << item;
    wxListItem info;
    info.SetId(item);
    info.SetMask(wxLIST_MASK_IMAGE);
    list->GetItem(info);
    // Image 0 is the folder icon and image 1 the file icon. The undated entry still counts as a
    // file.
    EXPECT_EQ(info.GetImage(), item == 0 ? 0 : 1) << item;
  }
  wxImageList* images = list->GetImageList(wxIMAGE_LIST_SMALL);
  ASSERT_NE(images, nullptr);
  ASSERT_EQ(images->GetImageCount(), 2);
  for (int image = 0; image < 2; ++image) {
    wxBitmap icon = images->GetBitmap(image);  // the theme's folder and file icons
    EXPECT_TRUE(icon.IsOk()) << image;
    EXPECT_EQ(icon.GetSize(), wxSize(16, 16)) << image;
  }
  leftPane->SetLabel(wxS("/data/left"));
  EXPECT_EQ(FromWx(GuiTest::ChildrenOf<wxStaticText>(leftPane).at(0)->GetLabel()), "/data/left");
  EXPECT_EQ(leftPane->Entries().size(), 4u);
  GuiTest::SaveScreenshot(frame, "file_list_panes");
}

TEST_F(FileListPaneTest, HeadingClicksSortTheEntriesAndTheSortSurvivesClear) {
  AddSample(leftPane);
  ClickHeading(0);  // the pane starts sorted by name ascending: the first click reverses it
  // Names sort without regard to case, so "A.txt" and "b.txt" sit together. Descending order
  // simply reverses ascending.
  EXPECT_EQ(Column(0), (std::vector<std::string>{"src", "c.bin", "b.txt", "A.txt"}));
  ClickHeading(0);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"A.txt", "b.txt", "c.bin", "src"}));
  ClickHeading(1);  // Modified ascending: the undated entry last
  // By time, c.bin (a day earlier) comes first, then src, then b.txt (an hour later). The missing
  // time sorts after every real one.
  EXPECT_EQ(Column(0), (std::vector<std::string>{"c.bin", "src", "b.txt", "A.txt"}));
  ClickHeading(3);
  // Sorting by size uses the stored numbers, so the folder's 4096 bytes places it between 2048 and
  // 1 GiB even though its size shows as a dash.
  EXPECT_EQ(Column(0), (std::vector<std::string>{"A.txt", "b.txt", "src", "c.bin"}));
  // The list and the entries stay in step: colours and full paths move with their rows.
  EXPECT_EQ(list->GetItemBackgroundColour(3), wxColour(255, 255, 255));
  EXPECT_EQ(leftPane->Entries()[3].fullPath, "/l/c.bin");
  // Column clicks are handled inside the pane and none propagate to the frame.
  EXPECT_EQ(eventsReachingFrame, 0);

  // Clearing removes the rows and the entries but keeps the sort state. New entries are shown in
  // insertion order until the next click.
  leftPane->Clear();
  EXPECT_EQ(list->GetItemCount(), 0);
  EXPECT_TRUE(leftPane->Entries().empty());
  AddSample(leftPane);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"src", "b.txt", "A.txt", "c.bin"}));  // in the order added
  ClickHeading(3);  // the remembered Size sort reverses
  EXPECT_EQ(Column(0), (std::vector<std::string>{"c.bin", "src", "b.txt", "A.txt"}));
}

TEST_F(FileListPaneTest, SelectionAndTheCallbacksNameEntriesInDisplayOrder) {
  std::vector<int> activated, rightClicked;
  leftPane->onActivate = [&](int index) { activated.push_back(index); };
  leftPane->onRightClick = [&](int index) { rightClicked.push_back(index); };
  // With no selection, -1 is returned, both before and after entries are added.
  EXPECT_EQ(leftPane->GetSelectedIndex(), -1);
  AddSample(leftPane);
  EXPECT_EQ(leftPane->GetSelectedIndex(), -1);
  list->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  EXPECT_EQ(leftPane->GetSelectedIndex(), 2);
  ClickHeading(2);
  // A sort rebuilds the rows, so any earlier selection is lost.
  EXPECT_EQ(leftPane->GetSelectedIndex(), -1);  // a sort rebuilds the list

  SendItemEvent(wxEVT_LIST_ITEM_ACTIVATED, 1);
  SendItemEvent(wxEVT_LIST_ITEM_RIGHT_CLICK, 3);
  // Indexes outside the entry range, either past the end or negative, are dropped, and the
  // callbacks never see them.
  SendItemEvent(wxEVT_LIST_ITEM_ACTIVATED, 4);  // no such entry
  SendItemEvent(wxEVT_LIST_ITEM_RIGHT_CLICK, -1);
  EXPECT_EQ(activated, std::vector<int>{1});
  EXPECT_EQ(rightClicked, std::vector<int>{3});
}

}  // namespace
}  // namespace Tarnwell
