// Zoom steps and their limits, and the fit against half the canvas width with the
// equal-height rule of Side by Side.
#include "image_diff_viewer/model/view_zoom.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

TEST(ViewZoom, StepsStopExactlyAtTheLimits) {
  double zoom = 1.0;
  zoom = ZoomBy(zoom, kZoomInFactor);
  EXPECT_DOUBLE_EQ(zoom, 1.25);
  zoom = ZoomBy(zoom, kZoomInFactor);
  EXPECT_DOUBLE_EQ(zoom, 1.5625);
  for (int i = 0; i < 20; ++i) zoom = ZoomBy(zoom, kZoomInFactor);
  EXPECT_EQ(zoom, 10.0);
  for (int i = 0; i < 40; ++i) zoom = ZoomBy(zoom, kZoomOutFactor);
  EXPECT_EQ(zoom, 0.1);
}

TEST(ViewZoom, FitUsesHalfTheWidthAndEqualisesCloseHeightsInSideBySide) {
  // 1000 × 600 canvas: half is 500.
  FitZooms fit = FitToCanvas(1000, 600, ImageExtent{250, 100}, ImageExtent{250, 150}, false, 7.0);
  EXPECT_DOUBLE_EQ(fit.zoom, 0.95 * 2.0);
  EXPECT_DOUBLE_EQ(fit.zoom2, 0.95 * 2.0);

  // Side by Side: fitted heights 190 and 285 differ by a third: both become 237.5.
  fit = FitToCanvas(1000, 600, ImageExtent{250, 100}, ImageExtent{250, 150}, true, 7.0);
  EXPECT_DOUBLE_EQ(100 * fit.zoom, 237.5);
  EXPECT_DOUBLE_EQ(150 * fit.zoom2, 237.5);

  // A 4:1 difference of the fitted heights keeps each scale.
  fit = FitToCanvas(1000, 600, ImageExtent{500, 600}, ImageExtent{500, 150}, true, 7.0);
  EXPECT_DOUBLE_EQ(fit.zoom, 0.95);
  EXPECT_DOUBLE_EQ(fit.zoom2, 0.95);

  // Without image 2 its zoom stays.
  fit = FitToCanvas(1000, 600, ImageExtent{2000, 100}, std::nullopt, true, 7.0);
  EXPECT_DOUBLE_EQ(fit.zoom, 0.95 * 0.25);
  EXPECT_EQ(fit.zoom2, 7.0);
}

}  // namespace
}  // namespace Tarnwell
