#pragma once
#include <cstdint>

namespace Tarnwell {

// The display modes of the image difference viewer, in the order of its mode choice.
enum ImageViewMode : int32_t { kSideBySide = 0, kOverlay = 1, kDifferenceMap = 2, kFlicker = 3 };

// Rotations of image 2 up to this many degrees either way are drawn unrotated.
constexpr double kDrawnRotationThreshold = 0.1;

// How the viewer shows its two images.
struct ImageViewState {
  int32_t mode = kSideBySide;
  double opacity = 0.5;      // blend factor 0…1 of Overlay and Difference Map
  double zoom = 1.0;         // scale of image 1, and of image 2 in every mode but Side by Side
  double zoom2 = 1.0;        // scale of image 2 in Side by Side
  double rotationDeg = 0.0;  // rotation of image 2; positive turns it clockwise on screen
  int32_t panX = 0;          // displacement of the whole picture, canvas pixels
  int32_t panY = 0;
  double offsetX = 0;        // further displacement of image 2, image 2 pixels (× its zoom when drawn)
  double offsetY = 0;
  bool flickerShowFirst = true;  // Flicker mode shows image 1
};

// True when image 2 is drawn rotated.
bool IsDrawnRotated(const ImageViewState& state);

// A left-button drag step of (dx, dy) canvas pixels: in Overlay it moves image 2 (the offset,
// in image pixels at the current zoom), in every other mode the whole picture (the pan).
void ApplyDrag(ImageViewState& state, int32_t dx, int32_t dy);

}  // namespace Tarnwell
