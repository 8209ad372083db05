#pragma once
#include <wx/grid.h>

#include <vector>

#include "analysis/xlsx/xlsx_workbook.h"
#include "compare/model/excel_compare_model.h"

namespace Tarnwell {

// A read-only grid table that serves one sheet's cells and their comparison colours on demand,
// so a sheet of a million rows or 16,384 columns costs no per-cell storage in the grid.
class ExcelSheetTable : public wxGridTableBase {
 public:
  // statuses: the comparison that colours the cells; it must outlive the table.
  explicit ExcelSheetTable(const std::vector<std::vector<CellStatus>>& statuses);
  ~ExcelSheetTable() override;

  // Shows sheet (a copy: the grid keeps it while its workbook is read again), with
  // ExcelGridColumns columns; the grid is told of the changed row and column counts.
  void ShowSheet(XlsxSheet sheet);

  int GetNumberRows() override;
  int GetNumberCols() override;
  wxString GetValue(int row, int col) override;
  void SetValue(int row, int col, const wxString& value) override;
  bool IsEmptyCell(int row, int col) override;
  wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override;

 private:
  wxGridCellAttr* AttrOf(RgbColour colour);

  const std::vector<std::vector<CellStatus>>& statuses_;
  XlsxSheet sheet_;
  int columns_ = 0;
  wxGridCellAttr* header_;
  wxGridCellAttr* differing_;
  wxGridCellAttr* oneSide_;
  wxGridCellAttr* equal_;
};

}  // namespace Tarnwell
