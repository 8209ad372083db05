/*
 * Remembers pair scores under keys made from the matcher name and both files' identities.
 * MakeCacheKey builds the key, and Find and Store each take the one mutex, so a caller looks up,
 * scores outside the lock, then stores.
 */
#include "engine/similarity/pair_score_cache.h"

#include <filesystem>

namespace Tarnwell {
namespace {

// Path, size and modification time, NUL-separated: no path holds a NUL byte, so distinct
// files never give the same text.
std::optional<std::string> FileIdentity(const std::string& path) {
  std::error_code error;
  uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  auto modified = std::filesystem::last_write_time(path, error);
  if (error) return std::nullopt;
  return path + '\0' + std::to_string(size) + '\0' + std::to_string(modified.time_since_epoch().count());
}

}  // namespace

std::optional<std::string> PairScoreCache::MakeCacheKey(const std::string& matcherName, const std::string& a,
                                                        const std::string& b) {
  std::optional<std::string> first = FileIdentity(a);
  // b is examined only when a could be; if either fails there is no key.
  std::optional<std::string> second = first ? FileIdentity(b) : std::nullopt;
  if (!second) return std::nullopt;
  // Ordering the two identities makes (a, b) and (b, a) give the same key.
  if (*second < *first) std::swap(first, second);
  return matcherName + '\0' + *first + '\0' + *second;
}

std::optional<double> PairScoreCache::Find(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = scores_.find(key);
  if (found == scores_.end()) return std::nullopt;
  return found->second;
}

void PairScoreCache::Store(const std::string& key, double score) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = scores_.find(key);
  // Once maxEntries keys are held, new keys are dropped, but a key already present can still have
  // its score replaced.
  if (found != scores_.end())
    found->second = score;
  else if (scores_.size() < maxEntries)
    scores_.emplace(key, score);
}

}  // namespace Tarnwell
