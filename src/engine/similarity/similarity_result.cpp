/*
 * Formats a score as a truncated whole percentage for result details.
 */
#include "engine/similarity/similarity_result.h"

#include <cstdint>

namespace Tarnwell {

std::string SimilarityDetails(double similarity) {
  return "Similarity: " + std::to_string(static_cast<int64_t>(similarity * 100.0)) + "%";
}

}  // namespace Tarnwell
