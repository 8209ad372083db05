/*
 * Turns one row element into text cells of a dense grid, charging each row and cell slot it adds
 * against a budget shared by every sheet of a workbook. Cells are first collected with their
 * column index and resolved text. Only then is the grid grown to the row's width and filled, so a
 * row that passes the budget is refused before any of its cells are written.
 */
#include "analysis/xlsx/xlsx_row_reader.h"

#include <utility>

#include "analysis/xlsx/xlsx_cell_reference.h"
#include "analysis/xlsx/xlsx_xml.h"
#include "platform/ascii_text.h"

namespace Tarnwell {
namespace {

// The index that text states wholly in decimal digits, when it is below count.
bool SharedStringIndex(const std::string& text, size_t count, size_t& index) {
  if (text.empty()) return false;
  size_t value = 0;
  for (char c : text) {
    if (!IsAsciiDigit(c)) return false;
    value = value * 10 + static_cast<size_t>(c - '0');
    // Stopping once value reaches count keeps value below count, so a long digit string cannot
    // overflow; "007" still gives 7.
    if (value >= count) return false;
  }
  index = value;
  return true;
}

// The value text of a c element: its v child's text, or the t texts of its inline string.
std::string CellValueText(const wxXmlNode& cell) {
  std::string value;
  for (const wxXmlNode* child = cell.GetChildren(); child; child = child->GetNext()) {
    if (child->GetType() != wxXML_ELEMENT_NODE) continue;
    wxString name = LocalName(*child);
    if (name == wxS("v")) {
      value = DirectText(*child);
    } else if (name == wxS("is")) {
      ForEachElementNamed(*child, wxS("t"), [&](const wxXmlNode& t) { value += DirectText(t); });
    }
  }
  return value;
}

std::string CellText(const std::string& type, const std::string& value, const std::vector<std::string>& sharedStrings) {
  if (type == "s") {
    size_t index = 0;
    // An index that is not all digits or points past the table gives an empty cell; with no shared
    // strings, every "s" cell is empty.
    return SharedStringIndex(value, sharedStrings.size(), index) ? sharedStrings[index] : std::string();
  }
  if (type == "b") return value == "1" ? "TRUE" : "FALSE";
  return value;
}

}  // namespace

bool XlsxGridBudget::Take(size_t count) {
  if (count > left_) return false;
  left_ -= count;
  return true;
}

bool ReadXlsxRow(const wxXmlNode& row, const std::vector<std::string>& sharedStrings, XlsxSheet& sheet,
                 XlsxGridBudget& budget) {
  long number = XlsxRowNumber(AttributeText(row, wxS("r")));
  // A row without a usable number is skipped but returns true, so it never stops the sheet.
  if (number < 1) return true;
  size_t rowIndex = static_cast<size_t>(number - 1);

  std::vector<std::pair<size_t, std::string>> remembered;
  size_t width = 0;
  for (const wxXmlNode* cell = row.GetChildren(); cell; cell = cell->GetNext()) {
    if (cell->GetType() != wxXML_ELEMENT_NODE || LocalName(*cell) != wxS("c")) continue;
    std::optional<long> column = XlsxColumnIndex(AttributeText(*cell, wxS("r")));
    if (!column) continue;
    size_t index = static_cast<size_t>(*column);
    remembered.emplace_back(index, CellText(AttributeText(*cell, wxS("t")), CellValueText(*cell), sharedStrings));
    if (index + 1 > width) width = index + 1;
  }

  // Every row up to this one gets a slot: row 5 on an empty sheet takes 5 slots.
  if (sheet.cells.size() <= rowIndex) {
    if (!budget.Take(rowIndex + 1 - sheet.cells.size())) return false;
    sheet.cells.resize(rowIndex + 1);
  }
  // Placed after the row slots are added, so an empty row still extends the grid to its number.
  if (remembered.empty()) return true;
  std::vector<std::string>& cells = sheet.cells[rowIndex];
  // Only growth is charged: a row already 3 cells long that reaches column E (width 5) takes 2.
  if (width > cells.size() && !budget.Take(width - cells.size())) return false;
  cells.resize(width);
  for (auto& [index, text] : remembered) cells[index] = std::move(text);
  return true;
}

}  // namespace Tarnwell
