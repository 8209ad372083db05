#pragma once
#include <string>

namespace Tarnwell {

// One pair kept by a similarity search.
struct SimilarityResult {
  std::string path1;  // the earlier file of the list, or the target of FindSimilar
  std::string path2;
  double similarity = 0.0;  // 0.0 to 1.0
  std::string matcherName;
  std::string details;  // SimilarityDetails(similarity)
};

// "Similarity: " + the score × 100 truncated toward zero + "%" (0.857 gives "Similarity: 85%").
std::string SimilarityDetails(double similarity);

}  // namespace Tarnwell
