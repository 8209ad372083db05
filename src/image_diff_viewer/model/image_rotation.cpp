/*
 * Rotates RGB images by inverse mapping: for each pixel of the enlarged bounding box, RotatePixels
 * finds the source point and interpolates bilinearly. RotateImage wraps that in a new wx image
 * whose alpha marks the covered pixels. RotatedSizeOf sizes the buffers, and RotatePixels relies
 * on the caller's buffers having exactly that size.
 */
#include "image_diff_viewer/model/image_rotation.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace Tarnwell {
namespace {

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

// The test is on the magnitude, so −0.005 is also no rotation.
bool IsNoRotation(double angle) { return std::fabs(angle) < kSmallestRotationDegrees; }

RgbPixels PixelsOf(const wxImage& image) {
  return RgbPixels{image.GetData(), image.GetWidth(), image.GetHeight()};
}

RotatedSize RotatedSizeOf(int32_t width, int32_t height, double angle) {
  const double t = Radians(angle);
  const double c = std::fabs(std::cos(t));
  const double s = std::fabs(std::sin(t));
  // Example: 100 × 50 at 30° gives int(86.6 + 25) = 111 by int(50 + 43.3) = 93.
  return RotatedSize{static_cast<int32_t>(width * c + height * s), static_cast<int32_t>(width * s + height * c)};
}

void RotatePixels(const RgbPixels& source, double angle, uint8_t* rgb, uint8_t* alpha) {
  const double t = Radians(angle);
  const double cosT = std::cos(t);
  const double sinT = std::sin(t);
  const RotatedSize size = RotatedSizeOf(source.width, source.height, angle);
  const double cx = source.width * 0.5;
  const double cy = source.height * 0.5;
  const double rcx = size.width * 0.5;
  const double rcy = size.height * 0.5;
  // The upper limits are W − 1 and H − 1 so that x0 + 1 and y0 + 1 still lie inside the source for
  // the right and lower neighbours.
  const double xLimit = source.width - 1;
  const double yLimit = source.height - 1;
  const size_t stride = static_cast<size_t>(source.width) * 3;
  // The column terms of the source point, computed once; each sum below keeps the order
  // (dx·cos + dy·sin) + cx, so every pixel gets the same value as its formula alone gives.
  std::vector<double> columnCos(static_cast<size_t>(size.width)), columnSin(static_cast<size_t>(size.width));
  for (int32_t x = 0; x < size.width; ++x) {
    columnCos[static_cast<size_t>(x)] = (x - rcx) * cosT;
    columnSin[static_cast<size_t>(x)] = -(x - rcx) * sinT;
  }
  for (int32_t y = 0; y < size.height; ++y) {
    const double rowSin = (y - rcy) * sinT;
    const double rowCos = (y - rcy) * cosT;
    const size_t rowStart = static_cast<size_t>(y) * static_cast<size_t>(size.width);
    for (int32_t x = 0; x < size.width; ++x) {
      const size_t at = rowStart + static_cast<size_t>(x);
      uint8_t* out = rgb + at * 3;
      // This is the inverse rotation of the pixel's offset from the box centre, shifted to the
      // source centre.
      const double sx = columnCos[static_cast<size_t>(x)] + rowSin + cx;
      const double sy = columnSin[static_cast<size_t>(x)] + rowCos + cy;
      // Written as a negated test so that a NaN coordinate also ends up black.
      if (!(sx >= 0 && sx < xLimit && sy >= 0 && sy < yLimit)) {
        out[0] = out[1] = out[2] = 0;
        if (alpha) alpha[at] = 0;
        continue;
      }
      const int32_t x0 = static_cast<int32_t>(sx);
      const int32_t y0 = static_cast<int32_t>(sy);
      const double fx = sx - x0;
      const double fy = sy - y0;
      const uint8_t* p00 = source.data + static_cast<size_t>(y0) * stride + static_cast<size_t>(x0) * 3;
      const uint8_t* p10 = p00 + 3;
      const uint8_t* p01 = p00 + stride;
      const uint8_t* p11 = p01 + 3;
      for (int channel = 0; channel < 3; ++channel) {
        // Example: fx 0.25 between 100 and 200 gives 125 on each row before fy blends the two
        // rows.
        const double top = p00[channel] * (1 - fx) + p10[channel] * fx;
        const double bottom = p01[channel] * (1 - fx) + p11[channel] * fx;
        out[channel] = static_cast<uint8_t>(top * (1 - fy) + bottom * fy);
      }
      if (alpha) alpha[at] = 255;
    }
  }
}

wxImage RotateImage(const wxImage& source, double angle) {
  if (!source.IsOk()) return wxImage();
  if (IsNoRotation(angle)) return source.Copy();
  const RgbPixels pixels = PixelsOf(source);
  const RotatedSize size = RotatedSizeOf(pixels.width, pixels.height, angle);
  // Created without initialising the pixels, since RotatePixels overwrites every RGB byte.
  wxImage rotated(size.width, size.height, false);
  if (!rotated.IsOk()) return wxImage();
  rotated.SetAlpha();  // wx allocates the channel; RotatePixels writes every byte of it
  RotatePixels(pixels, angle, rotated.GetData(), rotated.GetAlpha());
  return rotated;
}

}  // namespace Tarnwell
