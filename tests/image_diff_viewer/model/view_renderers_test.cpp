// What the renderers draw where: the placements of each mode, the visible-part resampling
// of a large zoom, and the automatic alignment's result laid over image 1 in Overlay.
#include "image_diff_viewer/model/view_renderers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/similarity/grey_image.h"
#include "image_diff_viewer/model/alignment_draw_offset.h"
#include "image_diff_viewer/model/alignment_search.h"
#include "image_diff_viewer/model/test_pictures.h"
#include "similarity/image_fixtures.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::SmoothPicture;

constexpr ImageExtent kCanvas{400, 300};

wxImage Plain(int width, int height, unsigned char red) {
  wxImage picture(width, height, false);
  picture.SetRGB(wxRect(0, 0, width, height), red, 40, 40);
  return picture;
}

// The items of picture drawn onto a black canvas, each blended by its alpha.
wxImage Compose(const std::vector<DrawItem>& items, ImageExtent canvas = kCanvas) {
  wxImage out(canvas.width, canvas.height, true);
  for (const DrawItem& item : items)
    for (int y = 0; y < item.image.GetHeight(); ++y)
      for (int x = 0; x < item.image.GetWidth(); ++x) {
        const int cx = item.x + x, cy = item.y + y;
        if (cx < 0 || cy < 0 || cx >= canvas.width || cy >= canvas.height) continue;
        const double a = item.image.HasAlpha() ? item.image.GetAlpha(x, y) / 255.0 : 1.0;
        auto mix = [a](int top, int below) { return static_cast<unsigned char>(a * top + (1 - a) * below); };
        out.SetRGB(cx, cy, mix(item.image.GetRed(x, y), out.GetRed(cx, cy)),
                   mix(item.image.GetGreen(x, y), out.GetGreen(cx, cy)),
                   mix(item.image.GetBlue(x, y), out.GetBlue(cx, cy)));
      }
  return out;
}

wxImage Opaque(DrawItem item) {
  item.image = item.image.Copy();
  if (item.image.HasAlpha()) item.image.ClearAlpha();
  return Compose({item});
}

TEST(ViewRenderers, PlacementsOfEachMode) {
  ViewImageCache cache;
  const ViewImages images{Plain(100, 60, 200), Plain(40, 80, 100)};
  ImageViewState state;
  state.zoom = 1.0;
  state.zoom2 = 0.5;
  state.panX = 3;
  state.panY = -2;
  state.offsetX = 10;  // image pixels: 5 canvas pixels at zoom2 0.5, 10 at zoom 1
  state.offsetY = 4;

  CanvasPicture side = RenderSideBySide(images, state, kCanvas, cache);
  ASSERT_EQ(side.items.size(), 2u);
  EXPECT_EQ(side.dividerX, 200);
  EXPECT_EQ(wxPoint(side.items[0].x, side.items[0].y), wxPoint((200 - 100) / 2 + 3, (300 - 60) / 2 - 2));
  EXPECT_EQ(side.items[1].image.GetSize(), wxSize(20, 40));
  EXPECT_EQ(wxPoint(side.items[1].x, side.items[1].y), wxPoint(200 + (200 - 20) / 2 + 5 + 3, (300 - 40) / 2 + 2 - 2));

  state.opacity = 0.3;
  CanvasPicture overlay = RenderOverlay(images, state, kCanvas, cache);
  ASSERT_EQ(overlay.items.size(), 2u);
  EXPECT_FALSE(overlay.dividerX);
  EXPECT_EQ(wxPoint(overlay.items[0].x, overlay.items[0].y), wxPoint(150 + 3, 120 - 2));
  EXPECT_EQ(wxPoint(overlay.items[1].x, overlay.items[1].y), wxPoint(180 + 10 + 3, 110 + 4 - 2));
  EXPECT_EQ(overlay.items[1].image.GetAlpha(0, 0), static_cast<int>(0.3 * 255));
  EXPECT_FALSE(images.image2.HasAlpha());

  // Rotated: the bounding box grows and is centred; every alpha is the opacity's, the
  // empty corners included.
  state.rotationDeg = 30;
  overlay = RenderOverlay(images, state, kCanvas, cache);
  const wxImage& turned = overlay.items[1].image;
  EXPECT_GT(turned.GetWidth(), 40);
  EXPECT_EQ(overlay.items[1].x, (400 - turned.GetWidth()) / 2 + 10 + 3);
  EXPECT_EQ(turned.GetAlpha(0, 0), static_cast<int>(0.3 * 255));
  EXPECT_EQ(turned.GetRed(0, 0), 0);

  // The difference map ignores rotation and offset; the Flicker image is the one named.
  state.zoom = 2.0;
  CanvasPicture map = RenderDifferenceMap(images, state, kCanvas, cache);
  ASSERT_EQ(map.items.size(), 1u);
  EXPECT_EQ(map.items[0].image.GetSize(), wxSize(80, 120));
  EXPECT_EQ(wxPoint(map.items[0].x, map.items[0].y), wxPoint(160 + 3, 90 - 2));
  state.mode = kFlicker;
  state.flickerShowFirst = false;
  EXPECT_EQ(RenderCanvas(images, state, kCanvas, cache).items.at(0).image.GetSize(), wxSize(80, 160));
  EXPECT_EQ(RenderComposite(images, state, kCanvas, cache).items.size(), 2u);  // the Overlay
  EXPECT_TRUE(RenderCanvas(ViewImages{images.image1, wxImage()}, state, kCanvas, cache).items.empty());

  // Too small to show a pixel: nothing is drawn.
  state.mode = kOverlay;
  state.zoom = 0.001;
  EXPECT_TRUE(RenderCanvas(images, state, kCanvas, cache).items.empty());
}

TEST(ViewRenderers, ALargeZoomResamplesOnlyTheVisiblePart) {
  ViewImageCache cache;
  const wxImage picture = SmoothPicture(2000, 1500);
  ImageViewState state;
  state.zoom = 10.0;  // 20000 × 15000 in full
  state.panX = 37;
  const CanvasPicture shown = RenderSingle(picture, state, kCanvas, cache);
  ASSERT_EQ(shown.items.size(), 1u);
  const DrawItem& item = shown.items[0];
  EXPECT_LE(item.image.GetWidth(), kCanvas.width + 20);
  EXPECT_LE(item.image.GetHeight(), kCanvas.height + 20);
  EXPECT_LE(item.x, 0);
  EXPECT_GE(item.x + item.image.GetWidth(), kCanvas.width);
  // The canvas centre shows the picture's centre, moved by the pan.
  const int sourceX = 1000 - 37 / 10, sourceY = 750;
  const int cx = 200 - item.x, cy = 150 - item.y;
  EXPECT_NEAR(item.image.GetRed(cx, cy), picture.GetRed(sourceX, sourceY), 6);
  EXPECT_NEAR(item.image.GetBlue(cx, cy), picture.GetBlue(sourceX, sourceY), 6);

  // So is a rotated image 2 in Overlay and Side by Side.
  state.rotationDeg = 3;
  state.zoom2 = 10.0;
  for (const CanvasPicture& drawn : {RenderOverlay(ViewImages{picture, picture}, state, kCanvas, cache),
                                     RenderSideBySide(ViewImages{picture, picture}, state, kCanvas, cache)}) {
    ASSERT_EQ(drawn.items.size(), 2u);
    EXPECT_LE(drawn.items[1].image.GetWidth(), kCanvas.width + 20);
    EXPECT_LE(drawn.items[1].image.GetHeight(), kCanvas.height + 20);
  }
}

// Image 2 laid over image 1 at the viewer's zoom with the alignment's draw offset: the mean
// colour difference over the middle of image 1 stays small, where the estimate's offset taken
// as it stands would double the misalignment.
double OverlayMismatch(const ViewImages& images, const AlignmentEstimate& estimate, double zoom, bool convert) {
  ViewImageCache cache;
  ImageViewState state;
  state.mode = kOverlay;
  state.zoom = zoom;
  state.rotationDeg = estimate.angle;
  const ImageOffset offset =
      convert ? DrawOffsetOf(estimate, ImageExtent{images.image1.GetWidth(), images.image1.GetHeight()},
                             ImageExtent{images.image2.GetWidth(), images.image2.GetHeight()})
              : ImageOffset{static_cast<double>(estimate.offsetX), static_cast<double>(estimate.offsetY)};
  state.offsetX = offset.x;
  state.offsetY = offset.y;
  const CanvasPicture picture = RenderOverlay(images, state, kCanvas, cache);
  EXPECT_EQ(picture.items.size(), 2u);
  if (picture.items.size() != 2) return 1e9;
  const wxImage first = Opaque(picture.items[0]);
  const wxImage second = Opaque(picture.items[1]);
  const int w = static_cast<int>(images.image1.GetWidth() * zoom), h = static_cast<int>(images.image1.GetHeight() * zoom);
  return TestKit::MeanAbsoluteDifference(first, picture.items[0].x + w / 4, picture.items[0].y + h / 4, second,
                                         picture.items[0].x + w / 4, picture.items[0].y + h / 4, w / 2, h / 2) /
         3;
}

TEST(ViewRenderers, AutoAlignmentLinesTheOverlayUp) {
  RegisterImageHandlers();
  TestKit::ScopedTempDir dir;
  const wxImage base = SmoothPicture(160, 120);
  ASSERT_TRUE(TestKit::SavePicture(base, dir / "base.png"));
  const struct {
    std::string options;
  } cases[] = {{"-roll +10+0"}, {"-background black -rotate 5 -roll +6+4"}};
  for (const auto& c : cases) {
    TestKit::Convert(TestKit::ShellQuote(dir / "base.png") + " " + c.options + " " +
                     TestKit::ShellQuote(dir / "changed.png"));
    const ViewImages images{base, TestKit::LoadPicture(dir / "changed.png")};
    const AlignmentEstimate estimate = DetectAlignment(images.image1, images.image2, nullptr);
    for (double zoom : {1.0, 2.0, 0.8}) {
      EXPECT_LT(OverlayMismatch(images, estimate, zoom, true), 3.0) << c.options << " zoom " << zoom;
      EXPECT_GT(OverlayMismatch(images, estimate, zoom, false), 6.0) << c.options << " zoom " << zoom;
    }
  }
}

}  // namespace
}  // namespace Tarnwell
