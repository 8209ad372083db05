#include "viewer/model/viewer_navigation.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

TEST(ViewerNavigation, StepsThroughTheStopsAndWrapsRound) {
  EXPECT_EQ(NextDiffIndex(-1, 3), 0);
  EXPECT_EQ(PreviousDiffIndex(-1, 3), 2);
  EXPECT_EQ(NextDiffIndex(2, 3), 0);
  EXPECT_EQ(NextDiffIndex(0, 3), 1);
  EXPECT_EQ(PreviousDiffIndex(0, 3), 2);
  EXPECT_EQ(PreviousDiffIndex(2, 3), 1);
  EXPECT_EQ(NextDiffIndex(-1, 0), -1);  // no stops: nothing moves
  EXPECT_EQ(PreviousDiffIndex(-1, 0), -1);
  EXPECT_EQ(NextDiffIndex(7, 3), 0);  // a stale index after a shorter run starts again
}

TEST(ViewerNavigation, WheelStepsScrollLinesAndCtrlWheelSizesTheFont) {
  const struct {
    int rotation, delta, linesPerAction, lines;
  } wheels[] = {
      {120, 120, 3, -3}, {-120, 120, 3, 3}, {-240, 120, 3, 6},
      {60, 120, 3, -1},  // truncated toward zero
      {-60, 120, 1, 0}, {5, 0, 3, -15}, {5, 1, 3, -15},  // a delta below 2 counts as 1
  };
  for (const auto& w : wheels)
    EXPECT_EQ(WheelScrollLines(w.rotation, w.delta, w.linesPerAction), w.lines) << w.rotation << "/" << w.delta;

  int size = 10;
  std::vector<int> sizes;
  for (int i = 0; i < 5; ++i) sizes.push_back(size = FontSizeAfterWheel(size, -120));
  EXPECT_EQ(sizes, (std::vector<int>{9, 8, 7, 6, 6}));
  EXPECT_EQ(FontSizeAfterWheel(71, 120), 72);
  EXPECT_EQ(FontSizeAfterWheel(72, 120), 72);
  EXPECT_EQ(FontSizeAfterWheel(10, 0), 9);  // no rotation counts as down
}

}  // namespace
}  // namespace Tarnwell
