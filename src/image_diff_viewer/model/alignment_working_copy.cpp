/*
 * Makes the reduced copy the alignment search works on, scaling an image down only when its longer
 * side exceeds kAlignmentWorkingSide, and records the factor used.
 */
#include "image_diff_viewer/model/alignment_working_copy.h"

#include <algorithm>

namespace Tarnwell {

AlignmentWorkingCopy MakeAlignmentWorkingCopy(const wxImage& image) {
  const int32_t width = image.GetWidth();
  const int32_t height = image.GetHeight();
  // Example: a 3072 × 1000 image gives 1536 / 3072 = 0.5 and a 1536 × 500 copy; an image of 1536
  // or less gives factor 1.
  const double factor = std::min(static_cast<double>(kAlignmentWorkingSide) / std::max(width, height), 1.0);
  if (factor >= 1.0) return AlignmentWorkingCopy{image.Copy(), 1.0};
  const int32_t reducedWidth = std::max(1, static_cast<int32_t>(width * factor));
  const int32_t reducedHeight = std::max(1, static_cast<int32_t>(height * factor));
  return AlignmentWorkingCopy{image.Scale(reducedWidth, reducedHeight, wxIMAGE_QUALITY_BICUBIC), factor};
}

}  // namespace Tarnwell
