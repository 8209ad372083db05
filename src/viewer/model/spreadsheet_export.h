#pragma once
#include <string>
#include <vector>

namespace Tarnwell {

// The viewer's "Export to Spreadsheet...": the panes side by side as CSV, one column per
// source pane (and the merge result while it shows), the line-number prefixes taken off.

inline constexpr const char* kNothingToExportText = "Nothing to export.";
inline constexpr const char* kNothingToExportCaption = "Export";
inline constexpr const char* kExportPrompt = "Export to Spreadsheet";
inline constexpr const char* kExportDefaultFile = "diff_export.csv";
inline constexpr const char* kExportWildcard = "CSV files (*.csv)|*.csv|All files (*.*)|*.*";
inline constexpr const char* kExportFailedCaption = "Export Failed";
inline constexpr const char* kExportCompleteCaption = "Export Complete";
inline constexpr const char* kMergeResultColumn = "Merge Result";

// One column: its name and the display lines of the text control it is read from.
struct ExportColumn {
  std::string name;
  std::vector<std::string> lines;
};

// The column name of a pane whose header reads header: the header, or "Source <columnsSoFar
// + 1>" when it is empty; everything up to and including its last '/' or '\' removed unless
// that separator ends it ("Source 2: /work/beta" gives "beta").
std::string ExportColumnName(const std::string& header, size_t columnsSoFar);

// A field of the export: a field that a spreadsheet would run as a formula (beginning with
// '=', '+', '-', '@', a tab or a carriage return) gets a leading "'"; then one that holds a
// comma, a double quote, a carriage return or a line feed is enclosed in double quotes with
// its quotes doubled.
std::string QuoteCsvField(const std::string& field);

// The cell of a display line: after leading blanks, digits, a blank and '|', the rest without
// one blank right after the '|'; any other line (a collapsed run, a row the source lacks)
// whole.
std::string ExportCell(const std::string& displayLine);

struct SpreadsheetExport {
  std::string text;  // UTF-8, every row ended by CR LF
  int rows = 0;      // the rows written below the header
};

// The header "Line,<names>" and one numbered row per line index where some column has a
// non-empty cell; rows whose cells are all empty are left out and get no number.
SpreadsheetExport BuildSpreadsheetExport(const std::vector<ExportColumn>& columns);

// "Could not write to:\n<path>".
std::string ExportFailedText(const std::string& path);

// "Exported <rows> rows to:\n<path>\n\nOpen now?".
std::string ExportCompleteText(int rows, const std::string& path);

}  // namespace Tarnwell
