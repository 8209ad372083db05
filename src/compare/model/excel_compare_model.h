#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/xlsx/xlsx_workbook.h"
#include "viewer/model/rgb_colour.h"

namespace Tarnwell {

// How one cell position of two sheets compares. All three flags are 0 for an equal cell.
struct CellStatus {
  uint8_t differs = 0;       // the texts differ, or the cell exists on one side only
  uint8_t onlyInFirst = 0;   // the first sheet's row has the cell, the second's does not
  uint8_t onlyInSecond = 0;  // the reverse
  bool operator==(const CellStatus&) const = default;
};

// The outcome of comparing two sheets, indexed [row][column].
struct CellClassification {
  std::vector<std::vector<CellStatus>> cellStatus;
  int differingCells = 0;  // differing cells; a one-side cell counts only when it holds text
  int differingRows = 0;   // rows with at least one counted cell
};

// Compares two sheets strictly by position: row r with row r, column c with column c (a missing
// row is an empty row). Two cells differ unless their texts are the same bytes; a cell that only
// one row has differs and carries its side flag, but is counted only when it is not empty.
CellClassification ClassifyCells(const XlsxSheet& first, const XlsxSheet& second);

inline constexpr RgbColour kExcelHeaderRowColour{210, 225, 255};
inline constexpr RgbColour kExcelDifferingCellColour{255, 210, 210};
inline constexpr RgbColour kExcelOneSideCellColour{255, 240, 180};
inline constexpr RgbColour kExcelEqualCellColour{255, 255, 255};

// The background of grid cell (row, column): row 0 is the header colour whatever its status;
// other cells by their status (no entry in statuses counts as equal).
RgbColour ExcelCellColour(const std::vector<std::vector<CellStatus>>& statuses, size_t row, size_t column);

// The grid's column count for a sheet: its longest row's length, at least 1.
size_t ExcelGridColumns(const XlsxSheet& sheet);

// For each of the grid's ExcelGridColumns columns, the cell text with the most characters (UTF-8
// code points): in the grids' fixed-pitch font it is the widest, so it alone sizes the column.
std::vector<std::string> LongestTextPerColumn(const XlsxSheet& sheet);

// "Sheet 1: <n> rows  |  Sheet 2: <n> rows  |  <n> differing cell(s) in <n> row(s)".
std::string ExcelCompareSummary(size_t firstRows, size_t secondRows, int differingCells, int differingRows);

}  // namespace Tarnwell
