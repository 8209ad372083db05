#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Tarnwell {

// One cell of a delimited table.
struct CSVCell {
  std::string value;     // the text after quote handling (and trimming when the comparator trims)
  int32_t row = 0;       // 0-based data row in its file (header and blank lines not counted)
  int32_t column = 0;    // 0-based field index in its line
  bool changed = false;  // set by the comparison when the cell differs or has no partner
};

using CSVRow = std::vector<CSVCell>;

// The outcome of one CSVComparator::Compare.
struct CSVCompareResult {
  std::vector<CSVRow> rows1;  // data rows of the first file
  std::vector<CSVRow> rows2;
  std::vector<std::string> headers1;  // empty when the comparator reads no header row
  std::vector<std::string> headers2;
  int32_t identicalRows = 0;  // rows present in both files with no marked cell
  int32_t differentRows = 0;  // rows present in both files with at least one marked cell
  int32_t onlyInFile1 = 0;    // rows beyond the end of the second file
  int32_t onlyInFile2 = 0;    // rows beyond the end of the first file
  std::string errorMessage;   // empty on success
  bool success = false;       // true when both files were read
};

}  // namespace Tarnwell
