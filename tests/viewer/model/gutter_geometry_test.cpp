/*
 * Checks gutter geometry: where a band of rows is drawn within the visible rows, which band a
 * pixel hits, and how copying a hunk rewrites the target pane's rows.
 */
#include "viewer/model/gutter_geometry.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

TEST(GutterGeometry, BandsAreDrawnWhereTheirRowsShow) {
  // At character height 12, band {12, 2} starts (12 - 10) * 12 = 24 pixels down and is 2 * 12 = 24
  // high.
  const GutterView view{10, 12, 30, 120};  // rows 10..19 visible
  EXPECT_EQ(DrawnBandSpan({12, 2}, view), (GutterSpan{24, 24}));
  EXPECT_EQ(DrawnBandSpan({8, 4}, view), (GutterSpan{0, 24}));      // cut at the top
  EXPECT_EQ(DrawnBandSpan({18, 5}, view), (GutterSpan{96, 24}));    // cut at the bottom
  EXPECT_EQ(DrawnBandSpan({5, 3}, view), std::nullopt);             // wholly above
  EXPECT_EQ(DrawnBandSpan({21, 1}, view), std::nullopt);            // wholly below
  // One row of character height 2 is drawn 3 pixels high, but only its two pixels are hit.
  const GutterView small{0, 2, 30, 100};
  EXPECT_EQ(DrawnBandSpan({1, 1}, small), (GutterSpan{2, 3}));
  EXPECT_EQ(GutterBandAt({{1, 1}}, small, 3), std::optional<size_t>(0));
  EXPECT_EQ(GutterBandAt({{1, 1}}, small, 4), std::nullopt);
  // Band rows 3..4 span pixels 6..9 at height 2, so pixel 7 hits band index 1.
  EXPECT_EQ(GutterBandAt({{0, 1}, {3, 2}}, small, 7), std::optional<size_t>(1));
}

TEST(HunkCopyEdits, TargetRowsKeepTheirNumbersAndTakeTheSourceText) {
  struct Case {
    const char* name;
    std::vector<std::string> source, target;
    int32_t start, count;
    std::vector<HunkRowEdit> expected;
  };
  // In the last case, start 3 and count 5 ask for rows 3..7. The source ends at row 5, so rows 6
  // and 7 are skipped. Rows 4 and 5, past the target's end, come with the appended flag set and
  // the source's own prefix.
  const Case cases[] = {
      {"own prefixes kept",
       {"    5 | a", "    6 | b"},
       {"   11 | x", "   12 | y"},
       0, 2,
       {{0, false, "   11 | a"}, {1, false, "   12 | b"}}},
      {"a target row without a number takes the source's prefix",
       {"    5 | a"},
       {"      | "},
       0, 1,
       {{0, false, "    5 | a"}}},
      {"a source row without a line makes the target row a filler",
       {"      | ", "    3 | "},
       {"    7 | x", "    8 | y"},
       0, 2,
       {{0, false, "      | "}, {1, false, "    8 | "}}},
      {"rows past the target's end are appended, past the source's skipped",
       {"r0", "r1", "r2", "    4 | d", "    5 | e", "    6 | f"},
       {"t0", "t1", "t2", "    9 | c"},
       3, 5,
       {{3, false, "    9 | d"}, {4, true, "    5 | e"}, {5, true, "    6 | f"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(HunkCopyEdits(c.source, c.target, c.start, c.count), c.expected) << c.name;
}

}  // namespace
}  // namespace Tarnwell
