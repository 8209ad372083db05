/*
 * Adds a row at the list's end: the first cell creates the item and each later cell fills the
 * column of its index; no cells adds no row.
 */
#include "dialogs/list_rows.h"

#include <wx/listctrl.h>

#include "platform/gui/text_edge.h"

namespace Tarnwell {

void AppendListRow(wxListCtrl* list, std::span<const std::string> cells) {
  if (cells.empty()) return;
  const long row = list->InsertItem(list->GetItemCount(), ToWx(cells[0]));
  for (size_t column = 1; column < cells.size(); ++column) list->SetItem(row, static_cast<int>(column), ToWx(cells[column]));
}

}  // namespace Tarnwell
