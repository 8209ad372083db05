/*
 * Each of the 9 × 8 reduction's columns 0 to 7 is compared with its right neighbour. Equal
 * neighbours leave bits clear, so a flat image hashes to 0.
 */
#include "engine/similarity/difference_hash_matcher.h"

namespace Tarnwell {

uint64_t DifferenceHashMatcher::HashImage(const GreyImage& image) const {
  GreyImage small = ResizeGrey(image, 9, 8);
  uint64_t hash = 0;
  for (int32_t row = 0; row < 8; ++row)
    for (int32_t column = 0; column < 8; ++column)
      if (small.At(column, row) > small.At(column + 1, row)) hash |= uint64_t{1} << (row * 8 + column);
  return hash;
}

}  // namespace Tarnwell
