#pragma once
#include <wx/image.h>

#include <cstdint>

namespace Tarnwell {

// The longest side the alignment search works on.
constexpr int32_t kAlignmentWorkingSide = 1536;

// An image as the alignment search sees it, and the factor it was reduced by.
struct AlignmentWorkingCopy {
  wxImage image;
  double factor = 1.0;  // min(1536 / longer side, 1)
};

// image reduced with wx's bicubic filter to int(width × f) by int(height × f) pixels (at
// least 1 each, so a very long thin picture stays an image) when f < 1; an exact copy
// otherwise. image must be valid.
AlignmentWorkingCopy MakeAlignmentWorkingCopy(const wxImage& image);

}  // namespace Tarnwell
