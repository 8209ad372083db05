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

struct ColumnSpec {
  const char* heading;
  wxListColumnFormat alignment;
  int width;
};

constexpr ColumnSpec kColumns[] = {
    {"Name", wxLIST_FORMAT_LEFT, 200},
    {"Modified", wxLIST_FORMAT_LEFT, 140},
    {"Type", wxLIST_FORMAT_LEFT, 100},
    {"Size", wxLIST_FORMAT_RIGHT, 100},
};

}  // namespace

FileListPane::FileListPane(wxWindow* parent, const wxString& title, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  headerLabel = new wxStaticText(this, wxID_ANY, title);
  wxFont font = headerLabel->GetFont();
  font.SetWeight(wxFONTWEIGHT_BOLD);
  font.SetPointSize(font.GetPointSize() + 1);
  headerLabel->SetFont(font);
  sizer->Add(headerLabel, 0, wxEXPAND | wxALL, FromDIP(4));

  listCtrl =
      new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
  sizer->Add(listCtrl, 1, wxEXPAND | wxALL, FromDIP(4));
  for (const ColumnSpec& column : kColumns) {
    listCtrl->AppendColumn(wxString::FromAscii(column.heading), column.alignment, FromDIP(column.width));
  }

  imageList = new wxImageList(16, 16, true);
  const wxSize iconSize(16, 16);
  imageList->Add(wxArtProvider::GetBitmap(wxASCII_STR(wxART_FOLDER), wxASCII_STR(wxART_OTHER), iconSize));
  imageList->Add(wxArtProvider::GetBitmap(wxASCII_STR(wxART_NORMAL_FILE), wxASCII_STR(wxART_OTHER), iconSize));
  listCtrl->SetImageList(imageList, wxIMAGE_LIST_SMALL);
  SetSizer(sizer);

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
  listCtrl->DeleteAllItems();
  entries.clear();
}

void FileListPane::AddEntry(const std::string& name, std::optional<int64_t> modified, const std::string& type,
                            uint64_t size, int32_t status, bool isDirectory, const std::string& fullPath) {
  entries.push_back(FileListEntry{name, modified, type, size, status, isDirectory, fullPath});
  AppendItem(entries.back());
}

int FileListPane::GetSelectedIndex() const {
  return static_cast<int>(listCtrl->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void FileListPane::AppendItem(const FileListEntry& entry) {
  FileListRow row = RenderFileListEntry(entry);
  long item = listCtrl->InsertItem(listCtrl->GetItemCount(), ToWx(row.name), row.image);
  listCtrl->SetItem(item, kFileListModifiedColumn, ToWx(row.modified));
  listCtrl->SetItem(item, kFileListTypeColumn, ToWx(row.type));
  listCtrl->SetItem(item, kFileListSizeColumn, ToWx(row.size));
  listCtrl->SetItemBackgroundColour(item, ToWxColour(row.background));
}

void FileListPane::RebuildList() {
  listCtrl->Freeze();
  listCtrl->DeleteAllItems();
  for (const FileListEntry& entry : entries) AppendItem(entry);
  listCtrl->Thaw();
}

void FileListPane::OnColumnClick(wxListEvent& event) {
  sort.Click(event.GetColumn());
  SortFileListEntries(entries, sort);
  RebuildList();
}

void FileListPane::OnItemActivated(wxListEvent& event) { RaiseForEntry(onActivate, event); }

void FileListPane::OnItemRightClick(wxListEvent& event) { RaiseForEntry(onRightClick, event); }

void FileListPane::RaiseForEntry(const std::function<void(int)>& callback, wxListEvent& event) {
  long index = event.GetIndex();
  if (index >= 0 && static_cast<size_t>(index) < entries.size() && callback) callback(static_cast<int>(index));
  event.Skip();
}

}  // namespace Tarnwell
