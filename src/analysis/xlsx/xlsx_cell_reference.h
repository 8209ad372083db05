#pragma once
#include <optional>
#include <string>

namespace Tarnwell {

// The sheet limits of the format: rows 1 to 1,048,576, columns A to XFD (16,384).
inline constexpr long kXlsxMaxRows = 1'048'576;
inline constexpr long kXlsxMaxColumns = 16'384;

// The row number at the start of a row element's "r" attribute (decimal digits); 0 when it does
// not begin with a digit or the number passes kXlsxMaxRows.
long XlsxRowNumber(const std::string& attribute);

// The 0-based column index of a cell reference's leading capital letters read in base 26
// (A = 0, Z = 25, AA = 26, AB12 → 27); nothing when the reference does not begin with a
// capital letter or names a column beyond kXlsxMaxColumns. The digits are not read.
std::optional<long> XlsxColumnIndex(const std::string& reference);

}  // namespace Tarnwell
