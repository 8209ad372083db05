// Workbooks from two independent writers (openpyxl with inline strings and booleans, xlsxwriter
// with shared strings) and one written by hand with x: prefixes: our grid of every sheet holds
// exactly the cell texts that openpyxl reads back.
#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/xlsx/xlsx_workbook.h"
#include "core/json_reader.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using Grid = std::vector<std::vector<std::string>>;

// grid as a rectangle of rows x columns, missing cells empty.
Grid Padded(Grid grid, size_t rows, size_t columns) {
  grid.resize(rows);
  for (std::vector<std::string>& row : grid) row.resize(columns);
  return grid;
}

size_t Width(const Grid& grid) {
  size_t width = 0;
  for (const auto& row : grid) width = std::max(width, row.size());
  return width;
}

TEST(XlsxOracleTest, GridsEqualWhatOpenpyxlReads) {
  TestKit::ScopedTempDir dir;
  TestKit::CommandOutput oracle = TestKit::RunShell(
      "/usr/bin/python3 " + TestKit::ShellQuote(std::string(TARNWELL_SOURCE_DIR) + "/tests/analysis/xlsx/xlsx_oracle.py") +
      " " + TestKit::ShellQuote(dir.Path()));
  ASSERT_EQ(oracle.exitCode, 0) << "python3-openpyxl and python3-xlsxwriter are needed (scripts/packages/xlsx.txt)";
  JsonValue expected = ParseJson(oracle.out);
  ASSERT_EQ(expected.members.size(), 3u);

  for (const auto& [file, sheets] : expected.members) {
    SCOPED_TRACE(file);
    XlsxWorkbook workbook;
    ASSERT_TRUE(workbook.Load(dir / file)) << workbook.errorMessage;
    ASSERT_EQ(workbook.sheets.size(), sheets.items.size());
    for (size_t i = 0; i < sheets.items.size(); ++i) {
      const JsonValue& sheet = sheets.items[i];
      EXPECT_EQ(workbook.sheets[i].name, sheet.items.at(0).AsString());
      Grid want;
      for (const JsonValue& row : sheet.items.at(1).items) {
        want.emplace_back();
        for (const JsonValue& cell : row.items) want.back().push_back(cell.AsString());
      }
      const Grid& got = workbook.sheets[i].cells;
      const size_t rows = std::max(got.size(), want.size());
      const size_t columns = std::max(Width(got), Width(want));
      EXPECT_EQ(Padded(got, rows, columns), Padded(want, rows, columns)) << workbook.sheets[i].name;
      EXPECT_FALSE(want.empty() && !got.empty());
    }
  }
}

}  // namespace
}  // namespace Tarnwell
