#pragma once
#include <optional>

namespace Tarnwell {

constexpr double kZoomInFactor = 1.25;
constexpr double kZoomOutFactor = 0.8;
constexpr double kMaxZoom = 10.0;
constexpr double kMinZoom = 0.1;

// zoom × factor, clamped to kMinZoom…kMaxZoom (which are then reached exactly).
double ZoomBy(double zoom, double factor);

// The scales a fit gives image 1 (zoom) and image 2 (zoom2).
struct FitZooms {
  double zoom = 1.0;
  double zoom2 = 1.0;
};

struct ImageExtent {
  int width = 0;
  int height = 0;
};

// Fits into a canvas of canvasWidth × canvasHeight, measured against half the canvas width in
// every mode: each zoom is 0.95 × min(half / width, height / image height). zoom2 is given
// only with image 2 (otherwise it stays as previous). In Side by Side, when the two fitted
// heights differ by less than half of the larger, both images get their mean height.
FitZooms FitToCanvas(int canvasWidth, int canvasHeight, ImageExtent image1, std::optional<ImageExtent> image2,
                     bool sideBySide, double previousZoom2);

}  // namespace Tarnwell
