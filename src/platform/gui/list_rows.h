#pragma once
#include <span>
#include <string>

class wxListCtrl;

namespace Tarnwell {

// One column of a report-view list: its title, its width in device-independent pixels and the
// side its texts keep to.
enum class ListAlign { Left, Right };
struct ListColumn {
  const char* title;
  int width;
  ListAlign align = ListAlign::Left;
};

// Appends the columns to a report-view list, in order.
void AppendListColumns(wxListCtrl* list, std::span<const ListColumn> columns);

// Widens every column of a report-view list whose title or cells need more than its width, so
// that no text is cut; never narrows one. Run it after filling the list.
void WidenColumnsToTexts(wxListCtrl* list);

// Appends a row to a report-view list, one cell per column from the first.
void AppendListRow(wxListCtrl* list, std::span<const std::string> cells);

}  // namespace Tarnwell
