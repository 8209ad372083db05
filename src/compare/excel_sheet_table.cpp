/*
 * Serves one sheet's text and comparison colours to a wxGrid on demand, from a private copy of the
 * sheet and a reference to the dialog's status table. Four background attributes are built once
 * and shared. GetAttr maps each cell's colour from ExcelCellColour onto one of these attributes
 * and hands out an extra reference each time. ShowSheet swaps the sheet and tells the attached
 * grid how the row and column counts changed.
 */
#include "compare/excel_sheet_table.h"

#include <climits>
#include <utility>

#include "viewer/wx_colour.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

wxGridCellAttr* BackgroundAttr(RgbColour colour) {
  auto* attr = new wxGridCellAttr;
  attr->SetBackgroundColour(ToWxColour(colour));
  return attr;
}

}  // namespace

ExcelSheetTable::ExcelSheetTable(const std::vector<std::vector<CellStatus>>& statuses)
    : statuses_(statuses),
      header_(BackgroundAttr(kExcelHeaderRowColour)),
      differing_(BackgroundAttr(kExcelDifferingCellColour)),
      oneSide_(BackgroundAttr(kExcelOneSideCellColour)),
      equal_(BackgroundAttr(kExcelEqualCellColour)) {}

ExcelSheetTable::~ExcelSheetTable() {
  // Drops the reference each attribute got at construction; the references handed out by AttrOf
  // are released by the grid.
  for (wxGridCellAttr* attr : {header_, differing_, oneSide_, equal_}) attr->DecRef();
}

void ExcelSheetTable::ShowSheet(XlsxSheet sheet) {
  // The old counts are read before the move, since GetNumberRows derives its count from sheet_.
  const int oldRows = GetNumberRows();
  const int oldColumns = columns_;
  sheet_ = std::move(sheet);
  columns_ = static_cast<int>(ExcelGridColumns(sheet_));  // at most 16,384 (the reader's limit)
  wxGrid* grid = GetView();
  if (!grid) return;
  const int rows = GetNumberRows();
  // Only the counts matter, as values are fetched on demand. For example, 100 rows then 40 deletes
  // 60 rows from position 0, and 40 then 100 appends 60.
  if (rows < oldRows) {
    wxGridTableMessage message(this, wxGRIDTABLE_NOTIFY_ROWS_DELETED, 0, oldRows - rows);
    grid->ProcessTableMessage(message);
  } else if (rows > oldRows) {
    wxGridTableMessage message(this, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, rows - oldRows);
    grid->ProcessTableMessage(message);
  }
  if (columns_ < oldColumns) {
    wxGridTableMessage message(this, wxGRIDTABLE_NOTIFY_COLS_DELETED, 0, oldColumns - columns_);
    grid->ProcessTableMessage(message);
  } else if (columns_ > oldColumns) {
    wxGridTableMessage message(this, wxGRIDTABLE_NOTIFY_COLS_APPENDED, columns_ - oldColumns);
    grid->ProcessTableMessage(message);
  }
}

int ExcelSheetTable::GetNumberRows() {
  // Held to INT_MAX because the grid counts rows in int.
  return sheet_.cells.size() > INT_MAX ? INT_MAX : static_cast<int>(sheet_.cells.size());
}

int ExcelSheetTable::GetNumberCols() { return columns_; }

wxString ExcelSheetTable::GetValue(int row, int col) {
  if (row < 0 || col < 0 || static_cast<size_t>(row) >= sheet_.cells.size()) return wxString();
  const std::vector<std::string>& cells = sheet_.cells[row];
  // A row shorter than the column count reads as empty past its end.
  return static_cast<size_t>(col) < cells.size() ? ToWx(cells[col]) : wxString();
}

void ExcelSheetTable::SetValue(int, int, const wxString&) {}  // the grids are read-only

bool ExcelSheetTable::IsEmptyCell(int row, int col) {
  if (row < 0 || col < 0 || static_cast<size_t>(row) >= sheet_.cells.size()) return true;
  const std::vector<std::string>& cells = sheet_.cells[row];
  return static_cast<size_t>(col) >= cells.size() || cells[col].empty();
}

wxGridCellAttr* ExcelSheetTable::GetAttr(int row, int col, wxGridCellAttr::wxAttrKind) {
  // Negative coordinates get no attribute, so the grid's default applies.
  if (row < 0 || col < 0) return nullptr;
  return AttrOf(ExcelCellColour(statuses_, static_cast<size_t>(row), static_cast<size_t>(col)));
}

// Any colour other than the header, differing and one-side colours gets the equal attribute. The
// grid releases one reference to each attribute it is given, so each call adds one.
wxGridCellAttr* ExcelSheetTable::AttrOf(RgbColour colour) {
  wxGridCellAttr* attr = colour == kExcelHeaderRowColour      ? header_
                         : colour == kExcelDifferingCellColour ? differing_
                         : colour == kExcelOneSideCellColour   ? oneSide_
                                                               : equal_;
  attr->IncRef();
  return attr;
}

}  // namespace Tarnwell
