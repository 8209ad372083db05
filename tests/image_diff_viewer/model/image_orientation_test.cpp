// Orientation correction: the value read from the EXIF entries, each transformation on a
// small picture whose corners are told apart, and a JPEG tagged by exiftool loaded upright.
#include "image_diff_viewer/model/image_orientation.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "image_diff_viewer/model/image_pair_loading.h"
#include "engine/similarity/grey_image.h"
#include "similarity/image_fixtures.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ShellQuote;

// The first entry named exactly "Orientation" is parsed like strtol: leading blanks and a sign are
// accepted and trailing text is ignored. A missing entry, a non-numeric value or an overflowing
// one gives 1, while −2 passes through unchanged.
TEST(ExifOrientation, ValueIsReadAsStrtolReadsIt) {
  struct Case {
    std::vector<ExifEntry> entries;
    int expected;
  };
  const Case cases[] = {
      {{}, 1},
      {{{"Make", "6"}}, 1},
      {{{"Orientation", "6"}}, 6},
      {{{"Orientation", "  +8"}}, 8},
      {{{"Orientation", "3 (rotated)"}}, 3},
      {{{"Orientation", "-2"}}, -2},
      {{{"Orientation", "none"}}, 1},
      {{{"Orientation", "99999999999"}}, 1},
      {{{"orientation", "6"}}, 1},
      {{{"Orientation", "5"}, {"Orientation", "6"}}, 5},
  };
  for (const Case& c : cases) EXPECT_EQ(ExifOrientationOf(c.entries), c.expected) << testing::PrintToString(c.entries.size());
}

// A 3 × 2 picture whose pixel (x, y) has red 10·x + 100·y + 1.
wxImage Corners() {
  // The rows are 1 11 21 and 101 111 121. Every value is distinct, so each pixel's new place can
  // be traced.
  wxImage picture(3, 2, true);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) picture.SetRGB(x, y, static_cast<unsigned char>(10 * x + 100 * y + 1), 0, 0);
  return picture;
}

TEST(ExifOrientation, EachValueTurnsThePictureUpright) {
  struct Case {
    int orientation;
    int width, height;
    std::vector<int> reds;  // row by row
  };
  // Source rows: 1 11 21 / 101 111 121.
  const Case cases[] = {
      {1, 3, 2, {1, 11, 21, 101, 111, 121}},
      {2, 3, 2, {21, 11, 1, 121, 111, 101}},
      {3, 3, 2, {121, 111, 101, 21, 11, 1}},
      {4, 3, 2, {101, 111, 121, 1, 11, 21}},
      {5, 2, 3, {1, 101, 11, 111, 21, 121}},
      {6, 2, 3, {101, 1, 111, 11, 121, 21}},
      {7, 2, 3, {121, 21, 111, 11, 101, 1}},
      {8, 2, 3, {21, 121, 11, 111, 1, 101}},
      {9, 3, 2, {1, 11, 21, 101, 111, 121}},
  };
  // Orientations 5 to 8 swap width and height, and 9, outside 1 to 8, leaves the picture as it is.
  // For example, 6 turns it clockwise, so the new top row holds the old left column read bottom
  // up: 101, then 1.
  for (const Case& c : cases) {
    const wxImage turned = OrientImage(Corners(), c.orientation);
    ASSERT_EQ(turned.GetWidth(), c.width) << c.orientation;
    ASSERT_EQ(turned.GetHeight(), c.height) << c.orientation;
    std::vector<int> reds;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) reds.push_back(turned.GetRed(x, y));
    EXPECT_EQ(reds, c.reds) << c.orientation;
  }
}

TEST(ExifOrientation, TaggedJpegLoadsTurnedClockwise) {
  // The handlers must be registered before the JPEG and PNG files can be decoded.
  RegisterImageHandlers();
  TestKit::ScopedTempDir dir;
  const std::string photo = dir / "turned.jpg";
  const std::string plain = dir / "plain.png";
  TestKit::Convert("-size 40x20 xc:white -fill red -draw 'rectangle 0,0 9,9' -quality 95 " + ShellQuote(photo));
  TestKit::Convert("-size 30x30 xc:blue " + ShellQuote(plain));
  // -n makes exiftool write the number 6 itself rather than a description.
  ASSERT_EQ(TestKit::RunShell("/usr/bin/exiftool -q -overwrite_original -n -Orientation=6 " + ShellQuote(photo)).exitCode,
            0);

  // Loading applies the orientation, so the stored 40 x 20 picture comes back 20 wide and 40 tall.
  const std::optional<LoadedImagePair> pair = LoadImagePair(photo, plain);
  ASSERT_TRUE(pair);
  EXPECT_EQ(pair->image1.GetWidth(), 20);
  EXPECT_EQ(pair->image1.GetHeight(), 40);
  // The red square of the stored top-left corner is now at the top right.
  EXPECT_GT(pair->image1.GetRed(17, 2), 200);
  // Low green tells the red square apart from white, which would also pass the red check.
  EXPECT_LT(pair->image1.GetGreen(17, 2), 60);
  // Pixel (2, 2) comes from the stored bottom-left corner, which is white.
  EXPECT_GT(pair->image1.GetGreen(2, 2), 200);
  // The EXIF entries come back alongside the turned image, while the PNG has none.
  EXPECT_NE(std::find(pair->exif1.begin(), pair->exif1.end(), ExifEntry{"Orientation", "6"}), pair->exif1.end());
  EXPECT_TRUE(pair->exif2.empty());
  EXPECT_EQ(pair->image2.GetWidth(), 30);
}

}  // namespace
}  // namespace Tarnwell
