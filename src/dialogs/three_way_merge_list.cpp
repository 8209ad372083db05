/*
 * Shows the three-way merge items in a virtual report list. The list keeps only a pointer to the
 * items vector and asks for each row's text and colour as it draws the row. After any change to
 * the vector, RefreshAll must set the new count before rows are read again.
 */
#include "dialogs/three_way_merge_list.h"

#include "dialogs/rgb_to_wx.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {

ThreeWayMergeList::ThreeWayMergeList(wxWindow* parent, const std::vector<ThreeWayMergeItem>* items)
    : wxListView(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxBORDER_SUNKEN),
      items(items) {
  AppendColumn(wxS("File"), wxLIST_FORMAT_LEFT, FromDIP(300));
  AppendColumn(wxS("Status"), wxLIST_FORMAT_LEFT, FromDIP(130));
  AppendColumn(wxS("Resolution"), wxLIST_FORMAT_LEFT, FromDIP(120));
}

void ThreeWayMergeList::RefreshAll() {
  // Clears every selection first, so no selected row can point past a shorter new item count.
  for (long row = GetFirstSelected(); row != -1; row = GetNextSelected(row)) Select(row, false);
  SetItemCount(static_cast<long>(items->size()));
  Refresh();
}

wxString ThreeWayMergeList::OnGetItemText(long item, long column) const {
  if (item < 0 || static_cast<size_t>(item) >= items->size()) return wxString();
  const ThreeWayMergeItem& shown = (*items)[static_cast<size_t>(item)];
  switch (column) {
    case 0: return ToWx(shown.relativePath);
    case 1: return ToWx(shown.StatusText());
    default: return ToWx(ResolutionText(shown.resolution));
  }
}

wxItemAttr* ThreeWayMergeList::OnGetItemAttr(long item) const {
  if (item < 0 || static_cast<size_t>(item) >= items->size()) return nullptr;
  rowAttr.SetBackgroundColour(ToWxColour((*items)[static_cast<size_t>(item)].StatusColour()));
  return &rowAttr;
}

}  // namespace Tarnwell
