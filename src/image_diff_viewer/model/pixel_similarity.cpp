/*
 * Counts the pixels whose RGB bytes differ exactly over the common top-left rectangle, and turns
 * the count into a percentage and a display line.
 */
#include "image_diff_viewer/model/pixel_similarity.h"

#include <algorithm>
#include <cstdio>

namespace Tarnwell {

PixelSimilarity ComputeSimilarity(const wxImage& image1, const wxImage& image2) {
  // The 64-bit sizes keep width × height from overflowing before the empty check.
  const int64_t w = std::min(image1.GetWidth(), image2.GetWidth());
  const int64_t h = std::min(image1.GetHeight(), image2.GetHeight());
  PixelSimilarity result;
  result.totalPixels = w * h;
  // An empty overlap returns with totalPixels 0, which skips the division below.
  if (result.totalPixels <= 0) return result;
  const unsigned char* data1 = image1.GetData();
  const unsigned char* data2 = image2.GetData();
  const size_t stride1 = static_cast<size_t>(image1.GetWidth()) * 3;
  const size_t stride2 = static_cast<size_t>(image2.GetWidth()) * 3;
  for (int64_t y = 0; y < h; ++y) {
    const unsigned char* row1 = data1 + static_cast<size_t>(y) * stride1;
    const unsigned char* row2 = data2 + static_cast<size_t>(y) * stride2;
    for (int64_t x = 0; x < w; ++x, row1 += 3, row2 += 3)
      if (row1[0] != row2[0] || row1[1] != row2[1] || row1[2] != row2[2]) ++result.diffPixels;
  }
  // Example: 250 differing pixels out of 10,000 give (1 − 0.025) × 100 = 97.5, shown as
  // "Similarity: 97.50% (250 different pixels)".
  result.similarity =
      (1.0 - static_cast<double>(result.diffPixels) / static_cast<double>(result.totalPixels)) * 100.0;
  return result;
}

std::string SimilarityText(const PixelSimilarity& result) {
  char text[96];
  std::snprintf(text, sizeof text, "Similarity: %.2f%% (%lld different pixels)", result.similarity,
                static_cast<long long>(result.diffPixels));
  return text;
}

}  // namespace Tarnwell
