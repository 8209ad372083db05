/*
 * Base of the image matchers: subclasses supply HashImage, and this class loads the file, hashes
 * it and scores pairs by the number of differing bits.
 */
#include "engine/similarity/image_hash_matcher.h"

#include <bit>

#include "core/logger.h"

namespace Tarnwell {

// Runs on the constructing thread, which sets wx up before any search uses the matcher.
ImageHashMatcher::ImageHashMatcher() { RegisterImageHandlers(); }

std::vector<std::string> ImageHashMatcher::GetExtensions() const {
  return {".jpg", ".jpeg", ".png", ".bmp", ".gif", ".tiff", ".tif", ".ico", ".webp"};
}

double ImageHashMatcher::Similarity(const std::string& path1, const std::string& path2) const {
  std::optional<uint64_t> hash1 = HashOfFile(path1);
  // The second image is decoded only when the first one hashed.
  std::optional<uint64_t> hash2 = hash1 ? HashOfFile(path2) : std::nullopt;
  if (!hash1 || !hash2) {
    Logger::Instance().Error("Failed to load one or both images for " + GetName() + " comparison");
    return 0.0;
  }
  return CompareHashes(*hash1, *hash2);
}

std::optional<uint64_t> ImageHashMatcher::HashOfFile(const std::string& path) const {
  // A missing path or a folder stops here, before LoadGreyImage, so it adds nothing to
  // ImageDecodeCount.
  if (!IsRegularFile(path)) {
    Logger::Instance().Error("Cannot read image files for similarity check");
    return std::nullopt;
  }
  return ComputeHash(path);
}

std::optional<uint64_t> ImageHashMatcher::ComputeHash(const std::string& path) const {
  GreyImage image;
  if (!LoadGreyImage(path, image)) {
    Logger::Instance().Error("Failed to load image: " + path);
    return std::nullopt;
  }
  return HashImage(image);
}

double ImageHashMatcher::CompareHashes(uint64_t hash1, uint64_t hash2) {
  // Example: hashes differing in 16 bits score 1 − 16 / 64 = 0.75.
  return 1.0 - static_cast<double>(std::popcount(hash1 ^ hash2)) / 64.0;
}

}  // namespace Tarnwell
