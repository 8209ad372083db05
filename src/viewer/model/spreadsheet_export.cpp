/*
 * Builds a CSV export of the panes' display lines, with a Line column and one column per pane.
 * ExportCell strips each cell's line-number gutter, and QuoteCsvField quotes it. Rows whose cells
 * are all empty are left out, so Line counts exported rows only.
 */
#include "viewer/model/spreadsheet_export.h"

#include <algorithm>

#include "core/csv_escape.h"
#include "platform/ascii_text.h"

namespace Tarnwell {

std::string ExportColumnName(const std::string& header, size_t columnsSoFar) {
  std::string name = header.empty() ? "Source " + std::to_string(columnsSoFar + 1) : header;
  const size_t separator = name.find_last_of("/\\");
  // Keeps only what follows the last slash or backslash, unless that separator ends the name. An
  // empty header for the third column becomes Source 3.
  if (separator != std::string::npos && separator + 1 < name.size()) name.erase(0, separator + 1);
  return name;
}

std::string QuoteCsvField(const std::string& field) {
  // A leading =, +, -, @, tab or CR gets an apostrophe, so that spreadsheets read the cell as
  // text.
  const bool runsAsFormula = !field.empty() && std::string_view("=+-@\t\r").find(field[0]) != std::string_view::npos;
  return CsvEscape(runsAsFormula ? "'" + field : field);
}

std::string ExportCell(const std::string& displayLine) {
  size_t at = 0;
  while (at < displayLine.size() && displayLine[at] == ' ') ++at;
  const size_t digits = at;
  while (at < displayLine.size() && IsAsciiDigit(displayLine[at])) ++at;
  // Strips only a gutter of optional spaces, at least one digit and " |", plus one following
  // space, so "  12 | x" gives "x". Any other line is kept whole.
  if (at == digits || displayLine.compare(at, 2, " |") != 0) return displayLine;
  at += 2;
  if (at < displayLine.size() && displayLine[at] == ' ') ++at;
  return displayLine.substr(at);
}

SpreadsheetExport BuildSpreadsheetExport(const std::vector<ExportColumn>& columns) {
  SpreadsheetExport result;
  result.text = "Line";
  for (const ExportColumn& column : columns) result.text += "," + QuoteCsvField(column.name);
  result.text += "\r\n";

  size_t rowCount = 0;
  for (const ExportColumn& column : columns) rowCount = std::max(rowCount, column.lines.size());
  std::vector<std::string> cells(columns.size());
  for (size_t r = 0; r < rowCount; ++r) {
    bool anyText = false;
    for (size_t c = 0; c < columns.size(); ++c) {
      cells[c] = r < columns[c].lines.size() ? ExportCell(columns[c].lines[r]) : std::string();
      anyText = anyText || !cells[c].empty();
    }
    if (!anyText) continue;
    result.text += std::to_string(++result.rows);
    for (const std::string& cell : cells) result.text += "," + QuoteCsvField(cell);
    result.text += "\r\n";
  }
  return result;
}

std::string ExportFailedText(const std::string& path) { return "Could not write to:\n" + path; }

std::string ExportCompleteText(int rows, const std::string& path) {
  return "Exported " + std::to_string(rows) + " rows to:\n" + path + "\n\nOpen now?";
}

}  // namespace Tarnwell
