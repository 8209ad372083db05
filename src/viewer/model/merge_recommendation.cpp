/*
 * Recommends which source's version of a conflict to take. ScoreCandidates gives each present
 * candidate four partial scores between 0 and 1: agreement from pairwise HunkContentMatches,
 * recency between the oldest and newest times, size against the largest, and existence for a
 * non-zero size. RecommendMergeSource weights and sums these, keeps the first highest total, and
 * derives confidence from the gap to the runner-up. ReasonText then words the choice. Absent
 * candidates keep zero scores throughout.
 */
#include "viewer/model/merge_recommendation.h"

#include <algorithm>
#include <limits>
#include <sstream>

namespace Tarnwell {
namespace {

// The weights sum to 1.0, so Combined stays between 0 and 1 whenever every part does.
constexpr float kAgreementWeight = 0.3f;
constexpr float kRecencyWeight = 0.4f;
constexpr float kSizeWeight = 0.2f;
constexpr float kExistenceWeight = 0.1f;

struct PartialScores {
  float agreement = 0.0f;
  float recency = 0.0f;
  float size = 0.0f;
  float existence = 0.0f;

  // Agreement 1, recency 0.5, size 1 and existence 1 combine to 0.3 + 0.2 + 0.2 + 0.1 = 0.8.
  float Combined() const {
    return agreement * kAgreementWeight + recency * kRecencyWeight + size * kSizeWeight + existence * kExistenceWeight;
  }
};

// Without a line feed, find returns npos and substr keeps the whole text.
std::string_view FirstLine(std::string_view text) { return text.substr(0, text.find('\n')); }

// The text between the last line feed and the one before it (or the start); a text without
// a line feed is its own last line.
std::string_view LastLine(std::string_view text) {
  const size_t last = text.rfind('\n');
  if (last == std::string_view::npos) return text;
  // For "a\nb\n", last is 3, before is 1 and the result is "b". Checking for a last of 0 keeps
  // last - 1 from wrapping around.
  const size_t before = last == 0 ? std::string_view::npos : text.rfind('\n', last - 1);
  const size_t start = before == std::string_view::npos ? 0 : before + 1;
  return text.substr(start, last - start);
}

// Each present candidate counts how many other present candidates it matches. Counts are divided
// by the highest count: with three candidates where only two match each other, counts 1, 1, 0
// become scores 1, 1, 0. It is only called with at least two present candidates, so counts is
// never empty.
std::vector<float> AgreementScores(const std::vector<RecommendationCandidate>& candidates) {
  std::vector<size_t> counts(candidates.size(), 0);
  for (size_t j = 0; j < candidates.size(); ++j) {
    if (!candidates[j].present) continue;
    for (size_t l = 0; l < candidates.size(); ++l)
      if (l != j && candidates[l].present && HunkContentMatches(candidates[j].content, candidates[l].content))
        ++counts[j];
  }
  const size_t most = *std::max_element(counts.begin(), counts.end());
  std::vector<float> scores(candidates.size(), 0.0f);
  if (most == 0) return scores;
  for (size_t j = 0; j < candidates.size(); ++j)
    scores[j] = static_cast<float>(counts[j]) / static_cast<float>(most);
  return scores;
}

std::vector<float> RecencyScores(const std::vector<RecommendationCandidate>& candidates) {
  int64_t newest = 0;
  int64_t oldest = std::numeric_limits<int64_t>::max();
  for (const RecommendationCandidate& candidate : candidates) {
    if (!candidate.present) continue;
    newest = std::max(newest, candidate.modifiedTime);
    oldest = std::min(oldest, candidate.modifiedTime);
  }
  std::vector<float> scores(candidates.size(), 0.0f);
  for (size_t j = 0; j < candidates.size(); ++j) {
    if (!candidates[j].present) continue;
    // With equal times there is no span to divide by, so every present candidate counts as newest.
    // Otherwise times 100, 150 and 200 score 0, 0.5 and 1.
    if (newest == oldest) {
      scores[j] = 1.0f;
      continue;
    }
    // Every time lies between oldest and newest, so the unsigned differences are exact even
    // where the signed ones would overflow.
    const uint64_t offset = static_cast<uint64_t>(candidates[j].modifiedTime) - static_cast<uint64_t>(oldest);
    const uint64_t span = static_cast<uint64_t>(newest) - static_cast<uint64_t>(oldest);
    scores[j] = static_cast<float>(offset) / static_cast<float>(span);
  }
  return scores;
}

std::vector<PartialScores> ScoreCandidates(const std::vector<RecommendationCandidate>& candidates) {
  const std::vector<float> agreement = AgreementScores(candidates);
  const std::vector<float> recency = RecencyScores(candidates);
  uint64_t largest = 0;
  for (const RecommendationCandidate& candidate : candidates)
    if (candidate.present) largest = std::max(largest, candidate.size);

  std::vector<PartialScores> scores(candidates.size());
  for (size_t j = 0; j < candidates.size(); ++j) {
    if (!candidates[j].present) continue;
    scores[j].agreement = agreement[j];
    scores[j].recency = recency[j];
    // The size part stays 0 when every present size is 0, which avoids dividing by zero.
    if (largest != 0) scores[j].size = static_cast<float>(candidates[j].size) / static_cast<float>(largest);
    scores[j].existence = candidates[j].size != 0 ? 1.0f : 0.0f;
  }
  return scores;
}

// Tags appear only for partial scores at or near the top. The percentage is truncated, so a
// confidence of 0.5 reads "Confidence: 50%.".
std::string ReasonText(const std::string& name, const PartialScores& winner, float confidence) {
  std::vector<std::string> tags;
  if (winner.recency >= 0.9f) tags.push_back("most recently modified");
  if (winner.agreement >= 0.9f) tags.push_back("matches majority of sources");
  if (winner.size >= 0.95f) tags.push_back("largest file");
  std::string reason = name + " recommended";
  if (!tags.empty()) {
    reason += " (";
    for (size_t i = 0; i < tags.size(); ++i) reason += (i == 0 ? "" : ", ") + tags[i];
    reason += ")";
  }
  return reason + ".  Confidence: " + std::to_string(static_cast<int>(confidence * 100.0f)) + "%.";
}

}  // namespace

MergeRecommendation RecommendMergeSource(const std::vector<RecommendationCandidate>& candidates) {
  MergeRecommendation result;
  result.scores.assign(candidates.size(), 0.0f);
  const auto present = std::count_if(candidates.begin(), candidates.end(),
                                     [](const RecommendationCandidate& c) { return c.present; });
  // With nothing present, the defaults stand: index -1, confidence 0, an empty reason and all-zero
  // scores.
  if (present == 0) return result;
  if (present == 1) {
    const auto only = std::find_if(candidates.begin(), candidates.end(),
                                   [](const RecommendationCandidate& c) { return c.present; });
    result.bestIndex = static_cast<int32_t>(only - candidates.begin());
    result.confidence = 1.0f;
    result.scores[result.bestIndex] = 1.0f;
    result.reason = "Only " + only->name + " has this file.";
    return result;
  }

  const std::vector<PartialScores> partial = ScoreCandidates(candidates);
  float bestScore = -1.0f;
  for (size_t j = 0; j < candidates.size(); ++j) {
    if (!candidates[j].present) continue;
    result.scores[j] = partial[j].Combined();
    // The strict comparison keeps the lowest index on a tie. Scores are never negative, so the
    // first present candidate always beats the starting -1.
    if (result.scores[j] > bestScore) {
      bestScore = result.scores[j];
      result.bestIndex = static_cast<int32_t>(j);
    }
  }
  // Only other present candidates count. A tie for first leaves a gap of 0, which gives the floor
  // confidence of 0.4.
  float secondScore = 0.0f;
  for (size_t j = 0; j < candidates.size(); ++j)
    if (candidates[j].present && static_cast<int32_t>(j) != result.bestIndex)
      secondScore = std::max(secondScore, result.scores[j]);

  // Best 0.8 against second 0.6 gives 0.2 * 2.5 + 0.4 = 0.9. Any gap of 0.24 or more reaches the
  // 1.0 cap.
  result.confidence = std::min(1.0f, (bestScore - secondScore) * 2.5f + 0.4f);
  result.reason = ReasonText(candidates[result.bestIndex].name, partial[result.bestIndex], result.confidence);
  return result;
}

bool HunkContentMatches(const std::string& a, const std::string& b) {
  if (a == b) return true;
  if (a.empty() || b.empty()) return false;
  const size_t shorter = std::min(a.size(), b.size());
  const size_t longer = std::max(a.size(), b.size());
  // This is the 90 % rule in integers: 90 against 100 bytes gives 900 < 900, false, and passes,
  // while 89 gives 890 and fails.
  if (shorter * 10 < longer * 9) return false;
  if (std::count(a.begin(), a.end(), '\n') != std::count(b.begin(), b.end(), '\n')) return false;
  if (FirstLine(a) != FirstLine(b)) return false;
  if (LastLine(a) != LastLine(b)) return false;

  std::istringstream linesOfA(a), linesOfB(b);
  std::string lineOfA, lineOfB;
  for (size_t index = 0; std::getline(linesOfA, lineOfA) && std::getline(linesOfB, lineOfB); ++index)
    if (index % 10 == 0 && lineOfA != lineOfB) return false;
  return true;
}

}  // namespace Tarnwell
