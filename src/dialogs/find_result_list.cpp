/*
 * Fills the result list lazily. The control stores only a row count, and for each visible cell
 * wxWidgets calls OnGetItemText, which reads the match vector and file set by row index.
 * ShowMatches has to run after every change to the vector so the count matches it.
 */
#include "dialogs/find_result_list.h"

#include "platform/gui/list_rows.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {

FindResultList::FindResultList(wxWindow* parent, const std::vector<FindMatch>* matches, const SearchedFiles* files)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES),
      matches(matches),
      files(files) {
  const ListColumn columns[] = {{"File", 220}, {"Line", 55, ListAlign::Right}, {"Content", 460}};
  AppendListColumns(this, columns);
}

void FindResultList::ShowMatches() {
  SetItemCount(static_cast<long>(matches->size()));
  Refresh();
}

wxString FindResultList::OnGetItemText(long item, long column) const {
  // A row index beyond the current vector, asked for before ShowMatches shrank the count, gets an
  // empty cell instead of a read past the end.
  if (item < 0 || static_cast<size_t>(item) >= matches->size()) return wxString();
  const FindMatch& match = (*matches)[item];
  if (column == 0) return ToWx(files->DisplayName(match.fileIndex));
  if (column == 1) return wxString::Format(wxS("%lld"), static_cast<long long>(match.lineNumber));
  return ToWx(ContentCell(match));
}

}  // namespace Tarnwell
