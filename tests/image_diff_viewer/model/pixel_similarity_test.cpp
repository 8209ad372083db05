// The similarity count against ImageMagick's "compare -metric AE" of both images cropped to
// their common top-left rectangle, and the texts.
#include "image_diff_viewer/model/pixel_similarity.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/similarity/grey_image.h"
#include "image_diff_viewer/model/test_pictures.h"
#include "similarity/image_fixtures.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ShellQuote;

// The number of differing pixels ImageMagick counts between a and b cropped to w × h.
long long ImageMagickDifferentPixels(const std::string& a, const std::string& b, int w, int h,
                                     const TestKit::ScopedTempDir& dir) {
  // The geometry "WxH+0+0" keeps the top-left w × h rectangle, so square (100×100) against tall
  // (50×200) gives "50x100+0+0". +repage drops the kept page offset, so compare sees two plain
  // images of the same size.
  const std::string crop = std::to_string(w) + "x" + std::to_string(h) + "+0+0";
  TestKit::Convert(ShellQuote(a) + " -crop " + crop + " +repage " + ShellQuote(dir / "a.png"));
  TestKit::Convert(ShellQuote(b) + " -crop " + crop + " +repage " + ShellQuote(dir / "b.png"));
  // compare prints the count on stderr and exits 1 when the images differ.
  const TestKit::CommandOutput out = TestKit::RunShell("/usr/bin/compare -metric AE " + ShellQuote(dir / "a.png") + " " +
                                                       ShellQuote(dir / "b.png") + " null: 2>&1");
  // Exit code 0 means identical and 1 means different; anything higher is an error, and the output
  // is then printed with the failure.
  EXPECT_LE(out.exitCode, 1) << out.out;
  // Because stderr is joined to stdout, the pixel count is the start of out, and stoll reads that
  // leading number.
  return std::stoll(out.out);
}

TEST(PixelSimilarity, CountMatchesImageMagickOverTheCommonRectangle) {
  // Registers the handlers once up front, so every picture written by Convert below can be
  // decoded.
  RegisterImageHandlers();
  TestKit::ScopedTempDir dir;
  struct Case {
    std::string first, second;
  };
  // Three inputs: a gradient square; a tall gradient with a white block over columns 10..29 and
  // rows 10..39; and the square with two black points, which differs from it in at most two
  // pixels.
  TestKit::Convert("-size 100x100 gradient:red-blue " + ShellQuote(dir / "square.png"));
  TestKit::Convert("-size 50x200 gradient:red-blue -fill white -draw 'rectangle 10,10 29,39' " +
                   ShellQuote(dir / "tall.png"));
  TestKit::Convert(ShellQuote(dir / "square.png") + " -fill black -draw 'point 99,99' -draw 'point 3,4' " +
                   ShellQuote(dir / "dotted.png"));
  // Square and tall are run in both orders, so swapping the arguments must give the same common
  // rectangle and count.
  const Case cases[] = {{"square.png", "tall.png"}, {"tall.png", "square.png"}, {"square.png", "dotted.png"}};
  for (const Case& c : cases) {
    const wxImage a = TestKit::LoadPicture(dir / c.first);
    const wxImage b = TestKit::LoadPicture(dir / c.second);
    const PixelSimilarity result = ComputeSimilarity(a, b);
    // The common rectangle is the smaller width by the smaller height: 100×100 against 50×200
    // gives 50 × 100.
    const int w = std::min(a.GetWidth(), b.GetWidth()), h = std::min(a.GetHeight(), b.GetHeight());
    // w is widened to int64_t before the multiply, matching the 64-bit totalPixels.
    EXPECT_EQ(result.totalPixels, static_cast<int64_t>(w) * h) << c.first << " " << c.second;
    EXPECT_EQ(result.diffPixels, ImageMagickDifferentPixels(dir / c.first, dir / c.second, w, h, dir))
        << c.first << " " << c.second;
  }
  // A fixed 5000 (50 × 100) checks the rule against a known number, not only against the min
  // computed above.
  EXPECT_EQ(ComputeSimilarity(TestKit::LoadPicture(dir / "square.png"), TestKit::LoadPicture(dir / "tall.png"))
                .totalPixels,
            5000);
}

TEST(PixelSimilarity, IdenticalImagesAndTheTextFormat) {
  const wxImage picture = TestKit::SmoothPicture(40, 30);
  // Copy gives the second argument its own pixel buffer, so the zero count comes from comparing
  // pixels, not from shared data.
  const PixelSimilarity same = ComputeSimilarity(picture, picture.Copy());
  EXPECT_EQ(same.diffPixels, 0);
  EXPECT_EQ(SimilarityText(same), "Similarity: 100.00% (0 different pixels)");

  wxImage changed = picture.Copy();
  // 255 − r never equals r for an integer r, so exactly one pixel differs: 1 of 40 × 30 = 1200
  // leaves 1199/1200 = 99.9166…%, printed as 99.92.
  changed.SetRGB(0, 0, 255 - changed.GetRed(0, 0), 0, 0);
  // Only changed gets an alpha channel; the expected count of 1 shows alpha plays no part in the
  // comparison.
  changed.SetAlpha();  // alpha is ignored
  EXPECT_EQ(SimilarityText(ComputeSimilarity(picture, changed)), "Similarity: 99.92% (1 different pixels)");

  // Counts beyond the 32-bit range must print in full, so the text must not narrow them to int.
  PixelSimilarity huge;
  huge.diffPixels = 5'000'000'000;
  huge.totalPixels = 10'000'000'000;
  huge.similarity = 50.0;
  EXPECT_EQ(SimilarityText(huge), "Similarity: 50.00% (5000000000 different pixels)");
}

}  // namespace
}  // namespace Tarnwell
