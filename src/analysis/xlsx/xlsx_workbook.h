#pragma once
#include <map>
#include <string>
#include <vector>

namespace Tarnwell {

// One worksheet as plain text: cells[r][c] is the text of the cell in row r + 1 and column
// c + 1 (column index 0 is column A); missing cells are empty strings and rows may have
// different lengths. All texts are UTF-8.
struct XlsxSheet {
  std::string name;  // as the workbook lists it
  std::vector<std::vector<std::string>> cells;
};

// The parts of a workbook that the reader needs: entry name (slashes, letter case as stored) →
// the entry's bytes.
using XlsxParts = std::map<std::string, std::string>;

// Reads an Office Open XML spreadsheet (".xlsx") into one text grid per worksheet. Cell values
// are taken as the file stores them: shared strings, inline strings and TRUE/FALSE are resolved;
// formulas, styles, number formats and dates are not interpreted. Chart sheets are skipped.
// A workbook is outside input: the bytes read are capped (XlsxLimits), XML nesting is bounded,
// and cells beyond the sheet limits (row 1,048,576, column XFD) are skipped.
class XlsxWorkbook {
 public:
  // Reads the workbook at path (UTF-8 bytes, opened by those bytes). True when at least one
  // worksheet was read; false with errorMessage set ("Cannot open file: <path>", "Not a valid
  // zip/xlsx file: <path>", "No sheets found in workbook.xml", "Could not parse any worksheet
  // data", or a size limit's text), and then sheets is empty.
  bool Load(const std::string& path);

  // Collects the needed parts of the zip archive at path into parts. False with errorMessage set
  // when the file cannot be opened, is not a zip archive, is damaged in a needed part or a part
  // passes the size caps. An archive without any needed part is not an error here.
  bool ReadParts(const std::string& path, XlsxParts& parts);

  std::vector<XlsxSheet> sheets;  // the worksheets read, in workbook order
  std::string errorMessage;       // why the last Load failed; empty after a successful one

 private:
  bool Fail(std::string message);
};

// The part stored under exactly name, else the first (in name order) whose ASCII-lower-cased
// name equals name lower-cased, else an empty string. The text lives as long as parts.
const std::string& FindPart(const XlsxParts& parts, const std::string& name);

}  // namespace Tarnwell
