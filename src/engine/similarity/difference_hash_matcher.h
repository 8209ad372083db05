#pragma once
#include "engine/similarity/image_hash_matcher.h"

namespace Tarnwell {

// Difference hash, for similar images: the image shrunk to 9 × 8, one bit per horizontal
// neighbour pair, set when the left pixel is brighter.
class DifferenceHashMatcher : public ImageHashMatcher {
 public:
  std::string GetName() const override { return "dHash"; }
  std::string GetDescription() const override { return "Perceptual hash for finding similar images"; }
  // Bit r × 8 + c (bit 0 least significant) is set when pixel (c, r) > pixel (c + 1, r).
  uint64_t HashImage(const GreyImage& image) const override;
};

}  // namespace Tarnwell
