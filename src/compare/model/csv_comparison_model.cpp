/*
 * Supplies the CSV dialog's labels and messages, copies its option values into a CSVComparator,
 * and sizes and measures the result grids. kChosenDelimiters lines up with items 1 to 4 of
 * DelimiterChoiceLabels, so entry i of the table is item i + 1 in both DetectedDelimiterText and
 * ApplyDialogOptions.
 */
#include "compare/model/csv_comparison_model.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/leading_number.h"

namespace Tarnwell {
namespace {

// The delimiters of the choice's items 1 to 4.
constexpr char kChosenDelimiters[] = {',', '\t', ';', '|'};

// The characters (UTF-8 lead bytes) on the longest line of text.
size_t LongestLineCharacters(std::string_view text) {
  size_t longest = 0;
  size_t current = 0;
  for (char c : text) {
    if (c == '\n') {
      current = 0;
      continue;
    }
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so the two-byte
    // "é" counts as one. A line feed resets the count, but a carriage return is counted.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) longest = std::max(longest, ++current);
  }
  return longest;
}

}  // namespace

const std::vector<std::string>& DelimiterChoiceLabels() {
  static const std::vector<std::string> labels = {"Auto-detect", "Comma (,)", "Tab (\\t)", "Semicolon (;)",
                                                  "Pipe (|)"};
  return labels;
}

std::string DetectedDelimiterText(char delimiter) {
  // Starts at item 1, so a delimiter that is not in the table reads as a comma.
  size_t item = 1;
  for (size_t i = 0; i < sizeof kChosenDelimiters; ++i) {
    if (kChosenDelimiters[i] == delimiter) item = i + 1;
  }
  return "Delimiter: " + DelimiterChoiceLabels()[item];
}

void ApplyDialogOptions(const CsvDialogOptions& options, CSVComparator& comparator) {
  // Any index outside 1..4, negative ones included, turns detection on.
  if (options.delimiterChoice >= 1 && options.delimiterChoice <= 4) {
    comparator.delimiter = kChosenDelimiters[options.delimiterChoice - 1];
    comparator.autoDetectDelimiter = false;
  } else {
    comparator.autoDetectDelimiter = true;
  }
  comparator.hasHeaders = options.hasHeaders;
  comparator.ignoreCase = options.ignoreCase;
  comparator.trimWhitespace = options.trimWhitespace;
  comparator.tolerancePercent = ParseTolerancePercent(options.toleranceText);
}

// An empty or non-numeric text falls back to 0.0 through value_or.
double ParseTolerancePercent(const std::string& text) { return ParseLeadingDouble(text).value_or(0.0); }

std::string ComparisonFailedMessage(const std::string& error) {
  return "The CSV comparison could not be completed.\n\n" + error;
}

std::string ComparisonSummary(const CSVCompareResult& result) {
  std::string summary = "Comparison complete: " + std::to_string(result.identicalRows) + " identical rows, " +
                        std::to_string(result.differentRows) + " different rows";
  // Both one-file counts are written when either one is non-zero, for example ", 2 only in file 1,
  // 0 only in file 2".
  if (result.onlyInFile1 > 0 || result.onlyInFile2 > 0)
    summary += ", " + std::to_string(result.onlyInFile1) + " only in file 1, " + std::to_string(result.onlyInFile2) +
               " only in file 2";
  return summary;
}

GridColumns GridColumnsOf(const std::vector<CSVRow>& rows, const std::vector<std::string>& headers) {
  GridColumns columns;
  // Without rows there are no columns, even when headers exist.
  if (rows.empty()) return columns;
  size_t count = headers.size();
  for (const CSVRow& row : rows) count = std::max(count, row.size());
  columns.count = static_cast<int32_t>(count);
  for (size_t i = 0; i < count; ++i)
    columns.labels.push_back(i < headers.size() ? headers[i] : "Col " + std::to_string(i + 1));
  return columns;
}

std::vector<size_t> WidestCellRows(const std::vector<CSVRow>& rows, size_t column, size_t count) {
  std::vector<std::pair<size_t, size_t>> widths;  // characters on the longest line, row
  for (size_t r = 0; r < rows.size(); ++r)
    if (column < rows[r].size()) widths.emplace_back(LongestLineCharacters(rows[r][column].value), r);
  const size_t kept = std::min(count, widths.size());
  std::partial_sort(widths.begin(), widths.begin() + kept, widths.end(),
                    [](const auto& a, const auto& b) { return a.first > b.first || (a.first == b.first && a.second < b.second); });
  std::vector<size_t> picked;
  for (size_t i = 0; i < kept; ++i) picked.push_back(widths[i].second);
  // The picked rows go back into row order for the caller.
  std::sort(picked.begin(), picked.end());
  return picked;
}

}  // namespace Tarnwell
