#pragma once
#include <span>
#include <string>

class wxListCtrl;

namespace Tarnwell {

// One column of a report-view list: its title and its width in device-independent pixels.
struct ListColumn {
  const char* title;
  int width;
};

// Appends the columns to a report-view list, left-aligned, in order.
void AppendListColumns(wxListCtrl* list, std::span<const ListColumn> columns);

// Appends a row to a report-view list, one cell per column from the first.
void AppendListRow(wxListCtrl* list, std::span<const std::string> cells);

}  // namespace Tarnwell
