/*
 * Checks the pure functions behind the location strip, which map text lines to pixel heights in a
 * scaled column and back, and the equal pane-width share from pane_share.h. Each test feeds fixed
 * numbers and compares exact results, so the expected values pin down the rounding and edge rules.
 * Positions truncate, a click accepts the strip's bottom edge but a tooltip does not, and products
 * above 2^31 must still come out exact.
 */
#include "viewer/model/location_strip.h"

#include <gtest/gtest.h>

#include "viewer/model/pane_share.h"

namespace Tarnwell {
namespace {

TEST(LocationStrip, StandsForTheLargestLineCountOfItsMarkers) {
  EXPECT_EQ(StripLineCount({}), 1);
  // The fourth marker field, when positive, is a line count, and the largest one (40) wins over a
  // later end line of 12.
  EXPECT_EQ(StripLineCount({{3, 7, 2, 40}, {10, 12, 2, 0}}), 40);
  EXPECT_EQ(StripLineCount({{3, 7, 2, 0}, {10, 12, 2, 0}}), 12);  // no counts given: the last end line
  EXPECT_EQ(StripLineCount({{0, 0, 2, 0}}), 1);
  EXPECT_EQ(StripLineCount({{0, 5, 2, -3}}), 5);
}

TEST(LocationStrip, MapsLinesAndHeightsBothWays) {
  EXPECT_EQ(LineAtHeight(250, 500, 1000), 500);
  EXPECT_EQ(ClickedLine(250, 500, 1000), 500);
  EXPECT_EQ(HoverTooltip(250, 500, 1000), "Line 500");
  EXPECT_EQ(ScaledLinePosition(500, 500, 1000), 250);
  // 999 × 500 / 1000 = 499.5 truncates to 499.
  EXPECT_EQ(ScaledLinePosition(999, 500, 1000), 499);  // truncated
  // A zero line count gives position 0 instead of a division by zero.
  EXPECT_EQ(ScaledLinePosition(10, 500, 0), 0);

  EXPECT_EQ(ClickedLine(0, 0, 1000), 0);  // a strip without height
  EXPECT_EQ(ClickedLine(499, 500, 1000), 998);
  EXPECT_EQ(ClickedLine(500, 500, 1000), 1000);
  EXPECT_EQ(ClickedLine(501, 500, 1000), std::nullopt);
  EXPECT_EQ(ClickedLine(-1, 500, 1000), std::nullopt);
  EXPECT_EQ(HoverTooltip(0, 500, 1000), "Line 0");
  // Unlike ClickedLine, the tooltip rejects the bottom edge and a strip of zero height.
  EXPECT_EQ(HoverTooltip(500, 500, 1000), std::nullopt);
  EXPECT_EQ(HoverTooltip(-1, 500, 1000), std::nullopt);
  EXPECT_EQ(HoverTooltip(0, 0, 1000), std::nullopt);
}

TEST(LocationStrip, ScalesLongTextsWithoutOverflow) {
  // 3,000,000 lines in a strip of 2,000 pixels: both products pass 2^31.
  EXPECT_EQ(ScaledLinePosition(2'999'999, 2000, 3'000'000), 1999);
  // 2,999,999 × 2000 and 1999 × 3,000,000 both exceed 32 bits, and 1999 × 3,000,000 / 2000 =
  // 2,998,500.
  EXPECT_EQ(LineAtHeight(1999, 2000, 3'000'000), 2'998'500);
  // 2,000,000 × 2000 / 3,000,000 = 1333.3 truncates to top 1333, and 1,500 lines scale to 1 pixel.
  EXPECT_EQ(ViewportRect(2'000'000, 1'500, 60, 2000, 3'000'000), (StripRect{0, 1333, 60, 1}));
}

TEST(LocationStrip, ColoursMarkersByKind) {
  // Kinds 0 to 3 have their own colours; any other kind, negative included, falls back to grey
  // 128.
  EXPECT_EQ(MarkerColour(0), (RgbColour{100, 200, 100}));
  EXPECT_EQ(MarkerColour(1), (RgbColour{200, 100, 100}));
  EXPECT_EQ(MarkerColour(2), (RgbColour{200, 200, 100}));
  EXPECT_EQ(MarkerColour(3), (RgbColour{80, 80, 80}));
  EXPECT_EQ(MarkerColour(4), (RgbColour{128, 128, 128}));
  EXPECT_EQ(MarkerColour(-1), (RgbColour{128, 128, 128}));
}

TEST(LocationStrip, DrawsMarkersAtLeastTwoPixelsHighAndTheViewportAsScaled) {
  EXPECT_EQ(MarkerRect({100, 100, 2, 0}, 60, 500, 1000), (StripRect{5, 50, 50, 2}));
  // 200 lines at half a pixel each give 100 pixels.
  EXPECT_EQ(MarkerRect({100, 300, 2, 0}, 60, 500, 1000), (StripRect{5, 50, 50, 100}));
  EXPECT_EQ(MarkerRect({100, 102, 2, 0}, 60, 500, 1000), (StripRect{5, 50, 50, 2}));
  // The viewport spans the full width at x 0: 50 lines give 25 pixels.
  EXPECT_EQ(ViewportRect(0, 50, 60, 500, 1000), (StripRect{0, 0, 60, 25}));
  EXPECT_EQ(ViewportRect(10, 0, 60, 500, 1000), (StripRect{0, 5, 60, 0}));  // no minimum height
}

TEST(PaneShare, SharesTheContainerOrElseTheDialogWidth) {
  // 1500 / 3 = 500.
  EXPECT_EQ(EqualPaneShare(1500, 1600, 60, 3), 500);
  // 1501 / 2 truncates to 750.
  EXPECT_EQ(EqualPaneShare(1501, 1600, 60, 2), 750);
  EXPECT_EQ(EqualPaneShare(0, 1600, 60, 2), 760);  // not laid out yet: (1600 - 60 - 20) / 2
  // A negative container width also falls back to the dialog: (1600 − 0 − 20) / 4 = 395.
  EXPECT_EQ(EqualPaneShare(-5, 1600, 0, 4), 395);
  // Zero panes give 0 rather than a division by zero.
  EXPECT_EQ(EqualPaneShare(1500, 1600, 60, 0), 0);
}

}  // namespace
}  // namespace Tarnwell
