/*
 * Computes zoomed sizes, the zoom that fits an image into an area, and a blend of two pictures.
 * BlendPictures first places each picture on a shared canvas through OnCanvas, then mixes their
 * colour bytes. The zoom constants bound only FitZoomPercent; ScaledImageSize accepts any percent.
 */
#include "viewer/model/image_zoom.h"

#include <algorithm>

namespace Tarnwell {
namespace {

int32_t ScaledSide(int32_t side, int32_t zoomPercent) {
  // Example: side 333 at 150% gives 499.5, truncated to 499. Side 1 at 10% gives 0, which is
  // raised to 1.
  const double zoom = zoomPercent / 100.0;
  return std::max<int32_t>(1, static_cast<int32_t>(side * zoom));
}

// picture on a canvas of size, at the top left; the added pixels transparent black.
RgbaPicture OnCanvas(const RgbaPicture& picture, PixelSize size) {
  // Colour and alpha start at zero, so pixels the picture does not cover stay transparent black.
  RgbaPicture canvas{size, std::vector<uint8_t>(size_t(size.width) * size.height * 3, 0),
                     std::vector<uint8_t>(size_t(size.width) * size.height, 0)};
  // Only the overlap is copied; a picture larger than the canvas is clipped. BlendPictures always
  // passes a canvas at least as large as either picture.
  for (int32_t y = 0; y < picture.size.height && y < size.height; ++y) {
    for (int32_t x = 0; x < picture.size.width && x < size.width; ++x) {
      const size_t from = size_t(y) * picture.size.width + x, to = size_t(y) * size.width + x;
      std::copy_n(picture.rgb.begin() + from * 3, 3, canvas.rgb.begin() + to * 3);
      // A picture without alpha bytes is copied as fully opaque.
      canvas.alpha[to] = picture.alpha.empty() ? 255 : picture.alpha[from];
    }
  }
  return canvas;
}

}  // namespace

PixelSize ScaledImageSize(PixelSize size, int32_t zoomPercent) {
  return {ScaledSide(size.width, zoomPercent), ScaledSide(size.height, zoomPercent)};
}

std::optional<int32_t> FitZoomPercent(PixelSize area, PixelSize image) {
  if (image.width <= 0 || image.height <= 0) return std::nullopt;
  // Example: area 800×600 and image 1600×900 give min(0.667, 0.5) × 100 = 50.
  const double fit = std::min(static_cast<double>(area.height) / image.height,
                              static_cast<double>(area.width) / image.width) * 100;
  // The result is clamped to 10..400, so a tiny image in a large area stops at 400.
  return std::clamp(static_cast<int32_t>(fit), kMinZoomPercent, kMaxZoomPercent);
}

std::string ZoomLabel(int32_t zoomPercent) { return std::to_string(zoomPercent) + "%"; }

RgbaPicture BlendPictures(const RgbaPicture& first, const RgbaPicture& second, int32_t secondPercent) {
  const PixelSize size{std::max(first.size.width, second.size.width), std::max(first.size.height, second.size.height)};
  RgbaPicture result = OnCanvas(first, size);
  const RgbaPicture other = OnCanvas(second, size);
  const float f = static_cast<float>(secondPercent) / 100.0f;
  for (size_t i = 0; i < result.rgb.size(); ++i)
    result.rgb[i] = static_cast<uint8_t>(other.rgb[i] * f + result.rgb[i] * (1.0f - f));
  std::fill(result.alpha.begin(), result.alpha.end(), 255);
  return result;
}

}  // namespace Tarnwell
