#pragma once
#include <wx/image.h>

#include <cstdint>

namespace Tarnwell {

// Angles whose magnitude is below this many degrees are no rotation: the image is copied.
constexpr double kSmallestRotationDegrees = 0.01;

// True when a turn by angle degrees copies the image instead of resampling it.
bool IsNoRotation(double angle);

// Read-only RGB pixels: 3 bytes per pixel, rows one after another from the top.
struct RgbPixels {
  const uint8_t* data = nullptr;
  int32_t width = 0;
  int32_t height = 0;
};

// The RGB pixels of a valid image (not copied: valid while the image is unchanged).
RgbPixels PixelsOf(const wxImage& image);

// The size of the bounding box of a width × height picture turned by angle degrees:
// int(W·|cos| + H·|sin|) by int(W·|sin| + H·|cos|), each sum truncated.
struct RotatedSize {
  int32_t width = 0;
  int32_t height = 0;
};
RotatedSize RotatedSizeOf(int32_t width, int32_t height, double angle);

// Turns source about its centre by angle degrees (positive: clockwise on screen) into the
// RotatedSizeOf(source, angle) buffers rgb (3 bytes per pixel) and, unless null, alpha
// (1 byte per pixel). Each result pixel takes the bilinear interpolation (truncated) of the
// four source pixels around its source point and alpha 255; a pixel whose source point is
// not inside [0, W − 1) × [0, H − 1) is black with alpha 0. Every byte is written.
void RotatePixels(const RgbPixels& source, double angle, uint8_t* rgb, uint8_t* alpha);

// source turned by angle degrees as above, in a new image with an alpha channel; an exact
// copy of source (no alpha added) when IsNoRotation(angle). The alpha of source is not
// used. An invalid source gives an invalid image.
wxImage RotateImage(const wxImage& source, double angle);

}  // namespace Tarnwell
