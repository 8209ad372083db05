#include "compare/model/csv_comparison_model.h"

#include <algorithm>

#include "platform/leading_number.h"

namespace Tarnwell {
namespace {

// The delimiters of the choice's items 1 to 4.
constexpr char kChosenDelimiters[] = {',', '\t', ';', '|'};

}  // namespace

const std::vector<std::string>& DelimiterChoiceLabels() {
  static const std::vector<std::string> labels = {"Auto-detect", "Comma (,)", "Tab (\\t)", "Semicolon (;)",
                                                  "Pipe (|)"};
  return labels;
}

std::string DetectedDelimiterText(char delimiter) {
  size_t item = 1;
  for (size_t i = 0; i < sizeof kChosenDelimiters; ++i) {
    if (kChosenDelimiters[i] == delimiter) item = i + 1;
  }
  return "Delimiter: " + DelimiterChoiceLabels()[item];
}

void ApplyDialogOptions(const CsvDialogOptions& options, CSVComparator& comparator) {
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

double ParseTolerancePercent(const std::string& text) { return ParseLeadingDouble(text).value_or(0.0); }

std::string ComparisonFailedMessage(const std::string& error) {
  return "The CSV comparison could not be completed.\n\n" + error;
}

std::string ComparisonSummary(const CSVCompareResult& result) {
  std::string summary = "Comparison complete: " + std::to_string(result.identicalRows) + " identical rows, " +
                        std::to_string(result.differentRows) + " different rows";
  if (result.onlyInFile1 > 0 || result.onlyInFile2 > 0)
    summary += ", " + std::to_string(result.onlyInFile1) + " only in file 1, " + std::to_string(result.onlyInFile2) +
               " only in file 2";
  return summary;
}

GridColumns GridColumnsOf(const std::vector<CSVRow>& rows, const std::vector<std::string>& headers) {
  GridColumns columns;
  if (rows.empty()) return columns;
  size_t count = headers.size();
  for (const CSVRow& row : rows) count = std::max(count, row.size());
  columns.count = static_cast<int32_t>(count);
  for (size_t i = 0; i < count; ++i)
    columns.labels.push_back(i < headers.size() ? headers[i] : "Col " + std::to_string(i + 1));
  return columns;
}

}  // namespace Tarnwell
