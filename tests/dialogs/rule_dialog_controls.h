#pragma once
#include <wx/listctrl.h>

#include <string>
#include <vector>

#include "platform/gui/text_edge.h"

namespace Tarnwell::GuiTest {

// The cells of one row of a report-view list.
inline std::vector<std::string> RowCells(wxListCtrl* list, long row) {
  std::vector<std::string> cells;
  for (int column = 0; column < list->GetColumnCount(); ++column) cells.push_back(FromWx(list->GetItemText(row, column)));
  return cells;
}

// The cells of every row of a report-view list, in order.
inline std::vector<std::vector<std::string>> AllRowCells(wxListCtrl* list) {
  std::vector<std::vector<std::string>> rows;
  for (long row = 0; row < list->GetItemCount(); ++row) rows.push_back(RowCells(list, row));
  return rows;
}

// The titles of a report-view list's columns.
inline std::vector<std::string> ColumnTitles(wxListCtrl* list) {
  std::vector<std::string> titles;
  for (int column = 0; column < list->GetColumnCount(); ++column) {
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT);
    list->GetColumn(column, item);
    titles.push_back(FromWx(item.GetText()));
  }
  return titles;
}

// Selects row as a click would.
inline void SelectRow(wxListCtrl* list, long row) { list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED); }

// A double click (or Enter) on row.
inline void ActivateRow(wxListCtrl* list, long row) {
  wxListEvent event(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
  event.SetEventObject(list);
  event.m_itemIndex = row;
  list->GetEventHandler()->ProcessEvent(event);
}

}  // namespace Tarnwell::GuiTest
