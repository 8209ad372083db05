#include "image_diff_viewer/model/alignment_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/thread_pool.h"
#include "image_diff_viewer/model/alignment_working_copy.h"
#include "image_diff_viewer/model/image_rotation.h"
#include "image_diff_viewer/model/test_pictures.h"
#include "similarity/image_fixtures.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::Moved;
using TestKit::SmoothPicture;

// Serial and parallel searches must agree to the last bit, so every search here runs both.
AlignmentEstimate SearchBothWays(const wxImage& image1, const wxImage& image2) {
  static ThreadPool pool(3, false);
  const AlignmentEstimate serial = DetectAlignment(image1, image2, nullptr);
  const AlignmentEstimate parallel = DetectAlignment(image1, image2, &pool);
  EXPECT_EQ(parallel.angle, serial.angle);
  EXPECT_EQ(parallel.offsetX, serial.offsetX);
  EXPECT_EQ(parallel.offsetY, serial.offsetY);
  EXPECT_EQ(parallel.score, serial.score);
  return serial;
}

TEST(AlignmentSearchTest, IdenticalImagesMatchWithoutTurnOrShift) {
  const wxImage picture = SmoothPicture(96, 72);
  const AlignmentEstimate estimate = SearchBothWays(picture, picture);
  EXPECT_EQ(estimate.offsetX, 0);
  EXPECT_EQ(estimate.offsetY, 0);
  EXPECT_EQ(estimate.score, 0);
  EXPECT_LT(std::fabs(estimate.angle), 0.01);
  EXPECT_NE(estimate.angle, 0) << "stage 3's angles are accumulated, so its zero is only approximately zero";
}

TEST(AlignmentSearchTest, AShiftedImageIsFoundAtItsOffset) {
  const wxImage picture = SmoothPicture(96, 72);
  const struct {
    int32_t dx, dy;
  } shifts[] = {{10, 0}, {-7, 13}, {0, -22}};
  for (const auto& shift : shifts) {
    const AlignmentEstimate estimate = SearchBothWays(picture, Moved(picture, shift.dx, shift.dy));
    EXPECT_EQ(estimate.offsetX, shift.dx) << shift.dx << "," << shift.dy;
    EXPECT_EQ(estimate.offsetY, shift.dy) << shift.dx << "," << shift.dy;
    EXPECT_EQ(estimate.score, 0) << shift.dx << "," << shift.dy;
    EXPECT_LT(std::fabs(estimate.angle), 0.01) << shift.dx << "," << shift.dy;
  }
}

TEST(AlignmentSearchTest, TooFewSamplesScoreOneBillion) {
  // 20 × 20: no stage gets enough samples. 30 × 30: only stage 3 does (225 samples at step
  // 2 against 25 and 100 in the coarser stages), so it searches around angle 0 and (0, 0).
  const struct {
    int32_t side;
    double score;
  } cases[] = {{20, kNoAlignmentScore}, {30, 0}};
  for (const auto& c : cases) {
    const wxImage picture = SmoothPicture(c.side, c.side);
    const AlignmentEstimate estimate = SearchBothWays(picture, picture);
    EXPECT_EQ(estimate.score, c.score) << c.side;
    EXPECT_EQ(estimate.offsetX, 0) << c.side;
    EXPECT_EQ(estimate.offsetY, 0) << c.side;
    EXPECT_LT(std::fabs(estimate.angle), 0.01) << c.side;
  }
  EXPECT_EQ(DetectAlignment(wxImage(), SmoothPicture(40, 40), nullptr).score, kNoAlignmentScore);
}

TEST(AlignmentSearchTest, WorkingCopiesAreAtMost1536PixelsOnTheLongerSide) {
  const struct {
    int32_t width, height;
    int32_t workingWidth, workingHeight;
    double factor;
  } cases[] = {
      {3072, 2048, 1536, 1024, 0.5},
      {1000, 800, 1000, 800, 1.0},
      {1536, 10, 1536, 10, 1.0},
      {2000, 3000, 1024, 1536, 0.512},
      {100000, 2, 1536, 1, 0.01536},  // never reduced to nothing
  };
  for (const auto& c : cases) {
    const wxImage picture(c.width, c.height, true);
    const AlignmentWorkingCopy copy = MakeAlignmentWorkingCopy(picture);
    EXPECT_EQ(copy.image.GetWidth(), c.workingWidth) << c.width << "x" << c.height;
    EXPECT_EQ(copy.image.GetHeight(), c.workingHeight) << c.width << "x" << c.height;
    EXPECT_DOUBLE_EQ(copy.factor, c.factor) << c.width << "x" << c.height;
  }
  const wxImage small = SmoothPicture(50, 40);
  const AlignmentWorkingCopy copy = MakeAlignmentWorkingCopy(small);
  EXPECT_EQ(std::memcmp(copy.image.GetData(), small.GetData(), 50 * 40 * 3), 0) << "full size: an exact copy";
}

// Image 2 is searched at half size: a crop of its working copy is found there at (20, 10),
// which is (40, 20) in image 2's own pixels.
TEST(AlignmentSearchTest, OffsetsInAReducedImage2AreScaledBack) {
  const wxImage image2 = SmoothPicture(3072, 600);
  const wxImage reduced = MakeAlignmentWorkingCopy(image2).image;
  ASSERT_EQ(reduced.GetWidth(), 1536);
  const wxImage image1 = reduced.GetSubImage(wxRect(20, 10, 240, 160));
  const AlignmentEstimate estimate = DetectAlignment(image1, image2);
  EXPECT_EQ(estimate.offsetX, 40);
  EXPECT_EQ(estimate.offsetY, 20);
  EXPECT_EQ(estimate.score, 0);
  EXPECT_LT(std::fabs(estimate.angle), 0.01);
}

// Pictures turned and moved by ImageMagick, the way a user's scans or photos differ.
class ImageMagickPairsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TestKit::ScopedTempDir;
    ASSERT_TRUE(TestKit::SavePicture(SmoothPicture(kWidth, kHeight), Path("base.png")));
  }
  static void TearDownTestSuite() { delete dir_; }

  static std::string Path(const std::string& name) { return *dir_ / name; }

  // The base picture changed by ImageMagick with the given options.
  static wxImage Changed(const std::string& options) {
    TestKit::Convert(TestKit::ShellQuote(Path("base.png")) + " " + options + " " +
                     TestKit::ShellQuote(Path("changed.png")));
    return TestKit::LoadPicture(Path("changed.png"));
  }

  static wxImage Base() { return TestKit::LoadPicture(Path("base.png")); }

  static constexpr int32_t kWidth = 240;
  static constexpr int32_t kHeight = 180;

 private:
  static TestKit::ScopedTempDir* dir_;
};

TestKit::ScopedTempDir* ImageMagickPairsTest::dir_ = nullptr;

TEST_F(ImageMagickPairsTest, RolledAndExtendedPicturesAreFoundAtTheirShift) {
  const struct {
    std::string options;
    int32_t offsetX, offsetY;
  } cases[] = {
      {"-roll +10+0", 10, 0},
      {"-roll -6+9", -6, 9},
      {"-background black -gravity southeast -extent 252x187", 12, 7},
  };
  for (const auto& c : cases) {
    const AlignmentEstimate estimate = DetectAlignment(Base(), Changed(c.options));
    EXPECT_EQ(estimate.offsetX, c.offsetX) << c.options;
    EXPECT_EQ(estimate.offsetY, c.offsetY) << c.options;
    EXPECT_EQ(estimate.score, 0) << c.options;
    EXPECT_LT(std::fabs(estimate.angle), 0.01) << c.options;
  }
}

// Turning ImageMagick's clockwise turn back takes the opposite angle; the base picture then
// sits in the middle of the twice-enlarged bounding box. The coarse stages score on grids of
// 12 and 4 pixels, where the black rim of a turned picture weighs much, so the angle they
// hand on (and the final one) may be a few tenths of a degree off.
TEST_F(ImageMagickPairsTest, ATurnedPictureIsTurnedBack) {
  for (double degrees : {5.0, -3.0}) {
    const wxImage turned = Changed("-background black -rotate " + std::to_string(degrees));
    const AlignmentEstimate estimate = SearchBothWays(Base(), turned);
    EXPECT_NEAR(estimate.angle, -degrees, 0.5) << degrees;
    const RotatedSize back = RotatedSizeOf(turned.GetWidth(), turned.GetHeight(), estimate.angle);
    EXPECT_NEAR(estimate.offsetX, (back.width - kWidth) / 2.0, 1.5) << degrees;
    EXPECT_NEAR(estimate.offsetY, (back.height - kHeight) / 2.0, 1.5) << degrees;
    EXPECT_LT(estimate.score, 50) << degrees;
  }
}

}  // namespace
}  // namespace Tarnwell
