// The CSV engine: delimiter detection, field and record reading, column and row pairing, cell
// equality and the failure texts.
#include "analysis/csv_comparator.h"

#include <gtest/gtest.h>

#include "analysis/csv_records.h"
#include "support/log_capture.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ScopedTempDir;
using TestKit::WriteFile;

std::vector<std::string> Values(const CSVRow& row) {
  std::vector<std::string> values;
  for (const CSVCell& cell : row) values.push_back(cell.value);
  return values;
}

std::vector<bool> Marks(const CSVRow& row) {
  std::vector<bool> marks;
  for (const CSVCell& cell : row) marks.push_back(cell.changed);
  return marks;
}

// Two files written into a private folder and compared.
struct TwoFiles {
  TwoFiles(const std::string& text1, const std::string& text2) {
    WriteFile(path1, text1);
    WriteFile(path2, text2);
  }
  CSVCompareResult Compare(CSVComparator& comparator) const { return comparator.Compare(path1, path2); }

  ScopedTempDir dir;
  std::string path1 = dir / "one.csv";
  std::string path2 = dir / "two.csv";
};

TEST(CsvComparatorTest, DetectsTheDelimiterOfTheFirstLineWithTiesInTheListedOrder) {
  const struct {
    std::string text;
    char expected;
  } cases[] = {
      {"plain,\"quoted;semi\",a|b\n1;2;3;4\n", ','},  // 2 commas, 0 semicolons, 1 bar
      {"a\tb\tc;d;e\n", '\t'},                          // 2 TABs tie 2 semicolons
      {"a,b\tc;d|e\n", ','},
      {"a\tb;c|d\n", '\t'},
      {"a;b|c\n", ';'},
      {"a|b|c;d\n", '|'},
      {"\"x,y,z\";a\n", ';'},  // what is quoted does not count
      {"single\n", ','},
      {"", ','},
      {"a;b", ';'},  // no line feed at the end
  };
  ScopedTempDir dir;
  CSVComparator comparator;
  for (const auto& c : cases) {
    WriteFile(dir / "t.csv", c.text);
    EXPECT_EQ(comparator.DetectDelimiter(dir / "t.csv"), c.expected) << c.text;
  }

  TestKit::LogCapture log;
  EXPECT_EQ(comparator.DetectDelimiter(dir / "missing.csv"), ',');
  EXPECT_TRUE(log.HasLine("ERROR", "Failed to open file for delimiter detection: " + (dir / "missing.csv")));
}

TEST(CsvComparatorTest, ParsesFieldsWithQuotesDelimitersAndTrimming) {
  const struct {
    std::string line;
    bool trim;
    std::vector<std::string> expected;
  } cases[] = {
      {"a,\"say \"\"hi\"\"\",c", true, {"a", "say \"hi\"", "c"}},
      {"a,\"x,y\",c", true, {"a", "x,y", "c"}},
      {"a,b,", true, {"a", "b", ""}},  // a trailing delimiter gives an empty last cell
      {",", true, {"", ""}},
      {"", true, {""}},
      {"a, b ,c", true, {"a", "b", "c"}},
      {"a, b ,c", false, {"a", " b ", "c"}},
      {"ab\"c,d\"e,f", true, {"abc,de", "f"}},  // a quote may open inside a field
      {"a,\"open,b", true, {"a", "open,b"}},    // an open quote ends with the line
      {"\"\",x", true, {"", "x"}},
  };
  for (const auto& c : cases) {
    CSVComparator comparator;
    comparator.trimWhitespace = c.trim;
    const CSVRow row = comparator.ParseLine(c.line, 7, ',');
    EXPECT_EQ(Values(row), c.expected) << c.line;
    for (size_t i = 0; i < row.size(); ++i) {
      EXPECT_EQ(row[i].row, 7);
      EXPECT_EQ(row[i].column, static_cast<int32_t>(i));
      EXPECT_FALSE(row[i].changed);
    }
  }
}

TEST(CsvComparatorTest, SplitsRecordsAtLineEndsOutsideQuotedFields) {
  const struct {
    std::string text;
    std::vector<std::string> expected;
  } cases[] = {
      {"a,b\r\nc,d\r\n", {"a,b", "c,d"}},
      {"a\n\n  \nb", {"a", "", "  ", "b"}},
      {"id,\"two\nlines\",x\r\nnext\n", {"id,\"two\nlines\",x", "next"}},
      {"id,\"a\"\"\r\nb\"\nz\n", {"id,\"a\"\"\r\nb\"", "z"}},
      {"a,x\"y\nb\"\n", {"a,x\"y", "b\""}},  // a quote opened inside a field ends with its line
      // A quoted field left open at the end does not swallow the rows after it.
      {"h\n\"never closed,1\n2\n3\n", {"h", "\"never closed,1", "2", "3"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> records;
    for (std::string_view record : SplitCsvRecords(c.text, ',')) records.emplace_back(record);
    EXPECT_EQ(records, c.expected) << c.text;
  }
}

TEST(CsvComparatorTest, ReadsHeadersAndSkipsBlankLines) {
  TwoFiles files("\n id , name \n1,\"Ann\nLee\"\n   \n\t\n2,Bob,\n", "id,name\n");
  CSVComparator comparator;
  const CSVCompareResult result = files.Compare(comparator);
  ASSERT_TRUE(result.success);
  EXPECT_EQ(result.headers1, (std::vector<std::string>{"id", "name"}));
  ASSERT_EQ(result.rows1.size(), 2u);
  EXPECT_EQ(Values(result.rows1[0]), (std::vector<std::string>{"1", "Ann\nLee"}));
  EXPECT_EQ(Values(result.rows1[1]), (std::vector<std::string>{"2", "Bob", ""}));
  EXPECT_EQ(result.rows1[1][0].row, 1);
  // A file of one header line has no rows: every row of the other file is its own.
  EXPECT_TRUE(result.rows2.empty());
  EXPECT_EQ(result.onlyInFile1, 2);
  EXPECT_EQ(Marks(result.rows1[1]), (std::vector<bool>{true, true, true}));

  comparator.hasHeaders = false;
  const CSVCompareResult noHeaders = files.Compare(comparator);
  EXPECT_TRUE(noHeaders.headers1.empty());
  EXPECT_EQ(noHeaders.rows1.size(), 3u);
}

TEST(CsvComparatorTest, PairsRowsByPositionAndCountsTheUnpairedOnes) {
  std::string ten = "n\n", twelve = "n\n";
  for (int i = 0; i < 12; ++i) {
    if (i < 10) ten += std::to_string(i) + "\n";
    twelve += std::to_string(i == 4 ? 40 : i) + "\n";
  }
  TwoFiles files(ten, twelve);
  CSVComparator comparator;
  CSVCompareResult result = files.Compare(comparator);
  ASSERT_TRUE(result.success);
  EXPECT_EQ(result.identicalRows, 9);
  EXPECT_EQ(result.differentRows, 1);
  EXPECT_EQ(result.onlyInFile1, 0);
  EXPECT_EQ(result.onlyInFile2, 2);
  EXPECT_TRUE(result.rows1[4][0].changed);
  EXPECT_TRUE(result.rows2[4][0].changed);
  EXPECT_FALSE(result.rows2[9][0].changed);
  EXPECT_TRUE(result.rows2[10][0].changed);
  EXPECT_TRUE(result.rows2[11][0].changed);

  result = TwoFiles(twelve, ten).Compare(comparator);
  EXPECT_EQ(result.onlyInFile1, 2);
  EXPECT_EQ(result.onlyInFile2, 0);
}

TEST(CsvComparatorTest, MatchesColumnsByHeaderName) {
  TwoFiles files("ID,Name,City\n1,Ann,Oslo\n2,Bob,Rome\n", "city,name,id,extra\nOslo,Ann,1,x\nParis,Bob,2,y\n");
  CSVComparator comparator;
  comparator.ignoreCase = true;
  CSVCompareResult result = files.Compare(comparator);
  ASSERT_TRUE(result.success);
  EXPECT_EQ(comparator.MapColumnsByHeader(result.headers1, result.headers2),
            (CSVComparator::ColumnMap{{0, 2}, {1, 1}, {2, 0}}));
  // Row 0 differs only by the unpaired "extra" column; row 1 by the city as well.
  EXPECT_EQ(result.identicalRows, 0);
  EXPECT_EQ(result.differentRows, 2);
  EXPECT_EQ(Marks(result.rows1[0]), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(Marks(result.rows2[0]), (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(Marks(result.rows1[1]), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(Marks(result.rows2[1]), (std::vector<bool>{true, false, false, true}));

  // Without ignoreCase no header has a partner, so every cell is marked.
  comparator.ignoreCase = false;
  result = files.Compare(comparator);
  EXPECT_TRUE(comparator.MapColumnsByHeader(result.headers1, result.headers2).empty());
  EXPECT_EQ(Marks(result.rows1[0]), (std::vector<bool>{true, true, true}));

  // A name that occurs twice in the second file pairs with its later column.
  EXPECT_EQ(comparator.MapColumnsByHeader({"a", "b"}, {"a", " a ", "c"}), (CSVComparator::ColumnMap{{0, 1}}));
}

TEST(CsvComparatorTest, WithoutHeadersPairsColumnsUpToTheShorterFirstRow) {
  TwoFiles files("1,2,3,4,5\n1,2,3,4,5\n1\n", "1,2,3\n1,9,3\n1,2\n");
  CSVComparator comparator;
  comparator.hasHeaders = false;
  const CSVCompareResult result = files.Compare(comparator);
  ASSERT_TRUE(result.success);
  EXPECT_EQ(Marks(result.rows1[0]), (std::vector<bool>{false, false, false, true, true}));
  EXPECT_EQ(Marks(result.rows1[1]), (std::vector<bool>{false, true, false, true, true}));
  EXPECT_EQ(Marks(result.rows2[1]), (std::vector<bool>{false, true, false}));
  // Short rows: the pairs without both cells are skipped, nothing marked.
  EXPECT_EQ(Marks(result.rows1[2]), (std::vector<bool>{false}));
  EXPECT_EQ(Marks(result.rows2[2]), (std::vector<bool>{false, false}));
  EXPECT_EQ(result.identicalRows, 1);
  EXPECT_EQ(result.differentRows, 2);
}

TEST(CsvComparatorTest, ComparesCellsWithToleranceCaseAndTrimming) {
  const struct {
    std::string a, b;
    double tolerance;
    bool ignoreCase, trim, equal;
  } cases[] = {
      {"100", "100.9", 1, false, true, true},
      {"100", "102", 1, false, true, false},
      {"-100", "-100.9", 1, false, true, true},
      {"0", "0.0", 1, false, true, true},
      {"0", "0.001", 1, false, true, false},
      {"1.0", "1", 0, false, true, false},  // without tolerance cells compare as text
      {"1e2", "100", 0.001, false, true, true},
      {" 100 ", "100.5", 1, false, false, true},  // numbers are read trimmed whatever the option
      {"abc", "abd", 50, false, true, false},
      {"   ", "   ", 1, false, false, true},
      {"nan", "nan", 1, false, true, true},  // equal texts, though NaN equals no number
      {"1e999", "1e999", 1, false, true, true},
      {"ID", "id", 0, true, true, true},
      {"ID", "id", 0, false, true, false},
      {" a\t", "a", 0, false, true, true},
      {" a\t", "a", 0, false, false, false},
      {"\xC3\x84", "\xC3\xA4", 0, true, true, false},  // only ASCII letters change case
  };
  for (const auto& c : cases) {
    CSVComparator comparator;
    comparator.tolerancePercent = c.tolerance;
    comparator.ignoreCase = c.ignoreCase;
    comparator.trimWhitespace = c.trim;
    EXPECT_EQ(comparator.CellsEqual(c.a, c.b), c.equal) << c.a << " / " << c.b;
  }
}

TEST(CsvComparatorTest, NumericTextIsWhatStrtodReadsWhole) {
  for (const char* text : {"1", "-2.5", "+3", " 4e10 ", ".5", "0x1A", "inf", "nan", "1e-400"})
    EXPECT_TRUE(CSVComparator::IsNumeric(text)) << text;
  for (const char* text : {"", "   ", "1,5", "12a", "1 2", "--1", "e5"})
    EXPECT_FALSE(CSVComparator::IsNumeric(text)) << text;
  EXPECT_EQ(CSVComparator::Trim(" \t\n\v\f\rx y\r\n"), "x y");
}

TEST(CsvComparatorTest, DetectionStoresADelimiterBothFilesShare) {
  TwoFiles semicolons("a;b\n1;2\n", "a;b\n1;3\n");
  CSVComparator comparator;
  CSVCompareResult result = semicolons.Compare(comparator);
  EXPECT_EQ(comparator.delimiter, ';');
  EXPECT_EQ(result.differentRows, 1);

  // Files that disagree are each read with their own delimiter; the stored one stays.
  TwoFiles mixed("a\tb\n1\t2\n", "a|b\n1|2\n");
  result = mixed.Compare(comparator);
  EXPECT_EQ(comparator.delimiter, ';');
  EXPECT_EQ(result.identicalRows, 1);

  // Without detection both files are read with the delimiter as set.
  comparator.autoDetectDelimiter = false;
  comparator.delimiter = ',';
  result = semicolons.Compare(comparator);
  EXPECT_EQ(comparator.delimiter, ',');
  EXPECT_EQ(Values(result.rows1[0]), (std::vector<std::string>{"1;2"}));
}

TEST(CsvComparatorTest, AFileThatCannotBeReadFailsTheComparison) {
  ScopedTempDir dir;
  WriteFile(dir / "ok.csv", "a\n1\n");
  const std::string missing = dir / "missing.csv";
  CSVComparator comparator;
  {
    TestKit::LogCapture log;
    const CSVCompareResult result = comparator.Compare(missing, dir / "ok.csv");
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.errorMessage, "Failed to parse file: " + missing);
    EXPECT_TRUE(log.HasLine("ERROR", "Failed to open CSV file: " + missing));
    EXPECT_TRUE(result.rows2.empty());  // the second file is not read
  }
  const CSVCompareResult second = comparator.Compare(dir / "ok.csv", missing);
  EXPECT_FALSE(second.success);
  EXPECT_EQ(second.errorMessage, "Failed to parse file: " + missing);
  // A folder is no table either.
  EXPECT_EQ(comparator.Compare(dir.Path(), dir / "ok.csv").errorMessage, "Failed to parse file: " + dir.Path());
}

}  // namespace
}  // namespace Tarnwell
