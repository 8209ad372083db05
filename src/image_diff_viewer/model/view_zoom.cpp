/*
 * Zoom arithmetic: clamped zoom steps, and a fit that sizes each image against half the canvas
 * width.
 */
#include "image_diff_viewer/model/view_zoom.h"

#include <algorithm>
#include <cmath>

namespace Tarnwell {
namespace {

double FitScale(double half, int canvasHeight, ImageExtent image) {
  // The 0.95 leaves a margin. With half 400 and height 600, an 800×600 image gets 0.95 × min(0.5,
  // 1) = 0.475.
  return 0.95 * std::min(half / image.width, static_cast<double>(canvasHeight) / image.height);
}

}  // namespace

double ZoomBy(double zoom, double factor) { return std::max(std::min(zoom * factor, kMaxZoom), kMinZoom); }

FitZooms FitToCanvas(int canvasWidth, int canvasHeight, ImageExtent image1, std::optional<ImageExtent> image2,
                     bool sideBySide, double previousZoom2) {
  const double half = canvasWidth * 0.5;
  FitZooms fit{FitScale(half, canvasHeight, image1), previousZoom2};
  if (!image2) return fit;
  fit.zoom2 = FitScale(half, canvasHeight, *image2);
  if (!sideBySide) return fit;
  const double h1 = image1.height * fit.zoom;
  const double h2 = image2->height * fit.zoom2;
  // Fitted heights of 400 and 300 differ by 100 / 400 = 0.25, so both images become 350 high.
  if (std::fabs(h1 - h2) / std::max(h1, h2) < 0.5) {
    const double mean = (h1 + h2) * 0.5;
    fit.zoom = mean / image1.height;
    fit.zoom2 = mean / image2->height;
  }
  return fit;
}

}  // namespace Tarnwell
