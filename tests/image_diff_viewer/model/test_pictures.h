#pragma once
#include <wx/image.h>

#include <cstdint>
#include <string>

namespace Tarnwell::TestKit {

// A smooth, non-repeating colour picture of width × height pixels: soft enough for the
// coarse stages of the alignment search to land near the best offset.
wxImage SmoothPicture(int32_t width, int32_t height);

// picture moved right by dx and down by dy on a black canvas of the same size.
wxImage Moved(const wxImage& picture, int32_t dx, int32_t dy);

// The image file at path, decoded by wx's handlers (registered first); invalid when it
// does not load.
wxImage LoadPicture(const std::string& path);

// Writes picture to path as PNG; false when it cannot.
bool SavePicture(const wxImage& picture, const std::string& path);

// The mean absolute difference of the colour bytes of the width × height rectangles at
// (ax, ay) in a and (bx, by) in b, which both images must hold.
double MeanAbsoluteDifference(const wxImage& a, int32_t ax, int32_t ay, const wxImage& b, int32_t bx, int32_t by,
                              int32_t width, int32_t height);

}  // namespace Tarnwell::TestKit
