/*
 * Builds the difference overlay by walking the common rectangle row by row, reading each image at
 * its own stride and writing one RGB pixel per position.
 */
#include "image_diff_viewer/model/difference_map.h"

#include <algorithm>
#include <cstdlib>

namespace Tarnwell {

wxImage BuildDifferenceMap(const wxImage& image1, const wxImage& image2, double opacity) {
  const int w = std::min(image1.GetWidth(), image2.GetWidth());
  const int h = std::min(image1.GetHeight(), image2.GetHeight());
  if (w <= 0 || h <= 0) return wxImage();
  wxImage map(w, h, false);
  unsigned char* out = map.GetData();
  // Each image is read with its own row width, so a wider image's extra columns are skipped rather
  // than wrapped into the next row.
  const size_t stride1 = static_cast<size_t>(image1.GetWidth()) * 3;
  const size_t stride2 = static_cast<size_t>(image2.GetWidth()) * 3;
  const double keep = 1.0 - opacity;
  for (int y = 0; y < h; ++y) {
    const unsigned char* p1 = image1.GetData() + static_cast<size_t>(y) * stride1;
    const unsigned char* p2 = image2.GetData() + static_cast<size_t>(y) * stride2;
    for (int x = 0; x < w; ++x, p1 += 3, p2 += 3, out += 3) {
      // Example: (10, 200, 30) against (40, 190, 30) gives d = 30; at opacity 0.5 red is int(5 +
      // 15) = 20, green 100, blue int(15 + 112.5) = 127.
      const int d = std::max({std::abs(p1[0] - p2[0]), std::abs(p1[1] - p2[1]), std::abs(p1[2] - p2[2])});
      out[0] = static_cast<unsigned char>(keep * p1[0] + opacity * d);
      out[1] = static_cast<unsigned char>(keep * p1[1]);
      out[2] = static_cast<unsigned char>(keep * p1[2] + opacity * (255 - d));
    }
  }
  return map;
}

}  // namespace Tarnwell
