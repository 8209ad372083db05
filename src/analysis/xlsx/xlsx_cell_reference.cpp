/*
 * Reads the row and column parts of spreadsheet cell references, using only their leading digits
 * or capital letters and giving up once the sheet limits are passed.
 */
#include "analysis/xlsx/xlsx_cell_reference.h"

#include "platform/ascii_text.h"

namespace Tarnwell {

long XlsxRowNumber(const std::string& attribute) {
  long number = 0;
  for (char c : attribute) {
    if (!IsAsciiDigit(c)) break;
    number = number * 10 + (c - '0');
    if (number > kXlsxMaxRows) return 0;  // also stops before the number could overflow
  }
  return number;
}

std::optional<long> XlsxColumnIndex(const std::string& reference) {
  long number = 0;
  for (char c : reference) {
    if (c < 'A' || c > 'Z') break;
    // Letters count 1 to 26 with no zero: "AB" is 1·26 + 2 = 28, which becomes index 27.
    number = number * 26 + (c - 'A' + 1);
    if (number > kXlsxMaxColumns) return std::nullopt;
  }
  if (number == 0) return std::nullopt;
  return number - 1;
}

}  // namespace Tarnwell
