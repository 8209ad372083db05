#include "viewer/model/pane_search.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

TEST(PaneSearch, FindsDownAndUpAndWrapsRoundAtEitherEnd) {
  // "    1 | ab" "\n" "    2 | xab" "\n" "   12 | ab": matches of "ab" at 8, 20 and 31.
  const std::u32string text = U"    1 | ab\n    2 | xab\n   12 | ab";
  const struct {
    long start;
    bool down;
    long found;
  } cases[] = {
      {0, true, 8},    {8, true, 8},    {9, true, 20},  {21, true, 31},
      {32, true, 8},   // past the last occurrence: wraps to the first
      {0, false, 31},  // upward from the very start: the last one
      {31, false, 20}, {32, false, 31}, {9, false, 8},
      {8, false, 31},  // an occurrence at the start itself is not before it: wraps
      {-5, true, 8},   {500, false, 31},  // positions outside the text are clamped
  };
  for (const auto& c : cases)
    EXPECT_EQ(FindInPaneText(text, U"ab", c.start, c.down), c.found) << c.start << (c.down ? " down" : " up");
}

TEST(PaneSearch, MatchesInsideTheLineNumbersAndReportsWhatIsNotThere) {
  const std::u32string text = U"    1 | a\n    2 | b\n   12 | c";
  EXPECT_EQ(FindInPaneText(text, U"12", 0, true), 23);  // only in a prefix
  EXPECT_EQ(FindInPaneText(text, U"2 |", 0, true), 14);
  EXPECT_EQ(FindInPaneText(text, U"zzz", 0, true), -1);
  EXPECT_EQ(FindInPaneText(text, U"zzz", 5, false), -1);
  EXPECT_EQ(FindInPaneText(text, U"", 0, true), -1);
  EXPECT_EQ(FindInPaneText(U"", U"a", 0, false), -1);
  // Positions count characters, not bytes.
  EXPECT_EQ(FindInPaneText(U"é→ü x", U"x", 0, true), 4);
}

TEST(PaneSearch, ASelectionStartsADownwardSearchAtItsEndAndAnUpwardOneAtItsStart) {
  EXPECT_EQ(SearchStart(7, 7, 7, true), 7);  // no selection: the insertion point
  EXPECT_EQ(SearchStart(7, 7, 7, false), 7);
  EXPECT_EQ(SearchStart(12, 8, 12, true), 12);
  EXPECT_EQ(SearchStart(12, 8, 12, false), 8);
  // Searching again from the match just selected finds the next one, not the same one.
  const std::u32string text = U"ab ab ab";
  EXPECT_EQ(FindInPaneText(text, U"ab", SearchStart(5, 3, 5, true), true), 6);
  EXPECT_EQ(FindInPaneText(text, U"ab", SearchStart(5, 3, 5, false), false), 0);
}

}  // namespace
}  // namespace Tarnwell
