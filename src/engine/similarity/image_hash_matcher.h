#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/similarity/grey_image.h"
#include "engine/similarity/similarity_matcher.h"

namespace Tarnwell {

// An image matcher that reduces each image to a 64-bit perceptual hash and scores a pair
// by the share of equal bits, a multiple of 1/64. An image that is missing or does not
// decode scores 0.0 against anything. Constructing one registers the image handlers.
class ImageHashMatcher : public SimilarityMatcher {
 public:
  ImageHashMatcher();

  // Hashes each image once.
  double Similarity(const std::string& path1, const std::string& path2) const final;
  std::vector<std::string> GetExtensions() const final;

  // The hash of a decoded image.
  virtual uint64_t HashImage(const GreyImage& image) const = 0;
  // The hash of the image at path; none (after an ERROR line) when it does not decode.
  std::optional<uint64_t> ComputeHash(const std::string& path) const;
  // ComputeHash of a regular file; none for a missing path, a folder or the like.
  std::optional<uint64_t> HashOfFile(const std::string& path) const;
  // 1 − (differing bits) / 64.
  static double CompareHashes(uint64_t hash1, uint64_t hash2);
};

}  // namespace Tarnwell
