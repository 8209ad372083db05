/*
 * Runs the similarity searches. Each FindDuplicates or FindSimilar call builds a Search holding
 * the paths, threshold, per-search image hash and text item-set tables and the result list, then
 * fans pair scoring out over the thread pool with RunOnPool. ScorePair chooses the route by
 * matcher kind, ComputeSimilarity sends non-image scores through the engine-wide PairScoreCache,
 * Keep appends qualifying pairs under the search's mutex, and BestFirst sorts them after every
 * task has ended.
 */
#include "engine/similarity/similarity_engine.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "core/logger.h"
#include "core/task_group.h"
#include "core/thread_pool.h"
#include "engine/similarity/average_hash_matcher.h"
#include "engine/similarity/difference_hash_matcher.h"
#include "engine/similarity/image_hash_table.h"
#include "engine/similarity/jaccard_matcher.h"
#include "engine/similarity/line_similarity_matcher.h"
#include "engine/similarity/path_memo_table.h"
#include "engine/similarity/text_set_matcher.h"
#include "platform/ascii_text.h"

namespace Tarnwell {
namespace {

// Runs task(0) … task(count − 1) on the process-wide pool and waits for all of them. A task
// that throws is logged and ends early; the others go on. When the pool refuses a task,
// the tasks already queued are waited for before the error goes on, since they use the
// caller's state.
void RunOnPool(size_t count, const std::function<void(size_t)>& task) {
  TaskGroup<void> tasks;
  for (size_t i = 0; i < count; ++i)
    tasks.Add(ThreadPool::Instance()->Submit([&task, i] {
      try {
        task(i);
      } catch (const std::exception& e) {
        Logger::Instance().Error(std::string("SimilarityEngine: search task failed: ") + e.what());
      }
    }));
  tasks.WaitAll();
}

std::vector<SimilarityResult> BestFirst(std::vector<SimilarityResult> results) {
  // std::sort is not stable, which is why equal scores have no fixed order.
  std::sort(results.begin(), results.end(),
            [](const SimilarityResult& a, const SimilarityResult& b) { return a.similarity > b.similarity; });
  return results;
}

}  // namespace

// The state of one running search; paths holds every file its pairs refer to by index.
struct SimilarityEngine::Search {
  Search(std::vector<std::string> searchPaths, double minimum, const std::vector<const ImageHashMatcher*>& imageMatchers,
         const std::vector<const TextSetMatcher*>& textMatchers)
      : paths(std::move(searchPaths)), threshold(minimum), hashes(paths, imageMatchers), texts(paths, textMatchers) {}

  const std::vector<std::string> paths;
  const double threshold;
  ImageHashTable hashes;
  // Each text file is read and split once per matcher: scoring every pair from the files
  // read and split them again for each of the n − 1 pairs a file is in.
  PathMemoTable<TextSetMatcher, TextSetMatcher::ItemSet> texts;
  std::atomic<uint64_t> completed{0};
  std::mutex resultMutex;
  std::vector<SimilarityResult> results;
};

SimilarityEngine::SimilarityEngine() {
  matchers_.push_back(std::make_unique<JaccardMatcher>());
  matchers_.push_back(std::make_unique<LineSimilarityMatcher>());
  matchers_.push_back(std::make_unique<DifferenceHashMatcher>());
  matchers_.push_back(std::make_unique<AverageHashMatcher>());
  // Each matcher goes into the image list, the text list or neither, and each Search gets one memo
  // row per matcher in those lists.
  for (const auto& matcher : matchers_) {
    if (auto image = dynamic_cast<const ImageHashMatcher*>(matcher.get())) imageMatchers_.push_back(image);
    if (auto text = dynamic_cast<const TextSetMatcher*>(matcher.get())) textMatchers_.push_back(text);
  }
}

SimilarityEngine::~SimilarityEngine() = default;

std::vector<SimilarityResult> SimilarityEngine::FindDuplicates(const std::vector<std::string>& paths,
                                                               double threshold) {
  // Cleared before the early return, so a cancel aimed at an earlier search does not stop this
  // one.
  cancelled = false;
  if (paths.size() < 2) return {};
  Search search(paths, threshold, imageMatchers_, textMatchers_);
  size_t count = paths.size();
  std::vector<const SimilarityMatcher*> rowMatchers(count);
  std::vector<size_t> imageRows;
  for (size_t i = 0; i < count; ++i) {
    rowMatchers[i] = FindMatcher(paths[i]);
    // A path with no matcher fails this dynamic_cast, so it adds no image row.
    if (dynamic_cast<const ImageHashMatcher*>(rowMatchers[i])) imageRows.push_back(i);
  }

  // Decode the images first, in parallel, so that the rows find every hash ready.
  RunOnPool(imageRows.size(), [&](size_t k) {
    if (cancelled) return;
    size_t row = imageRows[k];
    search.hashes.Get(static_cast<const ImageHashMatcher&>(*rowMatchers[row]), row);
  });

  // Example: 5 paths give 5 × 4 / 2 = 10 pairs.
  uint64_t total = static_cast<uint64_t>(count) * (count - 1) / 2;
  // One task per row i scores (i, j) for each j > i, so each unordered pair is scored once and
  // early rows hold the most pairs.
  RunOnPool(count, [&](size_t i) {
    // A skipped row counts none of its pairs, so completed can end below total and the last
    // percentage below 100.
    if (cancelled || !rowMatchers[i]) return;
    const SimilarityMatcher& matcher = *rowMatchers[i];
    for (size_t j = i + 1; j < count; ++j) {
      if (cancelled) return;
      Keep(search, matcher, i, j, ScorePair(matcher, search, i, j));
      uint64_t completed = search.completed.fetch_add(1) + 1;
      // Example: with 10 pairs the callback fires only at the 8th, with 80.
      if (completed % 8 == 0) ReportProgress(completed, total);
    }
  });
  return BestFirst(std::move(search.results));
}

std::vector<SimilarityResult> SimilarityEngine::FindSimilar(const std::string& target,
                                                            const std::vector<std::string>& candidates,
                                                            double threshold) {
  cancelled = false;
  const SimilarityMatcher* matcher = FindMatcher(target);
  if (!matcher) {
    Logger::Instance().Warning("No matcher found for file type: " + target);
    return {};
  }
  // The target goes after the candidates, so index candidates.size() names it in the Search
  // tables.
  std::vector<std::string> paths = candidates;
  paths.push_back(target);
  Search search(std::move(paths), threshold, imageMatchers_, textMatchers_);
  size_t targetIndex = candidates.size();
  uint64_t total = candidates.size();
  RunOnPool(candidates.size(), [&](size_t i) {
    if (cancelled) return;
    // Paths are compared as strings, so the same file under another spelling is still scored.
    if (candidates[i] == target) {
      ++search.completed;
      return;
    }
    Keep(search, *matcher, targetIndex, i, ScorePair(*matcher, search, targetIndex, i));
    // Example: 4 candidates report 25, 50, 75 and 100, not always in that order across threads.
    ReportProgress(++search.completed, total);
  });
  return BestFirst(std::move(search.results));
}

const SimilarityMatcher* SimilarityEngine::FindMatcher(const std::string& path) const {
  // extension() keeps the leading dot, as the dotted extension lists expect; a path with no
  // extension gives an empty string.
  std::string extension = AsciiLower(std::filesystem::path(path).extension().string());
  for (const auto& matcher : matchers_)
    if (matcher->CanHandle(extension)) return matcher.get();
  return nullptr;
}

double SimilarityEngine::ScorePair(const SimilarityMatcher& matcher, Search& search, size_t a, size_t b) {
  // Image pairs bypass ComputeSimilarity, so their scores are never cached.
  if (auto image = dynamic_cast<const ImageHashMatcher*>(&matcher)) {
    std::optional<uint64_t> hashA = search.hashes.Get(*image, a);
    // b's hash is not fetched when a's is missing; either missing scores 0.0.
    std::optional<uint64_t> hashB = hashA ? search.hashes.Get(*image, b) : std::nullopt;
    return hashA && hashB ? ImageHashMatcher::CompareHashes(*hashA, *hashB) : 0.0;
  }
  const std::string& pathA = search.paths[a];
  const std::string& pathB = search.paths[b];
  if (auto text = dynamic_cast<const TextSetMatcher*>(&matcher)) {
    // Item sets are built lazily: a pair found in the cache never calls score(), so a file's set
    // is built only when some pair of it misses.
    auto itemSet = [text](const std::string& path) { return text->ItemSetOfFile(path); };
    return ComputeSimilarity(matcher, pathA, pathB, [&] {
      return TextSetMatcher::Similarity(search.texts.Get(*text, a, itemSet), search.texts.Get(*text, b, itemSet));
    });
  }
  return ComputeSimilarity(matcher, pathA, pathB, [&] { return matcher.Similarity(pathA, pathB); });
}

double SimilarityEngine::ComputeSimilarity(const SimilarityMatcher& matcher, const std::string& a, const std::string& b,
                                           const std::function<double()>& score) {
  std::optional<std::string> key =
      cacheEnabled ? PairScoreCache::MakeCacheKey(matcher.GetName(), a, b) : std::nullopt;
  if (!key) return score();
  // Two threads that miss the same key both score it, and the later Store replaces the earlier
  // score.
  if (std::optional<double> cached = cache_.Find(*key)) return *cached;
  const double scored = score();
  cache_.Store(*key, scored);
  return scored;
}

void SimilarityEngine::Keep(Search& search, const SimilarityMatcher& matcher, size_t a, size_t b, double score) {
  // Written in negated form so that a NaN score is dropped too.
  if (!(score >= search.threshold)) return;
  SimilarityResult result{search.paths[a], search.paths[b], score, matcher.GetName(), SimilarityDetails(score)};
  std::lock_guard<std::mutex> lock(search.resultMutex);
  search.results.push_back(std::move(result));
}

void SimilarityEngine::ReportProgress(uint64_t completed, uint64_t total) const {
  if (total == 0 || !progressCallback) return;
  // Widening to 128 bits keeps completed × 100 from overflowing; e.g. 3 of 7 pairs gives 300 / 7 =
  // 42.
  progressCallback(static_cast<int>(static_cast<unsigned __int128>(completed) * 100 / total));
}

}  // namespace Tarnwell
