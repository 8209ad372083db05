#pragma once
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace Tarnwell {

// Pair scores remembered for the life of a search engine. A key names the matcher and
// both files by path, size and modification time, so a file that changed is scored afresh.
// Safe on several threads at once; the lock is never held while a pair is scored.
class PairScoreCache {
 public:
  // Stored pairs at most; later pairs are scored every time (the table is quadratic in the
  // number of files searched).
  static constexpr size_t maxEntries = 250000;

  // The key of a pair, the same for (a, b) and (b, a); none when either file can't be
  // examined (such a pair is never cached).
  static std::optional<std::string> MakeCacheKey(const std::string& matcherName, const std::string& a,
                                                 const std::string& b);

  std::optional<double> Find(const std::string& key);
  // Stores (or replaces) a score while there is room.
  void Store(const std::string& key, double score);

 private:
  std::map<std::string, double> scores_;
  std::mutex mutex_;
};

}  // namespace Tarnwell
