// The CSV engine against Python's csv module: tables that Python writes with each delimiter
// (quoted cells holding delimiters, quotes and line breaks) are detected, read cell for cell
// as Python reads them, and counted as a Python pairing of their rows counts them.
#include <gtest/gtest.h>

#include "analysis/csv_comparator.h"
#include "analysis/csv_tables.h"

namespace Tarnwell {
namespace {

using TestKit::RunCsvTables;
using TestKit::ShellQuote;

std::vector<std::vector<std::string>> Table(const std::vector<std::string>& headers, const std::vector<CSVRow>& rows) {
  std::vector<std::vector<std::string>> table = {headers};
  for (const CSVRow& row : rows) {
    table.emplace_back();
    for (const CSVCell& cell : row) table.back().push_back(cell.value);
  }
  return table;
}

std::vector<std::vector<std::string>> Table(const JsonValue& rows) {
  std::vector<std::vector<std::string>> table;
  for (const JsonValue& row : rows.items) {
    table.emplace_back();
    for (const JsonValue& cell : row.items) table.back().push_back(cell.AsString());
  }
  return table;
}

TEST(CsvPythonOracleTest, TablesPythonWritesAreDetectedReadAndCountedAsPythonDoes) {
  for (const std::string name : {",", ";", "tab", "|"}) {
    SCOPED_TRACE("delimiter " + name);
    const char delimiter = name == "tab" ? '\t' : name[0];
    TestKit::ScopedTempDir dir;
    RunCsvTables("write " + ShellQuote(dir.Path()) + " " + ShellQuote(name));
    const std::string one = dir / "one.csv", two = dir / "two.csv";

    CSVComparator comparator;
    EXPECT_EQ(comparator.DetectDelimiter(one), delimiter);
    const CSVCompareResult result = comparator.Compare(one, two);
    ASSERT_TRUE(result.success) << result.errorMessage;
    EXPECT_EQ(comparator.delimiter, delimiter);

    const JsonValue counts = RunCsvTables("pair " + ShellQuote(one) + " " + ShellQuote(two) + " " + ShellQuote(name));
    EXPECT_EQ(result.identicalRows, counts.Get("identical").AsClampedInt32());
    EXPECT_EQ(result.differentRows, counts.Get("different").AsClampedInt32());
    EXPECT_EQ(result.onlyInFile1, counts.Get("only1").AsClampedInt32());
    EXPECT_EQ(result.onlyInFile2, counts.Get("only2").AsClampedInt32());
    EXPECT_GT(result.identicalRows, 0);
    EXPECT_GT(result.differentRows, 0);

    // Untrimmed, every cell is what Python's reader gives.
    comparator.trimWhitespace = false;
    const CSVCompareResult untrimmed = comparator.Compare(one, two);
    EXPECT_EQ(Table(untrimmed.headers1, untrimmed.rows1),
              Table(RunCsvTables("read " + ShellQuote(one) + " " + ShellQuote(name))));
    EXPECT_EQ(Table(untrimmed.headers2, untrimmed.rows2),
              Table(RunCsvTables("read " + ShellQuote(two) + " " + ShellQuote(name))));
  }
}

}  // namespace
}  // namespace Tarnwell
