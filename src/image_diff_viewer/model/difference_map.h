#pragma once
#include <wx/image.h>

namespace Tarnwell {

// Image 1 blended with a colour map of the per-pixel difference, over the common top-left
// rectangle (min width × min height). With d the largest of the red, green and blue
// differences and a = opacity: red int((1 − a)·r1 + a·d), green int((1 − a)·g1), blue
// int((1 − a)·b1 + a·(255 − d)); equal pixels tend to blue, the largest differences to
// red, and at opacity 0 the map is image 1. Two valid images only; an empty rectangle gives
// an invalid image.
wxImage BuildDifferenceMap(const wxImage& image1, const wxImage& image2, double opacity);

}  // namespace Tarnwell
