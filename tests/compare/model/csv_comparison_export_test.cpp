// The side-by-side export: its exact layout on a small table, the quoting of its fields, a
// read-back by Python's csv module, and failures that leave what was there.
#include "compare/model/csv_comparison_export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "analysis/csv_comparator.h"
#include "analysis/csv_tables.h"
#include "support/log_capture.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ReadFile;
using TestKit::RunCsvTables;
using TestKit::ScopedTempDir;
using TestKit::ShellQuote;
using TestKit::WriteFile;

// Each cell's column is its index i. Cells are marked changed where marks holds true, and any
// cells beyond marks' length stay unmarked.
CSVRow Row(const std::vector<std::string>& values, const std::vector<bool>& marks = {}) {
  CSVRow row;
  for (size_t i = 0; i < values.size(); ++i)
    row.push_back({values[i], 0, static_cast<int32_t>(i), i < marks.size() && marks[i]});
  return row;
}

TEST(CsvComparisonExportTest, QuotesOnlyFieldsHoldingTheDelimiterQuotesOrLineBreaks) {
  const struct {
    std::string text;
    char delimiter;
    std::string field;
  } cases[] = {
      {"a,b", ',', "\"a,b\""},
      {"a\"b", ',', "\"a\"\"b\""},
      {"\t", ',', "\t"},
      {"\t", '\t', "\"\t\""},
      {"a,b", '\t', "a,b"},
      {"a;b", ';', "\"a;b\""},
      {"a|b", '|', "\"a|b\""},
      {"two\nlines", '|', "\"two\nlines\""},
      {"cr\r", ';', "\"cr\r\""},
      {"=SUM(A1)", ',', "=SUM(A1)"},  // no formula prefix: the cell reads back as it was
      {"", ',', ""},
  };
  for (const auto& c : cases) EXPECT_EQ(QuoteField(c.text, c.delimiter), c.field) << c.text;
}

TEST(CsvComparisonExportTest, WritesBothSidesWithTheMarkerOfFileOnesRow) {
  CSVCompareResult result;
  result.headers1 = {"id", "name"};
  result.headers2 = {"id", "name", "note"};
  result.rows1 = {Row({"1", "a,b"}), Row({"2", "x"}, {false, true}), Row({"3"}, {true})};
  result.rows2 = {Row({"1", "a,b", "n"}, {false, false, true}), Row({"2", "y\"z"}, {false, true}), Row({}),
                  Row({"4", "new"}, {true, true})};
  // Both sides are padded to the widest header or row, which here is 3 columns from headers2. Each
  // line is file 1's three cells, the marker, then file 2's three. The marker is "(!)" when any
  // cell of file 1's row is changed, otherwise a space, and it is always written quoted. The
  // header line has an empty marker, and a row missing on one side is written as empty cells.
  EXPECT_EQ(ComparisonExportText(result, ','),
            "Table 1 Side,,,[Diff],Table 2 Side,,\n"
            "id,name,,,id,name,note\n"
            "1,\"a,b\",,\" \",1,\"a,b\",n\n"   // only file 2's cell is marked: blank marker
            "2,x,,\"(!)\",2,\"y\"\"z\",\n"
            "3,,,\"(!)\",,,\n"
            ",,,\" \",4,new,\n");              // a row of file 2 only

  // Without header rows the header line holds only delimiters; a TAB export quotes TABs only.
  result.headers1.clear();
  result.headers2.clear();
  result.rows1 = {Row({"a,b", "t\tu"})};
  result.rows2.clear();
  // With no headers the width comes from rows1's two cells, so the header line is five empty
  // fields, or four TABs.
  EXPECT_EQ(ComparisonExportText(result, '\t'),
            "Table 1 Side\t\t[Diff]\tTable 2 Side\t\n"
            "\t\t\t\t\n"
            "a,b\t\"t\tu\"\t\" \"\t\t\n");
}

// Row r of a table read by Python, padded with empty cells to width.
std::vector<std::string> Padded(const JsonValue& table, size_t r, size_t width) {
  std::vector<std::string> cells(width);
  // A row past the table's end stays all empty, matching the padding the export gives the shorter
  // file.
  if (r < table.items.size())
    for (size_t i = 0; i < table.items[r].items.size(); ++i) cells[i] = table.items[r].items[i].AsString();
  return cells;
}

TEST(CsvComparisonExportTest, PythonReadsEveryCellBackFromTheExport) {
  // For each delimiter, the Python helper writes two tables, the comparator compares them and the
  // export is written. Python then reads all three files back. Trimming is turned off so that the
  // compared cells keep the exact text Python wrote.
  for (const std::string name : {",", "tab", "|"}) {
    SCOPED_TRACE("delimiter " + name);
    ScopedTempDir dir;
    RunCsvTables("write " + ShellQuote(dir.Path()) + " " + ShellQuote(name));
    CSVComparator comparator;
    comparator.trimWhitespace = false;
    const CSVCompareResult result = comparator.Compare(dir / "one.csv", dir / "two.csv");
    ASSERT_TRUE(result.success);
    const std::string exported = dir / "export.csv";
    ASSERT_TRUE(ExportComparison(result, comparator.delimiter, exported).written);

    const JsonValue one = RunCsvTables("read " + ShellQuote(dir / "one.csv") + " " + ShellQuote(name));
    const JsonValue two = RunCsvTables("read " + ShellQuote(dir / "two.csv") + " " + ShellQuote(name));
    const JsonValue back = RunCsvTables("read " + ShellQuote(exported) + " " + ShellQuote(name));
    size_t width = 0;
    // The export pads both sides to the widest row of either file, so the expected width is
    // computed the same way.
    for (const JsonValue* table : {&one, &two})
      for (const JsonValue& row : table->items) width = std::max(width, row.items.size());
    const size_t rows = std::max(one.items.size(), two.items.size());
    ASSERT_EQ(back.items.size(), rows + 1);  // the title line, then headers and data
    for (size_t r = 0; r < back.items.size(); ++r) {
      std::vector<std::string> line;
      for (const JsonValue& cell : back.items[r].items) line.push_back(cell.AsString());
      // Each line holds file 1's cells, the marker, then file 2's cells.
      ASSERT_EQ(line.size(), 2 * width + 1) << "line " << r;
      if (r == 0) continue;
      // Export line r is Python's row r − 1 of each input, because the title line comes first and
      // the header row is row 0 of the input.
      EXPECT_EQ(std::vector<std::string>(line.begin(), line.begin() + width), Padded(one, r - 1, width));
      EXPECT_EQ(std::vector<std::string>(line.begin() + width + 1, line.end()), Padded(two, r - 1, width));
      const bool marked = r >= 2 && r - 2 < result.rows1.size() &&
                          std::any_of(result.rows1[r - 2].begin(), result.rows1[r - 2].end(),
                                      [](const CSVCell& cell) { return cell.changed; });
      EXPECT_EQ(line[width], r == 1 ? "" : marked ? "(!)" : " ") << "line " << r;
    }
    EXPECT_EQ(back.items[0].items[0].AsString(), "Table 1 Side");
    EXPECT_EQ(back.items[0].items[width].AsString(), "[Diff]");
    EXPECT_EQ(back.items[0].items[width + 1].AsString(), "Table 2 Side");
  }
}

TEST(CsvComparisonExportTest, AFailedExportSaysWhatFailedAndLeavesWhatWasThere) {
  ScopedTempDir dir;
  CSVCompareResult result;
  result.rows1 = {Row({"a"})};

  // The parent folder does not exist, so opening fails. This gives the open-failure message with
  // the caption "Export Error" and logs an ERROR line.
  const std::string intoMissingFolder = dir / "missing/out.csv";
  TestKit::LogCapture log;
  ExportOutcome outcome = ExportComparison(result, ',', intoMissingFolder);
  EXPECT_FALSE(outcome.written);
  EXPECT_EQ(outcome.message, "Failed to open file for writing: " + intoMissingFolder);
  EXPECT_EQ(outcome.caption, "Export Error");
  EXPECT_TRUE(log.HasLine("ERROR", "CSVComparisonDialog: export to " + intoMissingFolder + " failed"));

  // A folder where the file should go cannot be replaced.
  ASSERT_EQ(::mkdir((dir / "folder").c_str(), 0755), 0);
  WriteFile(dir / "folder/inside", "kept");
  // When the target is an existing folder, the message is the write-failure one, not the
  // open-failure one, and the folder's contents are untouched.
  outcome = ExportComparison(result, ',', dir / "folder");
  EXPECT_EQ(outcome.message, "Failed to write file: " + (dir / "folder"));
  EXPECT_EQ(ReadFile(dir / "folder/inside"), "kept");

  outcome = ExportComparison(result, ',', dir / "out.csv");
  EXPECT_TRUE(outcome.written);
  EXPECT_EQ(outcome.message, "Comparison results exported successfully to:\n" + (dir / "out.csv"));
  EXPECT_EQ(outcome.caption, "Export Complete");
}

TEST(CsvComparisonExportTest, AnExportThatCannotBeCreatedKeepsTheEarlierFile) {
  // The superuser can write into a folder with mode 0555, so the refusal cannot happen and the
  // test is skipped.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder: that case cannot be checked";
  ScopedTempDir dir;
  CSVCompareResult result;
  result.rows1 = {Row({"a"})};
  ASSERT_TRUE(ExportComparison(result, ',', dir / "out.csv").written);
  // The first export exists before the folder is made read-only. The second export, of an empty
  // result, then cannot create its file.
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
  // The folder is made writable again right after the call and before any check, so the temporary
  // folder can still be removed.
  const ExportOutcome outcome = ExportComparison(CSVCompareResult{}, ',', dir / "out.csv");
  ::chmod(dir.Path().c_str(), 0755);
  EXPECT_EQ(outcome.message, "Failed to open file for writing: " + (dir / "out.csv"));
  // The earlier file still holds the first export byte for byte.
  EXPECT_EQ(ReadFile(dir / "out.csv"), ComparisonExportText(result, ','));
}

}  // namespace
}  // namespace Tarnwell
