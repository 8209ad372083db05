#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/similarity/image_hash_matcher.h"
#include "engine/similarity/pair_score_cache.h"
#include "engine/similarity/similarity_matcher.h"
#include "engine/similarity/similarity_result.h"
#include "engine/similarity/text_set_matcher.h"

namespace Tarnwell {

// Finds alike files among local paths: pairs alike to each other (FindDuplicates) or files
// alike to one target (FindSimilar). Each file's matcher is chosen by its extension; pairs
// are scored on the process-wide thread pool, and those whose score reaches the threshold
// come back best first (the order of equal scores is not fixed).
//
// A search runs on its caller's thread, which must not be a pool worker, and blocks until
// its tasks end. Each image is decoded, and each text file read and split, at most once per
// search; text pair scores are kept for the engine's life, keyed by both files' path, size and
// modification time. The engine must outlive every search running on it.
class SimilarityEngine {
 public:
  // Registers JaccardMatcher, LineSimilarityMatcher, DifferenceHashMatcher and
  // AverageHashMatcher, in that order (so an image always goes to dHash).
  SimilarityEngine();
  ~SimilarityEngine();
  SimilarityEngine(const SimilarityEngine&) = delete;
  SimilarityEngine& operator=(const SimilarityEngine&) = delete;

  // Every pair (paths[i], paths[j]), i < j, scored by the matcher of paths[i]; a path that
  // no matcher claims starts no pairs (it is still the second file of earlier ones).
  // Progress: every 8 scored pairs, the percentage of all n × (n − 1) / 2 pairs.
  // Throws the pool's runtime error when the pool is stopped.
  std::vector<SimilarityResult> FindDuplicates(const std::vector<std::string>& paths, double threshold);

  // Every candidate scored against target by target's matcher (a candidate equal to target
  // is skipped). No matcher for target: a WARNING in the log and no results.
  // Progress: after each candidate, the percentage of candidates done.
  std::vector<SimilarityResult> FindSimilar(const std::string& target, const std::vector<std::string>& candidates,
                                            double threshold);

  // The first registered matcher that takes path's extension (ASCII case ignored), or null.
  const SimilarityMatcher* FindMatcher(const std::string& path) const;

  // Called with a percentage during a search when set; runs on pool threads.
  std::function<void(int)> progressCallback;
  // Set by the owner, from any thread, to stop a running search: it stops scoring and
  // returns the pairs kept so far. Each search clears it when it starts.
  std::atomic<bool> cancelled{false};
  // Whether text pair scores go through the cache.
  bool cacheEnabled = true;

 private:
  struct Search;

  // Scores paths[a] against paths[b]: image pairs from the search's hashes, text pairs from its
  // item sets, the others by the matcher, all but images through ComputeSimilarity.
  double ScorePair(const SimilarityMatcher& matcher, Search& search, size_t a, size_t b);
  // The score of (a, b) by matcher, through the cache when cacheEnabled; score() scores a pair
  // the cache lacks.
  double ComputeSimilarity(const SimilarityMatcher& matcher, const std::string& a, const std::string& b,
                           const std::function<double()>& score);
  // Keeps (paths[a], paths[b]) when score reaches the threshold.
  static void Keep(Search& search, const SimilarityMatcher& matcher, size_t a, size_t b, double score);
  void ReportProgress(uint64_t completed, uint64_t total) const;

  std::vector<std::unique_ptr<SimilarityMatcher>> matchers_;
  std::vector<const ImageHashMatcher*> imageMatchers_;  // those of matchers_ that hash images
  std::vector<const TextSetMatcher*> textMatchers_;     // those of matchers_ that score item sets
  PairScoreCache cache_;
};

}  // namespace Tarnwell
