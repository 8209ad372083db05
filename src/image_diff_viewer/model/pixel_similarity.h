#pragma once
#include <wx/image.h>

#include <cstdint>
#include <string>

namespace Tarnwell {

// How many pixels of two images differ over their common top-left rectangle.
struct PixelSimilarity {
  int64_t diffPixels = 0;
  int64_t totalPixels = 0;  // min width × min height
  double similarity = 100.0;  // percentage of equal pixels
};

// Compares the pixels (x, y) with x below both widths and y below both heights, each image
// addressed with its own row length; a pixel differs when its red, green or blue byte does.
// Alpha is ignored. Two valid images only; an empty common rectangle gives 100 %.
PixelSimilarity ComputeSimilarity(const wxImage& image1, const wxImage& image2);

// "Similarity: %.2f%% (%lld different pixels)".
std::string SimilarityText(const PixelSimilarity& result);

}  // namespace Tarnwell
