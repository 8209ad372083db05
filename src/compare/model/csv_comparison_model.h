#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/csv_comparator.h"
#include "viewer/model/rgb_colour.h"

namespace Tarnwell {

// What the CSV/TSV comparison dialog shows and how its controls set the comparator.

inline constexpr char kCsvDialogTitle[] = "CSV/TSV Comparison";
inline constexpr char kSelectTwoFilesStatus[] = "Select two CSV files to compare.";
inline constexpr char kSelectFirstFileTitle[] = "Select first CSV file";
inline constexpr char kSelectSecondFileTitle[] = "Select second CSV file";
inline constexpr char kCsvOpenWildcard[] =
    "CSV/TSV files (*.csv;*.tsv;*.txt)|*.csv;*.tsv;*.txt|All files (*.*)|*.*";
inline constexpr char kMissingFilesMessage[] = "Please select both CSV files before comparing.";
inline constexpr char kMissingFilesCaption[] = "Missing Files";
inline constexpr char kComparisonFailedCaption[] = "Comparison Failed";
inline constexpr char kInitialTolerance[] = "0.0";

// Cells that differ or have no partner.
inline constexpr RgbColour kDifferingCellColour{255, 200, 200};

// The delimiter choice's items; item 0 detects each file's delimiter.
const std::vector<std::string>& DelimiterChoiceLabels();

// The option controls' values as the dialog reads them before a run.
struct CsvDialogOptions {
  int delimiterChoice = 0;  // an index of DelimiterChoiceLabels()
  bool hasHeaders = true;
  bool ignoreCase = false;
  bool trimWhitespace = true;
  std::string toleranceText = kInitialTolerance;
};

// "Delimiter: " and the delimiter choice's item for delimiter (',', TAB, ';' or '|'), as the
// dialog shows it beside a file it has detected; any other character reads as a comma, the
// detector's answer when it finds none.
std::string DetectedDelimiterText(char delimiter);

// Copies the controls' values into comparator: items 1 to 4 set ',', TAB, ';' or '|' and turn
// detection off; item 0 turns it on and keeps the delimiter the comparator has.
void ApplyDialogOptions(const CsvDialogOptions& options, CSVComparator& comparator);

// The number at the start of text (leading blanks skipped, the rest ignored: "5%" is 5);
// 0 when text does not begin with a number or the number is out of range.
double ParseTolerancePercent(const std::string& text);

// "The CSV comparison could not be completed.\n\n" and the engine's error text.
std::string ComparisonFailedMessage(const std::string& error);

// The status line after a successful run: identical and different rows, and the rows of one
// file only when there are any.
std::string ComparisonSummary(const CSVCompareResult& result);

// The columns of one file's grid: as many as its longest row or its header list, labelled by
// the headers and "Col <n>" beyond them; none when the file has no rows.
struct GridColumns {
  int32_t count = 0;
  std::vector<std::string> labels;
};
GridColumns GridColumnsOf(const std::vector<CSVRow>& rows, const std::vector<std::string>& headers);

// How many cells of one column the grid measures when it fits the column's width.
inline constexpr size_t kMeasuredCellsPerColumn = 64;

// The rows whose cell in column has the most characters on its longest line, at most count of
// them, in row order: the cells a grid measures to fit the column, since measuring every cell
// of a table of 100,000 rows takes seconds.
std::vector<size_t> WidestCellRows(const std::vector<CSVRow>& rows, size_t column, size_t count);

}  // namespace Tarnwell
