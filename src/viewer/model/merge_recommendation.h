#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Tarnwell {

// One source's version of a merge conflict, passed in source order.
struct RecommendationCandidate {
  std::string name;          // the source's label, used in the reason
  std::string content;       // the version's text
  uint64_t size = 0;         // a size measure of the version
  int64_t modifiedTime = 0;  // larger is newer; any unit
  bool present = false;      // a candidate that is not present takes part in no comparison
};

// Which candidate to take, how sure the recommendation is and why.
struct MergeRecommendation {
  int32_t bestIndex = -1;     // -1: no recommendation
  float confidence = 0.0f;    // 0 without a recommendation, else 0.4 to 1.0
  std::string reason;         // empty without a recommendation
  std::vector<float> scores;  // one combined score per candidate; 0 for absent ones
};

// Scores every present candidate by agreement with the others (weight 0.3), recency (0.4),
// relative size (0.2) and non-empty content (0.1), in single precision, and recommends the
// highest, the lowest index on a tie. A single present candidate is recommended with
// confidence 1 ("Only <name> has this file."); none gives no recommendation.
MergeRecommendation RecommendMergeSource(const std::vector<RecommendationCandidate>& candidates);

// Whether two versions count as the same for the agreement score: equal texts do; otherwise
// both non-empty, the shorter at least 90 % of the longer, the same number of line feeds, the
// same first and last line, and the same line at every tenth line index (0, 10, 20 …).
bool HunkContentMatches(const std::string& a, const std::string& b);

}  // namespace Tarnwell
