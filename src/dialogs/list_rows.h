#pragma once
#include <span>
#include <string>

class wxListCtrl;

namespace Tarnwell {

// Appends a row to a report-view list, one cell per column from the first.
void AppendListRow(wxListCtrl* list, std::span<const std::string> cells);

}  // namespace Tarnwell
