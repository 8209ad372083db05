/*
 * Tests RotateImage on several properties. The result's size is the turned picture's bounding box.
 * Angles under a hundredth of a degree give an exact copy without alpha. Corners the picture no
 * longer covers become transparent black, and the source stays unchanged. The middle of a turn
 * agrees with ImageMagick's -rotate within a small mean difference.
 */
#include "image_diff_viewer/model/image_rotation.h"

#include <gtest/gtest.h>

#include <cstring>

#include "image_diff_viewer/model/test_pictures.h"
#include "similarity/image_fixtures.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::SmoothPicture;

// Compares sizes and the RGB bytes, three per pixel; alpha is not compared.
bool SameBytes(const wxImage& a, const wxImage& b) {
  return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight() &&
         std::memcmp(a.GetData(), b.GetData(), static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3) == 0;
}

TEST(ImageRotationTest, TheResultHoldsTheTurnedBoundingBox) {
  const struct {
    int32_t width, height;
    double angle;
    int32_t rotatedWidth, rotatedHeight;
  } cases[] = {
      {100, 50, 90, 50, 100},   {100, 100, 45, 141, 141}, {100, 50, -90, 50, 100},
      {100, 50, 180, 100, 50},  {40, 30, 0.25, 40, 30},   {1, 1, 45, 1, 1},
  };
  // For example, 100 x 100 by 45° gives 100·(cos 45° + sin 45°) ≈ 141.4, expected as 141. A
  // quarter degree on 40 x 30 gives about 40.13 x 30.17, expected as 40 x 30.
  for (const auto& c : cases) {
    wxImage rotated = RotateImage(SmoothPicture(c.width, c.height), c.angle);
    EXPECT_EQ(rotated.GetWidth(), c.rotatedWidth) << c.width << "x" << c.height << " by " << c.angle;
    EXPECT_EQ(rotated.GetHeight(), c.rotatedHeight) << c.width << "x" << c.height << " by " << c.angle;
    // Every case adds an alpha channel, including those whose box keeps the source's size.
    EXPECT_TRUE(rotated.HasAlpha());
  }
}

TEST(ImageRotationTest, BelowOneHundredthOfADegreeTheImageIsCopiedExactly) {
  wxImage source = SmoothPicture(40, 30);
  // 0.0099 is still under the 0.01 limit, so each of these angles must return an exact copy.
  for (double angle : {0.0, 0.005, -0.005, 0.0099}) {
    wxImage copy = RotateImage(source, angle);
    EXPECT_TRUE(SameBytes(copy, source)) << angle;
    EXPECT_FALSE(copy.HasAlpha()) << angle;
    // The copy has its own buffer, so changing one image leaves the other as it was.
    EXPECT_NE(copy.GetData(), source.GetData()) << "a copy, not the source's pixels";
  }
  wxImage withAlpha = source.Copy();
  withAlpha.InitAlpha();
  withAlpha.SetAlpha(3, 4, 17);
  EXPECT_EQ(RotateImage(withAlpha, 0.005).GetAlpha(3, 4), 17);  // an exact copy keeps its alpha
  // An invalid source gives an invalid result.
  EXPECT_FALSE(RotateImage(wxImage(), 10).IsOk());
}

TEST(ImageRotationTest, CornersOutsideThePictureAreTransparentBlack) {
  wxImage source(40, 30, false);
  // All-white RGB with no alpha, so any transparency in the result comes from the rotation.
  std::memset(source.GetData(), 255, 40 * 30 * 3);
  const wxImage before = source.Copy();
  wxImage rotated = RotateImage(source, 0.25);
  ASSERT_TRUE(rotated.HasAlpha());
  // Even a quarter degree leaves every corner pixel uncovered: alpha 0 and all channels 0.
  for (auto [x, y] : {std::pair{0, 0}, {39, 0}, {0, 29}, {39, 29}}) {
    EXPECT_EQ(rotated.GetAlpha(x, y), 0) << x << "," << y;
    EXPECT_EQ(rotated.GetRed(x, y) | rotated.GetGreen(x, y) | rotated.GetBlue(x, y), 0) << x << "," << y;
  }
  // The centre stays fully opaque and close to white.
  EXPECT_EQ(rotated.GetAlpha(20, 15), 255);
  EXPECT_GE(rotated.GetRed(20, 15), 254);  // bilinear sums of 255 may truncate to 254
  EXPECT_TRUE(SameBytes(source, before)) << "the source is not changed";
}

// ImageMagick's -rotate also turns clockwise about the centre into the bounding box (with
// a border of its own a few pixels wide): centre on centre, the middles of both agree, up
// to the pixel by which the two conventions for an image's centre differ.
TEST(ImageRotationTest, TurnsLikeImageMagick) {
  TestKit::ScopedTempDir dir;
  const std::string base = dir / "base.png";
  ASSERT_TRUE(TestKit::SavePicture(SmoothPicture(120, 80), base));
  for (double angle : {30.0, -12.0, 90.0}) {
    const std::string turned = dir / "turned.png";
    // -background black fills ImageMagick's uncovered area, comparable to the transparent black
    // here.
    TestKit::Convert(TestKit::ShellQuote(base) + " -background black -rotate " + std::to_string(angle) + " " +
                     TestKit::ShellQuote(turned));
    const wxImage expected = TestKit::LoadPicture(turned);
    const wxImage ours = RotateImage(TestKit::LoadPicture(base), angle);
    ASSERT_TRUE(expected.IsOk());
    // ImageMagick's box may be up to six pixels larger per axis, never smaller.
    const int32_t borderX = expected.GetWidth() - ours.GetWidth();
    const int32_t borderY = expected.GetHeight() - ours.GetHeight();
    EXPECT_TRUE(borderX >= 0 && borderX <= 6 && borderY >= 0 && borderY <= 6) << angle << ": " << borderX << "," << borderY;
    // Compares the middle thirds, shifting ImageMagick's window by half its extra border so the
    // centres line up. The mean difference must stay below 4.
    const int32_t width = ours.GetWidth() / 3, height = ours.GetHeight() / 3;
    EXPECT_LT(TestKit::MeanAbsoluteDifference(ours, width, height, expected, width + borderX / 2, height + borderY / 2,
                                              width, height),
              4.0)
        << angle;
  }
}

}  // namespace
}  // namespace Tarnwell
