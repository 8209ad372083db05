// The pixel difference window's arithmetic and texts, without a display.
#include "compare/model/pixel_diff.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "support/test_support.h"

namespace Tarnwell {
namespace {

TEST(PixelDiffTest, ScalesEachChannelsDifferenceByFourUpToFullIntensity) {
  struct Case {
    std::uint8_t left, right, out;
  };
  // Each case expects min(255, 4 * |left - right|): 20 vs 10 gives 40 in either order, 0 vs 63
  // gives 252, and 64 vs 0 would be 256, so it becomes 255.
  const std::vector<Case> cases{{7, 7, 0}, {20, 10, 40}, {10, 20, 40}, {0, 63, 252}, {64, 0, 255}, {0, 255, 255}};
  for (const Case& c : cases) {
    // The output starts at 1, so an expected 0 shows that the byte was really written.
    std::uint8_t out = 1;
    DiffRgbBytes(&c.left, &c.right, 1, &out);
    EXPECT_EQ(out, c.out) << int(c.left) << " vs " << int(c.right);
  }
}

TEST(PixelDiffTest, CountsPixelsWithAnyChannelLit) {
  // Five three-byte pixels: pixels 1 (0,0,4), 2 (255,0,0) and 4 (0,1,0) have a non-zero channel,
  // and pixels 0 and 3 are all zero, so 3 are lit.
  const std::vector<std::uint8_t> rgb{0, 0, 0, 0, 0, 4, 255, 0, 0, 0, 0, 0, 0, 1, 0};
  EXPECT_EQ(CountLitPixels(rgb.data(), 5), 3u);
  // With a count of 1 only the first pixel, which is dark, is read.
  EXPECT_EQ(CountLitPixels(rgb.data(), 1), 0u);
}

TEST(PixelDiffTest, DescribesSizeFileSizeFormatAndPath) {
  TestKit::ScopedTempDir dir;
  struct Case {
    const char* name;
    std::uintmax_t size;
    const char* expected;  // after "12x34"
  };
  // Sizes below 1048576 bytes show whole kilobytes rounded down (500 gives 0 KB, 1048575 gives
  // 1023 KB); from 1048576 they show megabytes with one decimal (3670016 gives 3.5 MB); the
  // extension is uppercased, and no extension or a trailing dot leaves the format out.
  const std::vector<Case> cases{
      {"small.png", 500, "  |  0 KB  |  PNG"},
      {"under.Jpeg", 1048575, "  |  1023 KB  |  JPEG"},
      {"exact.bmp", 1048576, "  |  1.0 MB  |  BMP"},
      {"big.tif", 3 * 1048576 + 524288, "  |  3.5 MB  |  TIF"},
      {"no-extension", 2048, "  |  2 KB"},
      {"trailing-dot.", 10, "  |  0 KB"},
  };
  for (const Case& c : cases) {
    const std::string path = dir / c.name;
    TestKit::WriteFile(path, "");
    // resize_file gives the file its exact size without writing any content.
    std::filesystem::resize_file(path, c.size);
    EXPECT_EQ(DescribeImageLine(12, 34, path), std::string("12x34") + c.expected + "   -   " + path);
  }
  // For a missing file the size part is left out, but the format from the name remains.
  EXPECT_EQ(DescribeImageLine(1, 2, dir / "gone.gif"), "1x2  |  GIF   -   " + (dir / "gone.gif"));
  // The dot in the folder name is not taken as an extension.
  EXPECT_EQ(DescribeImageLine(1, 2, dir.Path() + "/folder.d/file"), "1x2   -   " + dir.Path() + "/folder.d/file");
}

TEST(PixelDiffTest, StatisticsLines) {
  EXPECT_EQ(DifferenceStatsLine(10, 20, 10, 20, 0, 200), "Images: 10x20 vs 10x20  |  0 pixels different (0.0%)");
  // The percentage is the different count over the total with one decimal: 1250 of 2500 gives
  // 50.0%.
  EXPECT_EQ(DifferenceStatsLine(100, 50, 50, 100, 1250, 2500), "Images: 100x50 vs 50x100  |  1250 pixels different (50.0%)");
  // Counts past 32 bits print whole.
  EXPECT_EQ(DifferenceStatsLine(80000, 80000, 80000, 80000, 6400000000ull, 6400000000ull),
            "Images: 80000x80000 vs 80000x80000  |  6400000000 pixels different (100.0%)");
  EXPECT_EQ(DifferentSizesStatsLine(3, 4, 5, 6), "Images: 3x4 vs 5x6  |  Different sizes  -  aligned to smaller");
}

}  // namespace
}  // namespace Tarnwell
