/*
 * Turns a property table into a read-only wxGrid. BuildPropertyTable decides the rows, the column
 * labels and whether each row agrees; this code only copies text into cells and colours each cell
 * by its row's agrees flag.
 */
#include "compare/property_grid.h"

#include <wx/grid.h>

#include "platform/gui/text_edge.h"
#include "presentation/theme_manager.h"
#include "viewer/wx_colour.h"

namespace Tarnwell {
namespace {

constexpr int kDataFontPoints = 9;

}  // namespace

void FillPropertyGrid(wxGrid& grid, const std::vector<PropertyColumn>& columns, const std::vector<std::string>& baseKeys) {
  const PropertyTable table = BuildPropertyTable(columns, baseKeys);
  grid.CreateGrid(static_cast<int>(table.rows.size()), static_cast<int>(table.columnLabels.size()), wxGrid::wxGridSelectCells);
  // The monospace font is set before any value is written, so the widths that AutoSizeColumns
  // measures later use this font.
  grid.SetDefaultCellFont(wxFontInfo(kDataFontPoints).Family(wxFONTFAMILY_TELETYPE));
  for (size_t column = 0; column < table.columnLabels.size(); ++column)
    grid.SetColLabelValue(static_cast<int>(column), ToWx(table.columnLabels[column]));

  const ThemeColours& theme = ThemeManager::Instance()->current;
  const wxColour keyColour = theme.panelbg;
  const wxColour agreeingColour = theme.identical;
  const wxColour differingColour = ToWxColour(kDifferingPropertyRowColour);
  const wxColour textColour = theme.texttxt;
  const wxColour differingTextColour = ToWxColour(kDifferingPropertyRowTextColour);
  for (size_t row = 0; row < table.rows.size(); ++row) {
    const PropertyRow& property = table.rows[row];
    const int r = static_cast<int>(row);
    grid.SetCellValue(r, 0, ToWx(property.key));
    grid.SetCellBackgroundColour(r, 0, keyColour);
    grid.SetCellTextColour(r, 0, textColour);
    grid.SetReadOnly(r, 0);
    for (size_t cell = 0; cell < property.cells.size(); ++cell) {
      // Cells are shifted one column right because column 0 holds the key: a row's cell 0 goes to
      // grid column 1, its cell 1 to column 2, and so on.
      const int c = static_cast<int>(cell) + 1;
      grid.SetCellValue(r, c, ToWx(property.cells[cell]));
      grid.SetCellBackgroundColour(r, c, property.agrees ? agreeingColour : differingColour);
      grid.SetCellTextColour(r, c, property.agrees ? textColour : differingTextColour);
      grid.SetReadOnly(r, c);
    }
  }
  // Autosizing must follow the filling of every cell, or the widths would fit empty cells. Hiding
  // the row labels and disabling editing come on top of the per-cell read-only flags.
  grid.AutoSizeColumns(true);
  grid.SetRowLabelSize(0);
  grid.EnableEditing(false);
}

}  // namespace Tarnwell
