/*
 * Fills wxWidgets report-view lists: columns get widths scaled from device-independent pixels,
 * rows are built from cell strings, and column widths can be grown to fit afterwards.
 */
#include "platform/gui/list_rows.h"

#include <wx/listctrl.h>

#include "platform/gui/text_edge.h"

namespace Tarnwell {

void AppendListColumns(wxListCtrl* list, std::span<const ListColumn> columns) {
  for (const ListColumn& column : columns)
    list->AppendColumn(ToWx(column.title), column.align == ListAlign::Right ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT,
                       list->FromDIP(column.width));
}

void WidenColumnsToTexts(wxListCtrl* list) {
  for (int column = 0; column < list->GetColumnCount(); ++column) {
    const int given = list->GetColumnWidth(column);
    list->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);  // the widest of title and cells
    // Autosizing may shrink a column below its given width, so the given width is set again in
    // that case.
    if (list->GetColumnWidth(column) < given) list->SetColumnWidth(column, given);
  }
}

void AppendListRow(wxListCtrl* list, std::span<const std::string> cells) {
  if (cells.empty()) return;
  // The first cell creates the row; the remaining cells fill columns 1 onward.
  const long row = list->InsertItem(list->GetItemCount(), ToWx(cells[0]));
  for (size_t column = 1; column < cells.size(); ++column) list->SetItem(row, static_cast<int>(column), ToWx(cells[column]));
}

}  // namespace Tarnwell
