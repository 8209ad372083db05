/*
 * A titled, sortable list of file entries whose rows are drawn on demand from the pane's own
 * entries vector. FileListPane owns the vector and hands a reference to EntryList, a virtual list
 * control that asks for text, icon and colour only for the rows it paints. Every change to the
 * vector is followed by ShowEntries so the control's item count matches it. A column click updates
 * the sort state, reorders the vector in place and clears the selection. Activation and right
 * click reach the owner's callbacks as indices into that reordered vector.
 */
#include "mainwindow/file_list_pane.h"

#include <wx/artprov.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/gui/text_edge.h"
#include "viewer/wx_colour.h"

namespace Tarnwell {
namespace {

// One column's heading, alignment and default width; the width is in device-independent pixels and
// is scaled with FromDIP when the column is added.
struct ColumnSpec {
  const char* heading;
  wxListColumnFormat alignment;
  int width;
};

// Headings and cell text meet only by position: the column index the list passes to OnGetItemText
// is compared with the kFileList…Column constants, so this order and those constants must agree.
constexpr ColumnSpec kColumns[] = {
    {"Name", wxLIST_FORMAT_LEFT, 200},
    {"Modified", wxLIST_FORMAT_LEFT, 140},
    {"Type", wxLIST_FORMAT_LEFT, 100},
    {"Size", wxLIST_FORMAT_RIGHT, 100},
};

}  // namespace

// The list asks for the cells of the rows it draws, so filling it costs nothing per entry (a
// toolkit item per entry took about 0.1 ms, 4 s for the 40,000 entries of a 20,000-row browser).
class FileListPane::EntryList : public wxListCtrl {
 public:
  // Holds a reference to the pane's vector rather than a copy, so cells always read its current
  // contents; only the item count has to be kept in step, through ShowEntries.
  EntryList(wxWindow* parent, const std::vector<FileListEntry>& entries)
      : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                   wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxBORDER_SUNKEN),
        entries_(entries) {}

  // The list shows entries_ again (after entries were added, removed or reordered).
  void ShowEntries() {
    // The virtual list learns only the count here and fetches rows later through the OnGetItem
    // overrides; Refresh repaints even when the count is unchanged, as after a sort.
    SetItemCount(static_cast<long>(entries_.size()));
    Refresh();
  }

 private:
  // Called per visible cell: the whole row is rendered and one column returned, so a row is
  // rendered once for each of its four cells. at() throws rather than reading past the end if the
  // count is stale.
  wxString OnGetItemText(long item, long column) const override {
    const FileListRow row = RenderFileListEntry(entries_.at(static_cast<size_t>(item)));
    switch (column) {
      case kFileListNameColumn: return ToWx(row.name);
      case kFileListModifiedColumn: return ToWx(row.modified);
      case kFileListTypeColumn: return ToWx(row.type);
      case kFileListSizeColumn: return ToWx(row.size);
    }
    // A column outside the four known ones gives an empty cell.
    return wxString();
  }
  // The image index picks one of the two bitmaps the constructor adds to imageList.
  int OnGetItemImage(long item) const override {
    return entries_.at(static_cast<size_t>(item)).isDirectory ? kFolderImage : kFileImage;
  }
  // One shared attribute object is overwritten on each call and its address returned; the list
  // reads it before asking for the next row, which is why it is mutable inside a const method.
  wxItemAttr* OnGetItemAttr(long item) const override {
    attr_.SetBackgroundColour(ToWxColour(FileListRowColour(entries_.at(static_cast<size_t>(item)).status)));
    return &attr_;
  }

  const std::vector<FileListEntry>& entries_;
  mutable wxItemAttr attr_;  // handed out for one item at a time, as the list expects
};

FileListPane::FileListPane(wxWindow* parent, const wxString& title, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  headerLabel = new wxStaticText(this, wxID_ANY, title);
  wxFont font = headerLabel->GetFont();
  font.SetWeight(wxFONTWEIGHT_BOLD);
  // Bold and one point above the default, so a 9-point font becomes 10 points.
  font.SetPointSize(font.GetPointSize() + 1);
  headerLabel->SetFont(font);
  sizer->Add(headerLabel, 0, wxEXPAND | wxALL, FromDIP(4));

  listCtrl = new EntryList(this, entries);
  sizer->Add(listCtrl, 1, wxEXPAND | wxALL, FromDIP(4));
  for (const ColumnSpec& column : kColumns) {
    listCtrl->AppendColumn(wxString::FromAscii(column.heading), column.alignment, FromDIP(column.width));
  }

  // 16×16 with a mask; the folder bitmap goes in first and the file bitmap second.
  imageList = new wxImageList(16, 16, true);
  const wxSize iconSize(16, 16);
  imageList->Add(wxArtProvider::GetBitmap(wxASCII_STR(wxART_FOLDER), wxASCII_STR(wxART_OTHER), iconSize));
  imageList->Add(wxArtProvider::GetBitmap(wxASCII_STR(wxART_NORMAL_FILE), wxASCII_STR(wxART_OTHER), iconSize));
  // SetImageList does not take ownership, unlike AssignImageList, so the destructor must delete
  // imageList itself.
  listCtrl->SetImageList(imageList, wxIMAGE_LIST_SMALL);
  SetSizer(sizer);

  // The handlers are bound on the list, not the pane; RaiseForEntry skips each event so the list's
  // default handling still runs.
  listCtrl->Bind(wxEVT_LIST_COL_CLICK, &FileListPane::OnColumnClick, this);
  listCtrl->Bind(wxEVT_LIST_ITEM_ACTIVATED, &FileListPane::OnItemActivated, this);
  listCtrl->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &FileListPane::OnItemRightClick, this);
}

FileListPane::~FileListPane() {
  // The list only borrows the image list; let go of it before deleting it.
  listCtrl->SetImageList(nullptr, wxIMAGE_LIST_SMALL);
  delete imageList;
}

void FileListPane::SetLabel(const wxString& label) { headerLabel->SetLabel(label); }

void FileListPane::Clear() {
  entries.clear();
  listCtrl->ShowEntries();
}

void FileListPane::AddEntry(const std::string& name, std::optional<int64_t> modified, const std::string& type,
                            uint64_t size, int32_t status, bool isDirectory, const std::string& fullPath) {
  // Every add sets the count and calls Refresh, which only invalidates, so adding many entries in
  // a row is repainted once the event loop runs.
  entries.push_back(FileListEntry{name, modified, type, size, status, isDirectory, fullPath});
  listCtrl->ShowEntries();
}

int FileListPane::GetSelectedIndex() const {
  // The search starts from -1, meaning before the first row; with single selection there is at
  // most one selected row, and -1 comes back when there is none.
  return static_cast<int>(listCtrl->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void FileListPane::RebuildList() {
  // A virtual list keeps its selection by position, which after a sort names another entry.
  for (long item = listCtrl->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item != -1;
       item = listCtrl->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
    // Each selected row loses its selected and focused state; the loop then continues from the row
    // just cleared, so every selected row is visited once.
    listCtrl->SetItemState(item, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  }
  listCtrl->ShowEntries();
}

void FileListPane::OnColumnClick(wxListEvent& event) {
  // Click records the column and direction; SortFileListEntries then reorders the vector itself,
  // so indices handed to callbacks afterwards refer to the new order.
  sort.Click(event.GetColumn());
  SortFileListEntries(entries, sort);
  RebuildList();
}

void FileListPane::OnItemActivated(wxListEvent& event) { RaiseForEntry(onActivate, event); }

void FileListPane::OnItemRightClick(wxListEvent& event) { RaiseForEntry(onRightClick, event); }

void FileListPane::RaiseForEntry(const std::function<void(int)>& callback, wxListEvent& event) {
  long index = event.GetIndex();
  // The index is checked against the vector before calling back, so -1 or a stale index reaches no
  // callback, and an empty callback is skipped too.
  if (index >= 0 && static_cast<size_t>(index) < entries.size() && callback) callback(static_cast<int>(index));
  event.Skip();
}

}  // namespace Tarnwell
