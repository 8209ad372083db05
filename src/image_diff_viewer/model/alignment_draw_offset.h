#pragma once
#include "image_diff_viewer/model/alignment_estimate.h"
#include "image_diff_viewer/model/view_zoom.h"

namespace Tarnwell {

struct ImageOffset {
  double x = 0;
  double y = 0;
};

// The offset of image 2, in its own pixels, that lays it over image 1 as estimate says.
// The estimate puts image 1's (x, y) at the rotated image 2's (x + offsetX, y + offsetY) with
// both top-left corners at the origin, while the viewer draws each image centred; so the
// draw offset is −(offsetX, offsetY) plus half the size difference between image 2 as drawn
// (rotated by estimate.angle unless that is within kDrawnRotationThreshold) and image 1.
ImageOffset DrawOffsetOf(const AlignmentEstimate& estimate, ImageExtent image1, ImageExtent image2);

}  // namespace Tarnwell
