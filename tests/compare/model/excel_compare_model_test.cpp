// ClassifyCells and the cell colours: strict byte comparison by position, one-side cells
// counted only when they hold text, the header row's colour, and the summary text.
#include "compare/model/excel_compare_model.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

using Grid = std::vector<std::vector<std::string>>;

// Every test sheet gets the same name "S", so only the cell grids differ between the two sides.
XlsxSheet Sheet(Grid cells) { return XlsxSheet{"S", std::move(cells)}; }

// Each status is three flags as these tests use them: any difference, then a cell present only in
// the first sheet, then one present only in the second; a one-side cell also sets the first flag.
constexpr CellStatus kEqual{0, 0, 0};
constexpr CellStatus kDiffers{1, 0, 0};
constexpr CellStatus kFirstOnly{1, 1, 0};
constexpr CellStatus kSecondOnly{1, 0, 1};

// Cells pair up by row and column index. A row longer on one side marks its extra cells one-side,
// but only non-empty ones are counted. So {"1".."4"} against six cells ending "5","6" counts 2
// cells in 1 row, while ending "","" counts none.
TEST(ExcelCompareModelTest, ClassifiesCellsByPosition) {
  const struct {
    const char* name;
    Grid first, second;
    std::vector<std::vector<CellStatus>> statuses;
    int cells, rows;
  } cases[] = {
      {"identical", {{"a", "b"}, {"1"}}, {{"a", "b"}, {"1"}}, {{kEqual, kEqual}, {kEqual}}, 0, 0},
      {"bytes, not numbers, case or blanks",
       {{"10", "abc", "x "}},
       {{"10.0", "ABC", "x"}},
       {{kDiffers, kDiffers, kDiffers}},
       3,
       1},
      {"extra non-empty cells in the second row",
       {{"h"}, {"h"}, {"1", "2", "3", "4"}},
       {{"h"}, {"h"}, {"1", "2", "3", "4", "5", "6"}},
       {{kEqual}, {kEqual}, {kEqual, kEqual, kEqual, kEqual, kSecondOnly, kSecondOnly}},
       2,
       1},
      {"extra empty cells are marked but not counted",
       {{"1", "2", "3", "4"}},
       {{"1", "2", "3", "4", "", ""}},
       {{kEqual, kEqual, kEqual, kEqual, kSecondOnly, kSecondOnly}},
       0,
       0},
      {"a first sheet with more rows", {{"a"}, {"b", ""}}, {{"a"}}, {{kEqual}, {kFirstOnly, kFirstOnly}}, 1, 1},
      {"an empty side", {}, {}, {}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first argument is the side whose extra cells become kFirstOnly, as the case with more
    // rows in the first sheet shows.
    CellClassification result = ClassifyCells(Sheet(c.first), Sheet(c.second));
    EXPECT_EQ(result.cellStatus, c.statuses);
    EXPECT_EQ(result.differingCells, c.cells);
    EXPECT_EQ(result.differingRows, c.rows);
  }
}

// Rows 10 and 11 exist only in the second sheet and all their cells are marked, yet only "z" holds
// text, so the totals are 1 cell in 1 row.
TEST(ExcelCompareModelTest, TwelveRowsAgainstTenCountTheExtraRowsByTheirTexts) {
  Grid ten(10, {"x", "y"});
  Grid twelve = ten;
  twelve.push_back({"", "z"});
  twelve.push_back({"", ""});
  CellClassification result = ClassifyCells(Sheet(ten), Sheet(twelve));
  ASSERT_EQ(result.cellStatus.size(), 12u);
  EXPECT_EQ(result.differingCells, 1);
  EXPECT_EQ(result.differingRows, 1);
  EXPECT_EQ(result.cellStatus[11], (std::vector<CellStatus>{kSecondOnly, kSecondOnly}));
}

// Row 0 takes the header blue whatever its status. Below it, equal cells are white, differing ones
// red and one-side ones yellow, and positions past the statuses fall back to white.
TEST(ExcelCompareModelTest, ColoursTheHeaderRowAndTheCellsByStatus) {
  CellClassification result = ClassifyCells(Sheet({{"a", "b"}, {"1", "2", "3"}}), Sheet({{"A", "b"}, {"1", "9"}}));
  EXPECT_EQ(result.differingCells, 3);  // a difference in row 0 counts, though it shows the header colour
  const auto& s = result.cellStatus;
  EXPECT_EQ(ExcelCellColour(s, 0, 0), (RgbColour{210, 225, 255}));
  EXPECT_EQ(ExcelCellColour(s, 0, 1), (RgbColour{210, 225, 255}));
  EXPECT_EQ(ExcelCellColour(s, 1, 0), (RgbColour{255, 255, 255}));
  EXPECT_EQ(ExcelCellColour(s, 1, 1), (RgbColour{255, 210, 210}));
  EXPECT_EQ(ExcelCellColour(s, 1, 2), (RgbColour{255, 240, 180}));
  EXPECT_EQ(ExcelCellColour(s, 1, 7), (RgbColour{255, 255, 255}));  // beyond the statuses
  EXPECT_EQ(ExcelCellColour(s, 9, 0), (RgbColour{255, 255, 255}));
}

TEST(ExcelCompareModelTest, GridColumnsWidestTextsAndSummary) {
  // An empty sheet still reports one column; otherwise the widest row decides, here 5.
  EXPECT_EQ(ExcelGridColumns(Sheet({})), 1u);
  EXPECT_EQ(ExcelGridColumns(Sheet({{"a", "b"}, {"1", "2", "3", "4", "5"}, {"x"}})), 5u);
  // The second column picks "xyzw" over a six-byte text, so length is not measured in bytes; the
  // empty row adds nothing.
  EXPECT_EQ(LongestTextPerColumn(Sheet({{"ab", "\xC3\xA9\xC3\xA9\xC3\xA9"}, {"abc", "xyzw"}, {}})),
            (std::vector<std::string>{"abc", "xyzw"}));
  EXPECT_EQ(ExcelCompareSummary(10, 12, 3, 2),
            "Sheet 1: 10 rows  |  Sheet 2: 12 rows  |  3 differing cell(s) in 2 row(s)");
}

}  // namespace
}  // namespace Tarnwell
