#include "viewer/model/merge_recommendation.h"

#include <gtest/gtest.h>

#include <limits>

namespace Tarnwell {
namespace {

RecommendationCandidate Present(std::string name, std::string content, int64_t time = 0) {
  const uint64_t size = content.size();
  return {std::move(name), std::move(content), size, time, true};
}

RecommendationCandidate Absent(std::string name) { return {std::move(name), "", 0, 0, false}; }

TEST(RecommendMergeSource, WithoutPresentCandidatesRecommendsNothing) {
  const MergeRecommendation none = RecommendMergeSource({});
  EXPECT_EQ(none.bestIndex, -1);
  EXPECT_EQ(none.confidence, 0.0f);
  EXPECT_EQ(none.reason, "");
  EXPECT_TRUE(none.scores.empty());

  const MergeRecommendation absent = RecommendMergeSource({Absent("A"), Absent("B")});
  EXPECT_EQ(absent.bestIndex, -1);
  EXPECT_EQ(absent.reason, "");
  EXPECT_EQ(absent.scores, (std::vector<float>{0.0f, 0.0f}));
}

TEST(RecommendMergeSource, TheOnlyPresentCandidateIsCertain) {
  const MergeRecommendation only = RecommendMergeSource({Absent("Left"), Present("Right", "x\n"), Absent("Base")});
  EXPECT_EQ(only.bestIndex, 1);
  EXPECT_EQ(only.confidence, 1.0f);
  EXPECT_EQ(only.scores, (std::vector<float>{0.0f, 1.0f, 0.0f}));
  EXPECT_EQ(only.reason, "Only Right has this file.");
}

TEST(RecommendMergeSource, ScoresAndReasonsFollowTheWeights) {
  // Different texts, equal times, sizes 10 and 5: 0.4 + 0.2 + 0.1 against 0.4 + 0.1 + 0.1.
  const MergeRecommendation larger =
      RecommendMergeSource({Present("Source 1", "abcdefghi\n"), Present("Source 2", "wxyz\n")});
  EXPECT_EQ(larger.bestIndex, 0);
  EXPECT_FLOAT_EQ(larger.scores[0], 0.7f);
  EXPECT_FLOAT_EQ(larger.scores[1], 0.6f);
  EXPECT_EQ(larger.reason, "Source 1 recommended (most recently modified, largest file).  Confidence: 65%.");

  // Two agreeing versions of size 1 against a different one of size 2: a tie at 0.9 that the
  // lower index wins, at the lowest confidence.
  const MergeRecommendation agreeing =
      RecommendMergeSource({Present("Source 1", "a"), Present("Source 2", "a"), Present("Third", "bc")});
  EXPECT_EQ(agreeing.bestIndex, 0);
  EXPECT_FLOAT_EQ(agreeing.scores[0], 0.9f);
  EXPECT_FLOAT_EQ(agreeing.scores[1], 0.9f);
  EXPECT_FLOAT_EQ(agreeing.scores[2], 0.7f);
  EXPECT_FLOAT_EQ(agreeing.confidence, 0.4f);
  EXPECT_EQ(agreeing.reason,
            "Source 1 recommended (most recently modified, matches majority of sources).  Confidence: 40%.");
}

TEST(RecommendMergeSource, NewerTimesWinAndAbsentCandidatesStayOut) {
  // The absent candidate's old time and large size count for nothing.
  RecommendationCandidate old = Absent("Gone");
  old.modifiedTime = -5;
  old.size = 1000;
  const MergeRecommendation newer =
      RecommendMergeSource({Present("Old", "same\n", 100), old, Present("New", "same\n", 200)});
  EXPECT_EQ(newer.bestIndex, 2);
  EXPECT_EQ(newer.scores[1], 0.0f);
  EXPECT_FLOAT_EQ(newer.scores[0], 0.3f + 0.2f + 0.1f);
  EXPECT_FLOAT_EQ(newer.scores[2], 0.3f + 0.4f + 0.2f + 0.1f);
  EXPECT_EQ(newer.reason,
            "New recommended (most recently modified, matches majority of sources, largest file).  Confidence: 100%.");

  // Times at both ends of the range neither overflow nor lose the order.
  const MergeRecommendation extremes =
      RecommendMergeSource({Present("Min", "a", std::numeric_limits<int64_t>::min()),
                            Present("Max", "b", std::numeric_limits<int64_t>::max())});
  EXPECT_EQ(extremes.bestIndex, 1);
  EXPECT_FLOAT_EQ(extremes.scores[1], 0.4f + 0.2f + 0.1f);
}

TEST(RecommendMergeSource, AnEmptyVersionHasNoExistenceOrSize) {
  const MergeRecommendation result = RecommendMergeSource({Present("Empty", ""), Present("Full", "x\n")});
  EXPECT_EQ(result.bestIndex, 1);
  EXPECT_FLOAT_EQ(result.scores[0], 0.4f);
  EXPECT_FLOAT_EQ(result.scores[1], 0.7f);
}

// "h", a middle line of width characters and "t", each ended by a line feed.
std::string Framed(size_t width) { return "h\n" + std::string(width, 'm') + "\nt\n"; }

std::string ThirtyLines(int changedLine) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += (i == changedLine ? "line X\n" : "line " + std::to_string(i % 10) + "\n");
  return text;
}

TEST(HunkContentMatches, DecidesByLengthLinesAndEveryTenthLine) {
  const struct {
    std::string a;
    std::string b;
    bool matches;
  } cases[] = {
      {"", "", true},
      {"same\n", "same\n", true},
      {"", "x", false},
      {Framed(95), Framed(84), false},  // 100 against 89 bytes: under 90 %
      {Framed(95), Framed(85), true},   // 100 against 90: the line rules decide
      {"a\nb\n", "a\nbb", false},                            // line feeds differ
      {"a\nx", "b\nx", false},                               // first lines differ
      {"a\nb\n", "a\nc\n", false},                           // last lines differ
      {"a\nb", "a\nc", true},  // the last line is "a"; line 1 is no tenth line
      {ThirtyLines(-1), ThirtyLines(5), true},
      {ThirtyLines(-1), ThirtyLines(10), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HunkContentMatches(c.a, c.b), c.matches) << '"' << c.a << "\" / \"" << c.b << '"';
    EXPECT_EQ(HunkContentMatches(c.b, c.a), c.matches) << "symmetric: \"" << c.b << "\" / \"" << c.a << '"';
  }
}

}  // namespace
}  // namespace Tarnwell
