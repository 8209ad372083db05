#pragma once
#include <wx/xml/xml.h>

#include <cstddef>
#include <string>
#include <vector>

#include "analysis/xlsx/xlsx_workbook.h"

namespace Tarnwell {

// The slots (rows plus cells) that the grids of one workbook may still take.
class XlsxGridBudget {
 public:
  explicit XlsxGridBudget(size_t slots) : left_(slots) {}
  // Takes count slots; false, taking nothing, when fewer are left.
  bool Take(size_t count);

 private:
  size_t left_;
};

// Reads one row element into sheet.cells: the row number from its "r" attribute (a row without a
// number in 1..1,048,576 is ignored), the c children by the column letters of their "r"
// attribute, each cell's text resolved by its type ("s" shared string, "b" TRUE/FALSE, anything
// else the stored value or inline string). False when the row would pass the budget.
bool ReadXlsxRow(const wxXmlNode& row, const std::vector<std::string>& sharedStrings, XlsxSheet& sheet,
                 XlsxGridBudget& budget);

}  // namespace Tarnwell
