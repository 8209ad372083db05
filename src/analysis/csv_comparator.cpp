/*
 * Compares two delimited files row by row at the same index. Compare picks the delimiters, parses
 * both files and pairs columns by header name or by position. CompareRows then marks changed cells
 * and counts rows. Cells are equal after optional trimming and lower-casing, or, when both read as
 * numbers, within a percentage. When detection finds the same delimiter in both files, Compare
 * stores it in the comparator, where a later call with detection off uses it.
 */
#include "analysis/csv_comparator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "platform/ascii_text.h"

namespace Tarnwell {
namespace {

// Marks every cell of row and says whether there was one.
bool MarkAll(CSVRow& row) {
  for (CSVCell& cell : row) cell.changed = true;
  return !row.empty();
}

bool WithinTolerance(double x, double y, double tolerancePercent) {
  // Relative difference against the mean of the magnitudes: 100 and 110 differ by 10 over a mean
  // of 105, about 9.5%, which a tolerance of 10 passes. A mean of 0 means both are zero, tested
  // without dividing.
  const double mean = (std::fabs(x) + std::fabs(y)) / 2;
  const double difference = std::fabs(x - y);
  if (mean == 0) return difference == 0;
  return tolerancePercent >= difference / mean * 100;
}

}  // namespace

CSVCompareResult CSVComparator::Compare(const std::string& path1, const std::string& path2) {
  CSVCompareResult result;
  char delimiter1 = delimiter;
  char delimiter2 = delimiter;
  if (autoDetectDelimiter) {
    delimiter1 = DetectDelimiter(path1);
    delimiter2 = DetectDelimiter(path2);
    // Each file is still parsed with its own detected delimiter when the two differ.
    if (delimiter1 == delimiter2) delimiter = delimiter1;
  }
  if (!ParseFile(path1, delimiter1, result.headers1, result.rows1)) {
    result.errorMessage = "Failed to parse file: " + path1;
    return result;
  }
  if (!ParseFile(path2, delimiter2, result.headers2, result.rows2)) {
    result.errorMessage = "Failed to parse file: " + path2;
    return result;
  }
  CompareRows(result, MapColumns(result));
  result.success = true;
  return result;
}

CSVComparator::ColumnMap CSVComparator::MapColumns(const CSVCompareResult& result) const {
  // Without headers on both sides, columns pair by position up to the shorter first row; cells
  // beyond it in longer later rows then count as unpaired.
  if (hasHeaders && !result.headers1.empty() && !result.headers2.empty())
    return MapColumnsByHeader(result.headers1, result.headers2);
  ColumnMap columns;
  if (result.rows1.empty() || result.rows2.empty()) return columns;
  const size_t shared = std::min(result.rows1.front().size(), result.rows2.front().size());
  for (size_t i = 0; i < shared; ++i) columns[static_cast<int32_t>(i)] = static_cast<int32_t>(i);
  return columns;
}

void CSVComparator::CompareRows(CSVCompareResult& result, const ColumnMap& columns) const {
  std::set<int32_t> pairedColumns2;
  for (const auto& [column1, column2] : columns) pairedColumns2.insert(column2);

  const size_t rowCount = std::max(result.rows1.size(), result.rows2.size());
  for (size_t i = 0; i < rowCount; ++i) {
    // Rows past the end of the shorter file are marked whole and counted only on their own side,
    // in neither differentRows nor identicalRows.
    if (i >= result.rows2.size()) {
      MarkAll(result.rows1[i]);
      ++result.onlyInFile1;
      continue;
    }
    if (i >= result.rows1.size()) {
      MarkAll(result.rows2[i]);
      ++result.onlyInFile2;
      continue;
    }
    CSVRow& row1 = result.rows1[i];
    CSVRow& row2 = result.rows2[i];
    bool marked = false;
    for (const auto& [column1, column2] : columns) {
      // A short row has no cell to compare: nothing is marked for it.
      if (static_cast<size_t>(column1) >= row1.size() || static_cast<size_t>(column2) >= row2.size()) continue;
      if (CellsEqual(row1[column1].value, row2[column2].value)) continue;
      row1[column1].changed = row2[column2].changed = true;
      marked = true;
    }
    // A cell in a column without a partner marks the row different even when every paired cell
    // matches; a column dropped from file 2 marks that column in every row of file 1.
    for (CSVCell& cell : row1)
      if (!columns.contains(cell.column)) marked = cell.changed = true;
    for (CSVCell& cell : row2)
      if (!pairedColumns2.contains(cell.column)) marked = cell.changed = true;
    ++(marked ? result.differentRows : result.identicalRows);
  }
}

CSVComparator::ColumnMap CSVComparator::MapColumnsByHeader(const std::vector<std::string>& headers1,
                                                           const std::vector<std::string>& headers2) const {
  std::map<std::string, int32_t> indexByName;
  // When two names in file 2 normalise alike, the later index wins, and columns of file 1 with
  // that name all map to it.
  for (size_t i = 0; i < headers2.size(); ++i) indexByName[Normalised(headers2[i])] = static_cast<int32_t>(i);
  ColumnMap columns;
  for (size_t i = 0; i < headers1.size(); ++i) {
    auto found = indexByName.find(Normalised(headers1[i]));
    if (found != indexByName.end()) columns[static_cast<int32_t>(i)] = found->second;
  }
  return columns;
}

bool CSVComparator::CellsEqual(std::string_view a, std::string_view b) const {
  const std::string x = Normalised(a);
  const std::string y = Normalised(b);
  // Equal texts are equal cells, also where they read as numbers that never compare equal
  // ("nan", or "1e999" on both sides).
  if (x == y) return true;
  // Tolerance applies only when both cells parse fully as numbers, so "10 kg" is still compared as
  // text.
  if (tolerancePercent > 0 && IsNumeric(x) && IsNumeric(y))
    return WithinTolerance(std::strtod(x.c_str(), nullptr), std::strtod(y.c_str(), nullptr), tolerancePercent);
  return false;
}

std::string CSVComparator::Normalised(std::string_view text) const {
  std::string normalised = trimWhitespace ? Trim(text) : std::string(text);
  return ignoreCase ? AsciiLower(std::move(normalised)) : normalised;
}

bool CSVComparator::IsNumeric(std::string_view text) {
  const std::string trimmed = Trim(text);
  if (trimmed.empty()) return false;
  char* end = nullptr;
  std::strtod(trimmed.c_str(), &end);
  // Numeric only when strtod consumes the whole trimmed text: "1.5" and "1e3" qualify, "1.5x" does
  // not.
  return end == trimmed.c_str() + trimmed.size();
}

std::string CSVComparator::Trim(std::string_view text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && IsAsciiSpace(text[first])) ++first;
  while (last > first && IsAsciiSpace(text[last - 1])) --last;
  return std::string(text.substr(first, last - first));
}

}  // namespace Tarnwell
