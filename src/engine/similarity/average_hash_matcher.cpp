/*
 * The mean is truncated: levels summing to 8000 give 125, and a pixel of exactly 125 leaves its
 * bit clear.
 */
#include "engine/similarity/average_hash_matcher.h"

#include <numeric>

namespace Tarnwell {

uint64_t AverageHashMatcher::HashImage(const GreyImage& image) const {
  GreyImage small = ResizeGrey(image, 8, 8);
  uint32_t mean = std::accumulate(small.pixels.begin(), small.pixels.end(), 0u) / 64;
  uint64_t hash = 0;
  for (size_t i = 0; i < small.pixels.size(); ++i)
    if (small.pixels[i] > mean) hash |= uint64_t{1} << i;
  return hash;
}

}  // namespace Tarnwell
