// The CSV/TSV comparison dialog's rules: how its controls set the comparator, the summary and
// the grid columns.
#include "compare/model/csv_comparison_model.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

// Only the row's width matters to GridColumnsOf, so the cells are default ones.
CSVRow Cells(int32_t count) { return CSVRow(static_cast<size_t>(count)); }

TEST(CsvComparisonModelTest, ControlsSetTheComparatorsOptions) {
  CSVComparator comparator;
  const struct {
    int choice;
    char delimiter;
  } chosen[] = {{1, ','}, {2, '\t'}, {3, ';'}, {4, '|'}};
  // The fields are the choice index, header flag, ignore-case flag, trim flag and tolerance text.
  // Choices 1 to 4 select a fixed delimiter and turn detection off, and their indices match the
  // labels checked below.
  for (const auto& c : chosen) {
    ApplyDialogOptions({c.choice, false, true, false, "2.5"}, comparator);
    EXPECT_EQ(comparator.delimiter, c.delimiter);
    EXPECT_FALSE(comparator.autoDetectDelimiter);
    EXPECT_FALSE(comparator.hasHeaders);
    EXPECT_TRUE(comparator.ignoreCase);
    EXPECT_FALSE(comparator.trimWhitespace);
    EXPECT_EQ(comparator.tolerancePercent, 2.5);
  }
  // Auto-detect turns detection on again and keeps the delimiter a run may have found.
  ApplyDialogOptions({}, comparator);
  EXPECT_TRUE(comparator.autoDetectDelimiter);
  EXPECT_EQ(comparator.delimiter, '|');
  EXPECT_TRUE(comparator.hasHeaders);
  EXPECT_TRUE(comparator.trimWhitespace);
  EXPECT_EQ(comparator.tolerancePercent, 0.0);

  EXPECT_EQ(DelimiterChoiceLabels(),
            (std::vector<std::string>{"Auto-detect", "Comma (,)", "Tab (\\t)", "Semicolon (;)", "Pipe (|)"}));
}

TEST(CsvComparisonModelTest, ToleranceIsTheNumberTheTextBeginsWith) {
  // Leading white space is skipped and anything after the number is ignored. No number, a leading
  // "%" or an out-of-range value like 1e999 all give 0.
  const std::pair<std::string, double> cases[] = {
      {"0.0", 0}, {"5%", 5}, {"  2.5 percent", 2.5}, {"-3", -3}, {"abc", 0}, {"", 0}, {"1e999", 0}, {"%5", 0},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseTolerancePercent(text), value) << text;
}

TEST(CsvComparisonModelTest, SummaryNamesOneSidedRowsOnlyWhenThereAreAny) {
  CSVCompareResult result;
  result.identicalRows = 7;
  result.differentRows = 2;
  EXPECT_EQ(ComparisonSummary(result), "Comparison complete: 7 identical rows, 2 different rows");
  // Once either one-sided count is nonzero, both are named, including the 0 for file 1.
  result.onlyInFile2 = 3;
  EXPECT_EQ(ComparisonSummary(result),
            "Comparison complete: 7 identical rows, 2 different rows, 0 only in file 1, 3 only in file 2");
  EXPECT_EQ(ComparisonFailedMessage("Failed to parse file: /x.csv"),
            "The CSV comparison could not be completed.\n\nFailed to parse file: /x.csv");
}

TEST(CsvComparisonModelTest, GridColumnsFollowTheWidestRowOrTheHeaders) {
  EXPECT_EQ(GridColumnsOf({}, {"id", "name"}).count, 0);  // headers alone give no columns
  EXPECT_TRUE(GridColumnsOf({}, {"id", "name"}).labels.empty());

  // The count is the widest row, 3. Headers name the first columns, and the rest get "Col N"
  // numbered from 1.
  GridColumns columns = GridColumnsOf({Cells(1), Cells(3)}, {"id", "name"});
  EXPECT_EQ(columns.count, 3);
  EXPECT_EQ(columns.labels, (std::vector<std::string>{"id", "name", "Col 3"}));

  // Headers beyond the widest row are still all used as labels.
  columns = GridColumnsOf({Cells(1)}, {"a", "b", "c"});
  EXPECT_EQ(columns.labels, (std::vector<std::string>{"a", "b", "c"}));

  columns = GridColumnsOf({Cells(2), Cells(1)}, {});
  EXPECT_EQ(columns.labels, (std::vector<std::string>{"Col 1", "Col 2"}));
}

TEST(CsvComparisonModelTest, TheCellsMeasuredForAColumnAreItsWidest) {
  // Builds a row from texts only, with the other cell fields left at their defaults.
  auto row = [](std::vector<std::string> texts) {
    CSVRow cells;
    for (std::string& text : texts) cells.push_back({std::move(text)});
    return cells;
  };
  // Characters count, not bytes; a cell's longest line counts, not its whole text; a short row
  // has no cell in the column; ties keep the first rows.
  const std::vector<CSVRow> rows = {row({"a", "abcd"}),          row({"b", "\xC3\xA9\xC3\xA9\xC3\xA9"}),
                                    row({"c", "ab\nabc\nab"}), row({"d"}),
                                    row({"e", "abcdef"}),        row({"f", "xyz"})};
  // Widths in column 1 are 4, 3, 3, none, 6 and 3. The three widest are row 4, row 0, then the
  // first row of the three-way tie, row 1, returned in row order. With 10 requested, row 3 is
  // still left out because it has no cell in the column. Column 0 is a tie of width 1 everywhere,
  // and column 2 exists in no row.
  EXPECT_EQ(WidestCellRows(rows, 1, 3), (std::vector<size_t>{0, 1, 4}));
  EXPECT_EQ(WidestCellRows(rows, 1, 4), (std::vector<size_t>{0, 1, 2, 4}));
  EXPECT_EQ(WidestCellRows(rows, 1, 10), (std::vector<size_t>{0, 1, 2, 4, 5}));
  EXPECT_EQ(WidestCellRows(rows, 0, 2), (std::vector<size_t>{0, 1}));
  EXPECT_TRUE(WidestCellRows(rows, 2, 5).empty());
}

}  // namespace
}  // namespace Tarnwell
