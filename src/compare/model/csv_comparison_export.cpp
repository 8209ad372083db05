/*
 * Writes a CSV comparison result as one delimited text with both tables side by side, and saves it
 * atomically. The accessor helpers yield empty text for absent headers, rows or cells, so
 * ComparisonExportText can pad every line to the widest table even when the two tables differ in
 * shape. ExportComparison turns the outcome of the write into the dialog's message and caption.
 */
#include "compare/model/csv_comparison_export.h"

#include <algorithm>

#include "core/csv_escape.h"
#include "core/logger.h"
#include "platform/atomic_file.h"

namespace Tarnwell {
namespace {

// Cell i of row r of a table, or nothing where the row or the cell is absent.
std::string_view CellText(const std::vector<CSVRow>& rows, size_t r, size_t i) {
  if (r >= rows.size() || i >= rows[r].size()) return {};
  return rows[r][i].value;
}

std::string_view HeaderText(const std::vector<std::string>& headers, size_t i) {
  return i < headers.size() ? std::string_view(headers[i]) : std::string_view();
}

bool HasMarkedCell(const std::vector<CSVRow>& rows, size_t r) {
  return r < rows.size() && std::any_of(rows[r].begin(), rows[r].end(), [](const CSVCell& cell) { return cell.changed; });
}

size_t WidestTable(const CSVCompareResult& result) {
  size_t width = std::max(result.headers1.size(), result.headers2.size());
  for (const auto* rows : {&result.rows1, &result.rows2})
    for (const CSVRow& row : *rows) width = std::max(width, row.size());
  return width;
}

}  // namespace

std::string QuoteField(std::string_view text, char delimiter) { return CsvEscape(text, delimiter); }

std::string ComparisonExportText(const CSVCompareResult& result, char delimiter) {
  const size_t width = WidestTable(result);
  // Example: with width 3 and ',' the title line is "Table 1 Side,,,[Diff],Table 2 Side,,", which
  // is three fields per side.
  const std::string padding(width > 0 ? width - 1 : 0, delimiter);
  const std::string d(1, delimiter);
  std::string text = "Table 1 Side" + padding + d + "[Diff]" + d + "Table 2 Side" + padding + "\n";

  // Writes file 1's side (each field closed by D), the marker and file 2's side, then ends the line.
  auto writeLine = [&](auto field1, std::string_view marker, auto field2) {
    for (size_t i = 0; i < width; ++i) text += QuoteField(field1(i), delimiter) + d;
    text += std::string(marker) + d;
    // Side 2's fields are joined by D with none after the last, so a line has no trailing
    // delimiter.
    for (size_t i = 0; i < width; ++i) text += (i > 0 ? d : "") + QuoteField(field2(i), delimiter);
    text += '\n';
  };
  writeLine([&](size_t i) { return HeaderText(result.headers1, i); }, "",
            [&](size_t i) { return HeaderText(result.headers2, i); });
  const size_t rowCount = std::max(result.rows1.size(), result.rows2.size());
  for (size_t r = 0; r < rowCount; ++r)
    writeLine([&](size_t i) { return CellText(result.rows1, r, i); }, HasMarkedCell(result.rows1, r) ? "\"(!)\"" : "\" \"",
              [&](size_t i) { return CellText(result.rows2, r, i); });
  return text;
}

ExportOutcome ExportComparison(const CSVCompareResult& result, char delimiter, const std::string& path) {
  AtomicWriteFailure failure;
  if (WriteFileAtomically(path, ComparisonExportText(result, delimiter), failure))
    return {true, "Comparison results exported successfully to:\n" + path, "Export Complete"};
  Logger::Instance().Error("CSVComparisonDialog: export to " + path + " failed: " + failure.reason);
  // Only a failure at creating the temporary file reports "open"; a failure at any other step
  // reports "write".
  const std::string message =
      failure.step == AtomicWriteStep::kCreateTemp ? "Failed to open file for writing: " : "Failed to write file: ";
  return {false, message + path, "Export Error"};
}

}  // namespace Tarnwell
