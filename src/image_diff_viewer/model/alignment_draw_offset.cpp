/*
 * Turns an alignment estimate, which places both images by their top-left corners, into the offset
 * used when each image is drawn centred.
 */
#include "image_diff_viewer/model/alignment_draw_offset.h"

#include <cmath>

#include "image_diff_viewer/model/image_rotation.h"
#include "image_diff_viewer/model/view_state.h"

namespace Tarnwell {

ImageOffset DrawOffsetOf(const AlignmentEstimate& estimate, ImageExtent image1, ImageExtent image2) {
  ImageExtent drawn = image2;
  if (std::fabs(estimate.angle) > kDrawnRotationThreshold) {
    const RotatedSize rotated = RotatedSizeOf(image2.width, image2.height, estimate.angle);
    drawn = ImageExtent{rotated.width, rotated.height};
  }
  // Worked example: image 1 is 100×80, image 2 is 120×80 and not rotated, and offsetX is 5, so x =
  // (120 − 100) × 0.5 − 5 = 5.
  return ImageOffset{(drawn.width - image1.width) * 0.5 - estimate.offsetX,
                     (drawn.height - image1.height) * 0.5 - estimate.offsetY};
}

}  // namespace Tarnwell
