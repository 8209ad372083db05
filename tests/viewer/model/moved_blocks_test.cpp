/*
 * Checks which lines count as heading-like and how moved blocks are found between two panes.
 * TwoPanes turns paired line texts into two PaneRows and lays each pane out to get its row start
 * offsets. It then passes both panes to FindMovedBlocks, and the expected ranges are built from
 * those same offsets. The last test runs a full comparison and checks that the match lands in the
 * panes' movedFrom and movedTo lists.
 */
#include "viewer/model/moved_blocks.h"

#include <gtest/gtest.h>

#include "viewer/model/display_lines.h"
#include "viewer/model/nway_diff_viewer_model.h"
#include "viewer/model/pane_layout.h"
#include "viewer_sources.h"

namespace Tarnwell {
namespace {

// The cases mark the edges of the rule. A lone "#", a two-dash prefix, short capitals such as "AB
// 1" and mixed case are not heading-like, while "--- a" and "ABC 123" are.
TEST(IsHeadingLikeLine, KnowsHeadingsByTheirFirstBytesOrCapitals) {
  const struct {
    std::string text;
    bool headingLike;
  } cases[] = {
      {"# Title", true}, {"[section]", true}, {"== x", true}, {"--- a", true}, {"SEE ALSO", true},
      {"ABC 123", true}, {"#", false},       {"AB 1", false}, {"Abc", false}, {"-- a", false},
      {"plain", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsHeadingLikeLine(c.text), c.headingLike) << c.text;
}

// Two panes' rows from (first, second) texts, null where a pane has no line.
struct TwoPanes {
  PaneRows first, second;
  std::vector<int32_t> firstStarts, secondStarts;

  // Each pair is one display row. A null side appends an Absent filler row with line number 0 and
  // leaves that pane's counter alone, so real lines keep consecutive numbers.
  explicit TwoPanes(const std::vector<std::pair<const char*, const char*>>& rows) {
    int32_t n1 = 0, n2 = 0;
    auto add = [](PaneRows& pane, const char* text, int32_t& number) {
      if (text) {
        ++number;
        pane.Append(FormatDisplayLine(number, text), RowClass::Common, number);
      } else {
        pane.Append(kNoLineDisplayLine, RowClass::Absent, 0);
      }
    };
    for (const auto& [a, b] : rows) {
      add(first, a, n1);
      add(second, b, n2);
    }
    firstStarts = LayOutPane(first).lineStarts;
    secondStarts = LayOutPane(second).lineStarts;
  }
  std::vector<MovedBlockMatch> Moved() const { return FindMovedBlocks(first, firstStarts, second, secondStarts); }
  // The end is the start of the row after `to`, so the range covers whole rows with their line
  // ends. Layout gives one more start than there are rows, so SecondRows(4, 6) on seven rows reads
  // secondStarts[7].
  TextRange FirstRows(size_t from, size_t to) const { return {firstStarts[from], firstStarts[to + 1]}; }
  TextRange SecondRows(size_t from, size_t to) const { return {secondStarts[from], secondStarts[to + 1]}; }
};

TEST(FindMovedBlocks, NeedsThreeLinesAndHalfOfTheShorterBlock) {
  const TwoPanes three({{"p", nullptr}, {"q", nullptr}, {"r", nullptr}, {"same", "same"},
                        {nullptr, "p"}, {nullptr, "q"}, {nullptr, "r"}});
  // Three removed lines that come back as three added lines make one match.
  EXPECT_EQ(three.Moved(), (std::vector<MovedBlockMatch>{{three.FirstRows(0, 2), three.SecondRows(4, 6)}}));

  const TwoPanes two({{"p", nullptr}, {"q", nullptr}, {"same", "same"}, {nullptr, "p"}, {nullptr, "q"}});
  // Two lines fall below the three-line minimum.
  EXPECT_TRUE(two.Moved().empty());

  // A removed run of 4 and an added run of 3 sharing 2 lines: 2·2 ≥ 3.
  const TwoPanes sharingTwo({{"a", nullptr}, {"b", nullptr}, {"c", nullptr}, {"d", nullptr}, {"same", "same"},
                             {nullptr, "a"}, {nullptr, "b"}, {nullptr, "x"}});
  EXPECT_EQ(sharingTwo.Moved().size(), 1u);

  const TwoPanes sharingOne({{"a", nullptr}, {"b", nullptr}, {"c", nullptr}, {"d", nullptr}, {"same", "same"},
                             {nullptr, "a"}, {nullptr, "x"}, {nullptr, "y"}});
  // Only one line is shared: 1·2 < 3, so there is no match.
  EXPECT_TRUE(sharingOne.Moved().empty());

  const TwoPanes headingAnchor({{"# Usage", nullptr}, {"b", nullptr}, {"c", nullptr}, {"d", nullptr},
                                {"same", "same"}, {nullptr, "# Usage"}, {nullptr, "x"}, {nullptr, "y"}});
  // Only one line is shared here too, but it is heading-like, and that is enough for a match.
  EXPECT_EQ(headingAnchor.Moved().size(), 1u);
}

TEST(FindMovedBlocks, ReachesThePanesThroughTheComparison) {
  const ViewerComparison result = NWayDiffViewerModel().RunComparison(
      TestKit::SourcesWith({"moved 1\nmoved 2\nmoved 3\nstay 1\nstay 2\nstay 3\nstay 4\n",
                            "stay 1\nstay 2\nstay 3\nstay 4\nmoved 1\nmoved 2\nmoved 3\n"}),
      ViewerOptions{});
  ASSERT_EQ(result.panes[0].movedFrom.size(), 1u);
  ASSERT_EQ(result.panes[1].movedTo.size(), 1u);
  // Each row is 15 characters plus its line end.
  EXPECT_EQ(result.panes[0].movedFrom[0], (TextRange{0, 3 * 16}));  // three rows like "    1 | moved 1"
  // A move is recorded on one side only: the source pane gets movedFrom and the target pane gets
  // movedTo.
  EXPECT_TRUE(result.panes[0].movedTo.empty());
  EXPECT_TRUE(result.panes[1].movedFrom.empty());
}

}  // namespace
}  // namespace Tarnwell
