/*
 * Compares two sheets cell by cell and turns the result into counts, cell colours, column counts,
 * each column's widest text and a summary line. ClassifyCells walks the rows and columns of the
 * larger of the two sheets, and RowOf makes a row past a sheet's end read as an empty one. Its
 * per-cell statuses are what ExcelCellColour reads.
 */
#include "compare/model/excel_compare_model.h"

#include <algorithm>

namespace Tarnwell {
namespace {

// An empty row that RowOf can return by reference for rows past a sheet's end.
const std::vector<std::string> kNoCells;

const std::vector<std::string>& RowOf(const XlsxSheet& sheet, size_t row) {
  return row < sheet.cells.size() ? sheet.cells[row] : kNoCells;
}

}  // namespace

CellClassification ClassifyCells(const XlsxSheet& first, const XlsxSheet& second) {
  CellClassification result;
  const size_t rows = std::max(first.cells.size(), second.cells.size());
  result.cellStatus.resize(rows);
  for (size_t r = 0; r < rows; ++r) {
    const std::vector<std::string>& a = RowOf(first, r);
    const std::vector<std::string>& b = RowOf(second, r);
    std::vector<CellStatus>& statuses = result.cellStatus[r];
    statuses.resize(std::max(a.size(), b.size()));
    bool rowDiffers = false;
    for (size_t c = 0; c < statuses.size(); ++c) {
      CellStatus& status = statuses[c];
      if (c < a.size() && c < b.size()) {
        // Equal cells keep their status as constructed and are not counted.
        if (a[c] == b[c]) continue;
        status.differs = 1;
        ++result.differingCells;
        rowDiffers = true;
        continue;
      }
      // A cell in only one sheet is always flagged and takes the one-sided colour, but it counts
      // toward differingCells and differingRows only when its text is not empty.
      status.differs = 1;
      status.onlyInFirst = c < a.size();
      status.onlyInSecond = c < b.size();
      if ((c < a.size() && !a[c].empty()) || (c < b.size() && !b[c].empty())) {
        ++result.differingCells;
        rowDiffers = true;
      }
    }
    if (rowDiffers) ++result.differingRows;
  }
  return result;
}

RgbColour ExcelCellColour(const std::vector<std::vector<CellStatus>>& statuses, size_t row, size_t column) {
  // Row 0 takes the header colour whatever its status; a position outside statuses keeps a
  // default-constructed status.
  if (row == 0) return kExcelHeaderRowColour;
  CellStatus status;
  if (row < statuses.size() && column < statuses[row].size()) status = statuses[row][column];
  if (!status.differs) return kExcelEqualCellColour;
  return status.onlyInFirst || status.onlyInSecond ? kExcelOneSideCellColour : kExcelDifferingCellColour;
}

size_t ExcelGridColumns(const XlsxSheet& sheet) {
  // At least 1, so an empty sheet still gets one grid column.
  size_t columns = 1;
  for (const std::vector<std::string>& row : sheet.cells) columns = std::max(columns, row.size());
  return columns;
}

std::vector<std::string> LongestTextPerColumn(const XlsxSheet& sheet) {
  auto characters = [](const std::string& text) {
    // Counts each byte that does not continue a UTF-8 character, so a multi-byte character counts
    // once.
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
  };
  // One entry per grid column; a column with no text keeps an empty string.
  std::vector<std::string> longest(ExcelGridColumns(sheet));
  std::vector<size_t> lengths(longest.size(), 0);
  for (const std::vector<std::string>& row : sheet.cells)
    for (size_t c = 0; c < row.size(); ++c) {
      if (row[c].size() <= lengths[c]) continue;  // a text has at most as many characters as bytes
      size_t length = characters(row[c]);
      if (length > lengths[c]) {
        lengths[c] = length;
        longest[c] = row[c];
      }
    }
  return longest;
}

// Example: 10, 12, 3 and 2 give "Sheet 1: 10 rows  |  Sheet 2: 12 rows  |  3 differing cell(s) in
// 2 row(s)".
std::string ExcelCompareSummary(size_t firstRows, size_t secondRows, int differingCells, int differingRows) {
  return "Sheet 1: " + std::to_string(firstRows) + " rows  |  Sheet 2: " + std::to_string(secondRows) +
         " rows  |  " + std::to_string(differingCells) + " differing cell(s) in " + std::to_string(differingRows) +
         " row(s)";
}

}  // namespace Tarnwell
