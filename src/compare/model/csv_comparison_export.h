#pragma once
#include <string>
#include <string_view>

#include "analysis/csv_compare_result.h"

namespace Tarnwell {

// The CSV/TSV comparison's export: both tables side by side in one delimited file, with a
// marker column between them.

inline constexpr char kExportDialogTitle[] = "Export Comparison Results";
inline constexpr char kExportDefaultName[] = "csv_comparison.csv";
inline constexpr char kExportWildcard[] = "CSV files (*.csv)|*.csv|TSV files (*.tsv)|*.tsv|All files (*.*)|*.*";

// One field of the export: text unchanged unless it holds the delimiter, a double quote, a
// line feed or a carriage return; then enclosed in double quotes with its quotes doubled. No
// other change (no formula prefix), so every cell reads back as it was.
std::string QuoteField(std::string_view text, char delimiter);

// The export text with delimiter D, lines ended by "\n". With N the widest row or header list
// of either file, every line has 2N + 1 fields: N for file 1, the marker column, N for file 2.
// The title line names the sides and the marker column "[Diff]"; the header line follows; then
// one line per row index of the longer file, its marker "(!)" when a cell of file 1's row is
// marked and " " otherwise (file 2's marks do not count), written in double quotes.
std::string ComparisonExportText(const CSVCompareResult& result, char delimiter);

// What writing the export to a file came to, as the dialog reports it.
struct ExportOutcome {
  bool written = false;
  std::string message;
  std::string caption;
};

// Writes ComparisonExportText to path atomically: a failure leaves an earlier file as it was
// and is logged; "Failed to open file for writing: <path>" when the file cannot be created,
// "Failed to write file: <path>" when writing or replacing it fails.
ExportOutcome ExportComparison(const CSVCompareResult& result, char delimiter, const std::string& path);

}  // namespace Tarnwell
