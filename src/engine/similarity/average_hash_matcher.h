#pragma once
#include "engine/similarity/image_hash_matcher.h"

namespace Tarnwell {

// Average hash, for near-identical images: the image shrunk to 8 × 8, one bit per pixel,
// set when the pixel is brighter than the mean.
class AverageHashMatcher : public ImageHashMatcher {
 public:
  std::string GetName() const override { return "aHash"; }
  std::string GetDescription() const override { return "Simple average hash for finding duplicate images"; }
  // Bit r × 8 + c (bit 0 least significant) is set when pixel (c, r) > the truncated mean.
  uint64_t HashImage(const GreyImage& image) const override;
};

}  // namespace Tarnwell
