#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/csv_compare_result.h"

namespace Tarnwell {

// Compares two delimited text tables (CSV, TSV and the like) cell by cell: reads both files into
// rows of cells, pairs the columns (by header name or by position), pairs the rows by position,
// marks every cell that differs or has no partner and counts the rows. Runs on the caller's
// thread; one comparator must not be used by two threads at once, since Compare may store the
// detected delimiter.
class CSVComparator {
 public:
  // Column index of the first file -> column index of the second file.
  using ColumnMap = std::map<int32_t, int32_t>;

  char delimiter = ',';           // the field separator when autoDetectDelimiter is off
  bool hasHeaders = true;         // the first non-blank line of each file names the columns
  double tolerancePercent = 0.0;  // above 0: numbers this many percent of their mean apart are equal
  bool ignoreCase = false;        // cells and header names compare lower-cased
  bool trimWhitespace = true;     // cells and header names compare without white space at both ends
  bool autoDetectDelimiter = true;  // each file's delimiter comes from its first line

  // Compares the files at path1 and path2. On a file that cannot be read: success false and
  // errorMessage "Failed to parse file: <path>" (the first file is read first). With
  // autoDetectDelimiter each file is read with its own detected delimiter, and when both agree
  // it is stored into delimiter; no other option changes.
  CSVCompareResult Compare(const std::string& path1, const std::string& path2);

  // The delimiter of the file's first line: the most frequent of ',', TAB, ';' and '|' outside
  // double quotes, ties going to them in that order; ',' for an empty or unreadable file (the
  // latter logged).
  char DetectDelimiter(const std::string& path) const;

  // The steps of Compare.

  // Reads the file's non-blank records with fieldDelimiter: with hasHeaders the first one gives
  // headers, the others are appended to rows. False (logged) when the file cannot be read.
  bool ParseFile(const std::string& path, char fieldDelimiter, std::vector<std::string>& headers,
                 std::vector<CSVRow>& rows) const;
  // The cells of one record (row index rowIndex, columns from 0): a doubled quote inside quotes
  // is one quote, any other quote toggles quoting and is dropped, fieldDelimiter outside quotes
  // ends a field; fields are trimmed when trimWhitespace is set. At least one cell.
  CSVRow ParseLine(std::string_view line, int32_t rowIndex, char fieldDelimiter) const;
  // Columns paired by normalised header name (a name that occurs twice in headers2: the later
  // one); headers without a partner stay out.
  ColumnMap MapColumnsByHeader(const std::vector<std::string>& headers1,
                               const std::vector<std::string>& headers2) const;
  // Whether two cell texts are equal under the comparator's options.
  bool CellsEqual(std::string_view a, std::string_view b) const;

  // Whether text, trimmed, is wholly a floating-point number as the C locale's strtod reads it.
  static bool IsNumeric(std::string_view text);
  // text without the C locale's white space at both ends.
  static std::string Trim(std::string_view text);

 private:
  // text as cells and header names are compared: trimmed and lower-cased as the options say.
  std::string Normalised(std::string_view text) const;
  // Pairs the rows of result and marks and counts them over columns.
  void CompareRows(CSVCompareResult& result, const ColumnMap& columns) const;
  ColumnMap MapColumns(const CSVCompareResult& result) const;
};

}  // namespace Tarnwell
