// The difference map's size and colours.
#include "image_diff_viewer/model/difference_map.h"

#include <gtest/gtest.h>

#include "image_diff_viewer/model/test_pictures.h"

namespace Tarnwell {
namespace {

// The map's size and colours follow from a first image filled with (200, 100, 50) and a second
// that matches it except at one pixel.
TEST(DifferenceMap, CoversTheCommonRectangleAndBlendsByOpacity) {
  wxImage first(100, 100, true);
  wxImage second(50, 200, true);
  first.SetRGB(wxRect(0, 0, 100, 100), 200, 100, 50);
  second.SetRGB(wxRect(0, 0, 50, 200), 200, 100, 50);
  second.SetRGB(3, 4, 0, 100, 250);  // d = max(200, 0, 200) = 200

  // The map covers the common rectangle: min(100, 50) wide by min(100, 200) tall, so 50 x 100.
  const wxImage map = BuildDifferenceMap(first, second, 0.5);
  ASSERT_EQ(map.GetWidth(), 50);
  ASSERT_EQ(map.GetHeight(), 100);
  // Equal pixel: d = 0.
  EXPECT_EQ(map.GetRed(0, 0), 100);
  EXPECT_EQ(map.GetGreen(0, 0), 50);
  // The expectations fit (1 − opacity) of the first pixel plus opacity of (d, 0, 255 − d). Blue
  // here is 0.5·50 + 0.5·255 = 152.
  EXPECT_EQ(map.GetBlue(0, 0), static_cast<int>(0.5 * 50 + 0.5 * 255));
  // Differing pixel.
  EXPECT_EQ(map.GetRed(3, 4), 200);
  EXPECT_EQ(map.GetGreen(3, 4), 50);
  // With d = 200, the colour is (200, 0, 55), so red is 0.5·200 + 0.5·200 = 200.
  EXPECT_EQ(map.GetBlue(3, 4), static_cast<int>(0.5 * 50 + 0.5 * 55));

  const wxImage picture = TestKit::SmoothPicture(30, 20);
  // At opacity 0 the map must equal the first picture exactly, even though the second is moved.
  const wxImage plain = BuildDifferenceMap(picture, TestKit::Moved(picture, 3, 0), 0.0);
  EXPECT_EQ(TestKit::MeanAbsoluteDifference(plain, 0, 0, picture, 0, 0, 30, 20), 0.0);
}

}  // namespace
}  // namespace Tarnwell
