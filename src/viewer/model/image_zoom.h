#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tarnwell {

// The image viewer's zoom and overlay as pure functions over sizes and pixel buffers.

struct PixelSize {
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const PixelSize&) const = default;
};

inline constexpr int32_t kMinZoomPercent = 10;
inline constexpr int32_t kMaxZoomPercent = 400;

// size at zoomPercent: each side × zoomPercent / 100, truncated, never below 1 pixel.
PixelSize ScaledImageSize(PixelSize size, int32_t zoomPercent);

// The zoom that fits image into area: min(area.height / image.height, area.width / image.width)
// × 100, truncated, within 10..400; nothing for an image without width or height.
std::optional<int32_t> FitZoomPercent(PixelSize area, PixelSize image);

// "<percent>%".
std::string ZoomLabel(int32_t zoomPercent);

// A picture as RGB bytes (3 per pixel, rows top down) with an alpha byte per pixel; an empty
// alpha means every pixel is opaque.
struct RgbaPicture {
  PixelSize size;
  std::vector<uint8_t> rgb;
  std::vector<uint8_t> alpha;
  bool operator==(const RgbaPicture&) const = default;
};

// first and second blended on a canvas of their larger width and height, each at the top left
// and the rest of its canvas transparent black: every colour byte is second × f + first × (1 − f)
// with f = secondPercent / 100, truncated; every pixel of the result is opaque.
RgbaPicture BlendPictures(const RgbaPicture& first, const RgbaPicture& second, int32_t secondPercent);

}  // namespace Tarnwell
