#pragma once
#include <cstdint>

namespace Tarnwell {

// The score of a search that found no candidate with enough samples.
constexpr double kNoAlignmentScore = 1e9;

// The rotation and offset that match image 2 to image 1 best.
struct AlignmentEstimate {
  double angle = 0;     // degrees to turn image 2 by with RotateImage (positive: clockwise)
  int32_t offsetX = 0;  // full-size pixels: image 1's (x, y) is the rotated image 2's
  int32_t offsetY = 0;  //   (x + offsetX, y + offsetY), both with their top-left at the origin
  double score = kNoAlignmentScore;  // mean squared RGB difference per sample; 0 is a perfect match
};

}  // namespace Tarnwell
