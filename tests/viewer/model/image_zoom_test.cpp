/*
 * Checks the image view's zoom arithmetic and the blended overlay of two pictures.
 */
#include "viewer/model/image_zoom.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

TEST(ViewerImageZoom, FitsScalesAndLabels) {
  // The fit is the smaller of the two ratios. 1000 / 4000 is 25 % and 600 / 3000 is 20 %, giving
  // 20, and results stay within 10 to 400.
  EXPECT_EQ(FitZoomPercent({1000, 600}, {4000, 3000}), 20);
  EXPECT_EQ(FitZoomPercent({1000, 600}, {10, 10}), 400);  // 6000 % limited
  EXPECT_EQ(FitZoomPercent({1000, 600}, {100000, 100000}), 10);
  EXPECT_EQ(FitZoomPercent({1000, 600}, {0, 10}), std::nullopt);
  EXPECT_EQ(FitZoomPercent({1000, 600}, {10, 0}), std::nullopt);

  EXPECT_EQ(ScaledImageSize({15, 15}, 10), (PixelSize{1, 1}));
  EXPECT_EQ(ScaledImageSize({5, 3}, 10), (PixelSize{1, 1}));  // never below one pixel
  EXPECT_EQ(ScaledImageSize({4000, 3000}, 20), (PixelSize{800, 600}));
  // Sizes are truncated: 333 * 1.5 = 499.5 gives 499, and 7 * 1.5 = 10.5 gives 10.
  EXPECT_EQ(ScaledImageSize({333, 7}, 150), (PixelSize{499, 10}));
  EXPECT_EQ(ZoomLabel(20), "20%");
}

RgbaPicture Solid(PixelSize size, uint8_t r, uint8_t g, uint8_t b) {
  RgbaPicture picture{size, {}, {}};
  for (int i = 0; i < size.width * size.height; ++i) picture.rgb.insert(picture.rgb.end(), {r, g, b});
  return picture;
}

TEST(ViewerImageZoom, OverlayBlendsBySecondSourcesShareAndIsOpaque) {
  RgbaPicture first = Solid({2, 2}, 200, 0, 100);
  first.alpha = {10, 20, 30, 40};  // the result is opaque whatever the sources' alpha
  const RgbaPicture second = Solid({2, 2}, 0, 100, 51);

  const RgbaPicture none = BlendPictures(first, second, 0);
  EXPECT_EQ(none.rgb, first.rgb);
  EXPECT_EQ(none.alpha, std::vector<uint8_t>(4, 255));
  EXPECT_EQ(BlendPictures(first, second, 100).rgb, second.rgb);
  // At 50 % each channel is the truncated mean: red gives (200 + 0) / 2 = 100, and blue gives (100
  // + 51) / 2 = 75.
  EXPECT_EQ(BlendPictures(first, second, 50).rgb, Solid({2, 2}, 100, 50, 75).rgb);  // 75.5 truncated

  // Different sizes: the larger canvas, each picture at the top left, the rest transparent black.
  const RgbaPicture wide = BlendPictures(Solid({1, 1}, 100, 100, 100), Solid({2, 1}, 50, 50, 50), 50);
  EXPECT_EQ(wide.size, (PixelSize{2, 1}));
  // The second pixel exists only in the second picture, so it mixes transparent black 0 with 50 to
  // give 25.
  EXPECT_EQ(wide.rgb, (std::vector<uint8_t>{75, 75, 75, 25, 25, 25}));
  EXPECT_EQ(wide.alpha, (std::vector<uint8_t>{255, 255}));
}

}  // namespace
}  // namespace Tarnwell
