/*
 * Tests the CSV export of panes: column names from headers, field quoting with formulas disarmed,
 * and cells cut from numbered pane lines. It also checks the assembled text with its row count and
 * the messages to the user. One test reads the output back with Python's csv module.
 */
#include "viewer/model/spreadsheet_export.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace Tarnwell {
namespace {

// A name is what follows the last '/' or '\'. A header ending in a separator, or having none, is
// kept, and an empty one becomes "Source n" with n = columnsSoFar + 1.
TEST(SpreadsheetExport, AColumnIsNamedAfterTheLastPartOfItsHeader) {
  const struct {
    const char* header;
    size_t columnsSoFar;
    const char* name;
  } cases[] = {
      {"Source 2: /work/beta", 1, "beta"}, {"Source 2: D:\\work\\beta", 1, "beta"},
      {"Source 1", 0, "Source 1"},          {"", 2, "Source 3"},
      {"Source 1: /work/", 0, "Source 1: /work/"},  // a separator at the end stays
      {"Source 1: a/b\\c", 0, "c"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExportColumnName(c.header, c.columnsSoFar), c.name) << c.header;
}

// A comma, quote, CR or LF forces quoting, with quotes doubled. A leading =, +, -, @, tab or CR
// gets a ' prefix before quoting, as "=a,b" and "\rx" show, while a sign past the first character
// is left alone.
TEST(SpreadsheetExport, FieldsAreQuotedWhenTheyMustBeAndFormulasAreDisarmed) {
  const struct {
    const char* field;
    const char* written;
  } cases[] = {
      {"beta", "beta"},          {"x = 1", "x = 1"},          {"", ""},
      {"a,b", "\"a,b\""},        {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"a\rb", "\"a\rb\""},      {"a\nb", "\"a\nb\""},
      {"=SUM(A1)", "'=SUM(A1)"}, {"+1", "'+1"},               {"-x", "'-x"},
      {"@cmd", "'@cmd"},         {"\tx", "'\tx"},             {"\rx", "\"'\rx\""},
      {"=a,b", "\"'=a,b\""},     {"a=b", "a=b"},              {" =x", " =x"},
  };
  for (const auto& c : cases) EXPECT_EQ(QuoteCsvField(c.field), c.written) << c.field;
}

// Only a number before " |" is cut, together with at most one blank after the bar. Rows without a
// number, marker lines and other separators stay as displayed.
TEST(SpreadsheetExport, ACellIsTheLineWithoutItsNumberedPrefix) {
  const struct {
    const char* line;
    const char* cell;
  } cases[] = {
      {"   12 | x = 1", "x = 1"}, {"    1 | ", ""},        {"    1 |  two blanks", " two blanks"},
      {"1 |x", "x"},             {"    1 | a | b", "a | b"},
      {"      | ", "      | "},  // a row the source lacks: as displayed
      {"  ... 12 identical lines ...", "  ... 12 identical lines ..."},
      {"   12 - x", "   12 - x"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ExportCell(c.line), c.cell) << c.line;
}

TEST(SpreadsheetExport, RowsAreNumberedAsWrittenAndEmptyRowsLeftOut) {
  const std::vector<ExportColumn> columns = {
      {"old", {"    1 | x,y", "    2 | ", "    3 | same"}},
      {"new", {"    1 | x", "    2 | ", "    3 | same", "    4 | added"}},
  };
  const SpreadsheetExport exported = BuildSpreadsheetExport(columns);
  // Source row 2 is blank in both columns and is left out, so the rows that follow are numbered 2
  // and 3. Every line ends in CRLF.
  EXPECT_EQ(exported.text, "Line,old,new\r\n1,\"x,y\",x\r\n2,same,same\r\n3,,added\r\n");
  EXPECT_EQ(exported.rows, 3);

  // Headers are quoted like fields. When no row has a non-empty cell, only the header is written
  // and rows is 0.
  const SpreadsheetExport headerOnly = BuildSpreadsheetExport({{"a b", {}}, {"q\"", {"    1 | "}}});
  EXPECT_EQ(headerOnly.text, "Line,a b,\"q\"\"\"\r\n");
  EXPECT_EQ(headerOnly.rows, 0);
}

// What a spreadsheet reads: Python's csv module gets back every pane line without its prefix.
TEST(SpreadsheetExport, PythonsCsvReaderReadsBackTheLinesOfThePanes) {
  const std::vector<std::string> left = {"    1 | plain", "    2 | a,b", "    3 | say \"hi\"", "    4 | größe"};
  // Non-ASCII text, a comma, quotes, a gap row and a bar inside a cell all test that the reader
  // rebuilds each cell.
  const std::vector<std::string> right = {"    1 | plain", "    2 | a;b", "      | ", "    3 | 大小 | x"};
  const SpreadsheetExport exported = BuildSpreadsheetExport({{"left", left}, {"Merge Result", right}});
  TestKit::ScopedTempDir dir;
  TestKit::WriteFile(dir / "out.csv", exported.text);
  // Fields are printed joined by 0x1F, which no cell contains, so each row compares without
  // ambiguity.
  const TestKit::CommandOutput read = TestKit::RunShell(
      "/usr/bin/python3 -c 'import csv,sys\n"
      "for row in csv.reader(open(sys.argv[1], newline=\"\", encoding=\"utf-8\")): print(\"\\x1f\".join(row))' " +
      TestKit::ShellQuote(dir / "out.csv"));
  ASSERT_EQ(read.exitCode, 0) << read.out;
  std::string expected = "Line\x1f" "left\x1fMerge Result\n";
  for (size_t r = 0; r < left.size(); ++r)
    expected += std::to_string(r + 1) + "\x1f" + ExportCell(left[r]) + "\x1f" + ExportCell(right[r]) + "\n";
  EXPECT_EQ(read.out, expected);
  EXPECT_EQ(ExportCell(left[2]), "say \"hi\"");
}

TEST(SpreadsheetExport, MessagesNameThePathAndTheRows) {
  EXPECT_EQ(ExportFailedText("/x/y.csv"), "Could not write to:\n/x/y.csv");
  EXPECT_EQ(ExportCompleteText(7, "/x/y.csv"), "Exported 7 rows to:\n/x/y.csv\n\nOpen now?");
}

}  // namespace
}  // namespace Tarnwell
