/*
 * Turns the two images and the view state into positioned draw items for the canvas. Each mode
 * works out where a scaled image's top-left corner lands. ScaledPart then cuts that placement to
 * the canvas and asks the cache to resample only the visible source part. Image 2 first passes
 * through DrawnImage2, which picks the scale at which rotation is applied. All resampling and
 * rotation go through the caller's ViewImageCache, so repaints with unchanged parameters reuse
 * earlier results.
 */
#include "image_diff_viewer/model/view_renderers.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Tarnwell {
namespace {

ImageExtent ExtentOf(const wxImage& image) { return ImageExtent{image.GetWidth(), image.GetHeight()}; }

ImageExtent ScaledExtent(ImageExtent size, double zoom) {
  // Truncates toward zero: a width of 301 at zoom 0.5 gives 150.
  return ImageExtent{static_cast<int>(size.width * zoom), static_cast<int>(size.height * zoom)};
}

wxPoint Centred(ImageExtent canvas, ImageExtent picture) {
  // Integer division. A picture larger than the canvas gets a negative position: canvas 800,
  // picture 1000 gives −100.
  return wxPoint((canvas.width - picture.width) / 2, (canvas.height - picture.height) / 2);
}

wxPoint OffsetAt(const ImageViewState& state, double zoom) {
  // The offset is in image-2 pixels and is rounded after scaling: 3.4 at zoom 2 gives 7.
  return wxPoint(static_cast<int>(std::lround(state.offsetX * zoom)),
                 static_cast<int>(std::lround(state.offsetY * zoom)));
}

// The visible range [first, last) of a scaled span of length `scaled` placed at `at` on a
// canvas span of length `room`, and the source range [sourceFirst, sourceLast) behind it.
struct SpanPart {
  int first = 0, last = 0, sourceFirst = 0, sourceLast = 0;
};

std::optional<SpanPart> VisibleSpan(int at, int scaled, int room, int source, double zoom) {
  // first counts the scaled pixels hidden left of (or above) the canvas, and last clips at the far
  // edge. For example, at −100 with scaled 1000 and room 800 gives first 100 and last 900.
  const int first = std::max(0, -at);
  const int last = std::min(scaled, room - at);
  if (first >= last) return std::nullopt;
  // A fully visible span maps to the whole source with no rounding.
  if (first == 0 && last == scaled) return SpanPart{0, scaled, 0, source};
  // Floor and ceil widen the source range to whole pixels covering the visible span, at least one
  // pixel and inside the source. At zoom 2 the span 100…900 gives source 50…450.
  const int sourceFirst = std::clamp(static_cast<int>(std::floor(first / zoom)), 0, source - 1);
  const int sourceLast = std::clamp(static_cast<int>(std::ceil(last / zoom)), sourceFirst + 1, source);
  // The scaled span is snapped back to source-pixel edges so the resampled piece lines up with its
  // neighbours. It is at least one pixel and at most the scaled length; here it gives 100…900
  // again.
  const int scaledFirst = static_cast<int>(sourceFirst * zoom);
  const int scaledLast = std::max(scaledFirst + 1, std::min(scaled, static_cast<int>(sourceLast * zoom)));
  return SpanPart{scaledFirst, scaledLast, sourceFirst, sourceLast};
}

// S(source, zoom) with its top-left at `at`, cut to what falls on the canvas.
std::optional<DrawItem> ScaledPart(const wxImage& source, double zoom, wxPoint at, ImageExtent canvas,
                                   ViewImageCache& cache) {
  const ImageExtent scaled = ScaledExtent(ExtentOf(source), zoom);
  if (scaled.width <= 0 || scaled.height <= 0) return std::nullopt;
  const auto xs = VisibleSpan(at.x, scaled.width, canvas.width, source.GetWidth(), zoom);
  const auto ys = VisibleSpan(at.y, scaled.height, canvas.height, source.GetHeight(), zoom);
  // Either axis falling entirely off the canvas means nothing is drawn.
  if (!xs || !ys) return std::nullopt;
  const wxRect part(xs->sourceFirst, ys->sourceFirst, xs->sourceLast - xs->sourceFirst,
                    ys->sourceLast - ys->sourceFirst);
  // The draw position is the placement moved by the clipped leading pixels.
  return DrawItem{cache.Resampled(source, part, xs->last - xs->first, ys->last - ys->first), at.x + xs->first,
                  at.y + ys->first};
}

void Add(CanvasPicture& picture, std::optional<DrawItem> item) {
  if (item) picture.items.push_back(std::move(*item));
}

// Image 2 as drawn at zoom: the picture to resample and the zoom to resample it by. Turning
// the scaled copy costs less up to zoom 1 (a slider drag turns it on every step); above,
// the original is turned, so that an enlarged view resamples only its visible part.
// Nothing when the scaled image would be less than a pixel wide or high.
std::optional<std::pair<wxImage, double>> DrawnImage2(const wxImage& image2, const ImageViewState& state, double zoom,
                                                      ViewImageCache& cache) {
  // Unrotated, image 2 is resampled directly at zoom like image 1.
  if (!IsDrawnRotated(state)) return std::make_pair(image2, zoom);
  // Above zoom 1 the full-size image is rotated, so ScaledPart still resamples only the visible
  // part.
  if (zoom > 1.0) return std::make_pair(cache.Rotated(image2, state.rotationDeg), zoom);
  const ImageExtent scaled = ScaledExtent(ExtentOf(image2), zoom);
  if (scaled.width <= 0 || scaled.height <= 0) return std::nullopt;
  // The whole image is scaled first, then rotated. It is returned with zoom 1, so ScaledPart asks
  // for the same size and no second scale happens.
  const wxImage resampled =
      cache.Resampled(image2, wxRect(0, 0, image2.GetWidth(), image2.GetHeight()), scaled.width, scaled.height);
  return std::make_pair(cache.Rotated(resampled, state.rotationDeg), 1.0);
}

bool BothValid(const ViewImages& images) { return images.image1.IsOk() && images.image2.IsOk(); }

}  // namespace

CanvasPicture RenderSingle(const wxImage& image, const ImageViewState& state, ImageExtent canvas,
                           ViewImageCache& cache) {
  CanvasPicture picture;
  const wxPoint at = Centred(canvas, ScaledExtent(ExtentOf(image), state.zoom)) + wxPoint(state.panX, state.panY);
  Add(picture, ScaledPart(image, state.zoom, at, canvas, cache));
  return picture;
}

CanvasPicture RenderSideBySide(const ViewImages& images, const ImageViewState& state, ImageExtent canvas,
                               ViewImageCache& cache) {
  CanvasPicture picture;
  const wxPoint pan(state.panX, state.panY);
  // Integer half: a canvas 801 wide gives 400, and the right half starts there.
  const int half = canvas.width / 2;
  const ImageExtent a = ScaledExtent(ExtentOf(images.image1), state.zoom);
  Add(picture, ScaledPart(images.image1, state.zoom,
                          wxPoint((half - a.width) / 2, (canvas.height - a.height) / 2) + pan, canvas, cache));
  // Image 2 uses zoom2 here. When it is too small to draw, image 1 and the divider are still
  // shown.
  if (const auto second = DrawnImage2(images.image2, state, state.zoom2, cache)) {
    const auto& [source, zoom] = *second;
    const ImageExtent b = ScaledExtent(ExtentOf(source), zoom);
    // source's size includes any rotation bounding box, so centring accounts for the turned
    // corners.
    const wxPoint atB =
        wxPoint(half + (half - b.width) / 2, (canvas.height - b.height) / 2) + OffsetAt(state, state.zoom2) + pan;
    Add(picture, ScaledPart(source, zoom, atB, canvas, cache));
  }
  picture.dividerX = half;
  return picture;
}

CanvasPicture RenderOverlay(const ViewImages& images, const ImageViewState& state, ImageExtent canvas,
                            ViewImageCache& cache) {
  CanvasPicture picture;
  const wxPoint pan(state.panX, state.panY);
  const ImageExtent a = ScaledExtent(ExtentOf(images.image1), state.zoom);
  Add(picture, ScaledPart(images.image1, state.zoom, Centred(canvas, a) + pan, canvas, cache));

  // Overlay scales image 2 by the shared zoom, not zoom2.
  const auto second = DrawnImage2(images.image2, state, state.zoom, cache);
  if (!second) return picture;
  const auto& [source, zoom] = *second;
  const wxPoint atB = Centred(canvas, ScaledExtent(ExtentOf(source), zoom)) + OffsetAt(state, state.zoom) + pan;
  std::optional<DrawItem> b = ScaledPart(source, zoom, atB, canvas, cache);
  if (!b) return picture;
  // The piece is copied before its alpha is changed because the cache shares the image it
  // returned.
  b->image = b->image.Copy();  // the cache keeps the opaque piece
  const int count = b->image.GetWidth() * b->image.GetHeight();
  if (!b->image.HasAlpha()) b->image.InitAlpha();
  // The cast truncates: opacity 0.5 gives alpha 127.
  std::fill_n(b->image.GetAlpha(), count, static_cast<unsigned char>(state.opacity * 255));
  picture.items.push_back(std::move(*b));
  return picture;
}

CanvasPicture RenderDifferenceMap(const ViewImages& images, const ImageViewState& state, ImageExtent canvas,
                                  ViewImageCache& cache) {
  const wxImage map = cache.DifferenceMap(images.image1, images.image2, state.opacity);
  // An invalid map gives an empty picture.
  if (!map.IsOk()) return CanvasPicture{};
  return RenderSingle(map, state, canvas, cache);
}

CanvasPicture RenderCanvas(const ViewImages& images, const ImageViewState& state, ImageExtent canvas,
                           ViewImageCache& cache) {
  // Either image invalid gives an empty picture, before any mode is considered.
  if (!BothValid(images)) return CanvasPicture{};
  switch (state.mode) {
    case kSideBySide: return RenderSideBySide(images, state, canvas, cache);
    case kOverlay: return RenderOverlay(images, state, canvas, cache);
    case kDifferenceMap: return RenderDifferenceMap(images, state, canvas, cache);
    case kFlicker:
      return RenderSingle(state.flickerShowFirst ? images.image1 : images.image2, state, canvas, cache);
    // A mode value outside the enumeration draws nothing.
    default: return CanvasPicture{};
  }
}

CanvasPicture RenderComposite(const ViewImages& images, const ImageViewState& state, ImageExtent canvas,
                              ViewImageCache& cache) {
  if (!BothValid(images)) return CanvasPicture{};
  // A Flicker composite uses Overlay with the state's opacity, offset and rotation, rather than
  // the single frame shown.
  if (state.mode == kFlicker) return RenderOverlay(images, state, canvas, cache);
  return RenderCanvas(images, state, canvas, cache);
}

}  // namespace Tarnwell
