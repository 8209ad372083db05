#include "engine/hash_cache.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <iterator>

#include "platform/file_time.h"
#include "platform/hex.h"
#include "platform/state_file.h"
#include "platform/text_lines.h"
#include "platform/user_folders.h"

namespace Tarnwell {
namespace {

// A decimal number after optional leading blanks; trailing characters are ignored.
template <class Number>
bool ParseLeadingNumber(std::string_view text, Number& value) {
  size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  const char* first = text.data() + start;
  const char* last = text.data() + text.size();
  auto [end, error] = std::from_chars(first, last, value);
  return error == std::errc() && end != first;
}

struct CacheLine {
  std::string_view path;
  uint64_t size = 0;
  int64_t mtime = 0;
  std::string_view digest;
};

// One "path|size|mtime|digest" line; the path may itself contain '|'.
bool ParseCacheLine(std::string_view line, CacheLine& parsed) {
  size_t hashBar = line.rfind('|');
  if (hashBar == std::string_view::npos || hashBar == 0) return false;
  size_t timeBar = line.rfind('|', hashBar - 1);
  if (timeBar == std::string_view::npos || timeBar == 0) return false;
  size_t sizeBar = line.rfind('|', timeBar - 1);
  if (sizeBar == std::string_view::npos) return false;
  parsed.digest = line.substr(hashBar + 1);
  if (parsed.digest.empty()) return false;
  if (!ParseLeadingNumber(line.substr(sizeBar + 1, timeBar - sizeBar - 1), parsed.size)) return false;
  if (!ParseLeadingNumber(line.substr(timeBar + 1, hashBar - timeBar - 1), parsed.mtime)) return false;
  parsed.path = line.substr(0, sizeBar);
  return true;
}

bool Matches(const HashCacheEntry& entry, uint64_t size, int64_t lastWriteTime) {
  if (entry.size != size) return false;
  if (entry.fullResolution) return entry.time == lastWriteTime;
  return entry.time == lastWriteTime / kTicksPerSecond;
}

}  // namespace

// Holds the locks of all shards, taken in index order (the one order every caller uses).
class HashCache::AllShardsLock {
 public:
  explicit AllShardsLock(std::array<Shard, kShardCount>& shards) : shards_(shards) {
    for (Shard& shard : shards_) shard.mutex.lock();
  }
  ~AllShardsLock() {
    for (Shard& shard : shards_) shard.mutex.unlock();
  }
  AllShardsLock(const AllShardsLock&) = delete;
  AllShardsLock& operator=(const AllShardsLock&) = delete;

 private:
  std::array<Shard, kShardCount>& shards_;
};

HashCache& HashCache::Instance() {
  static HashCache cache(GetCachePath());
  return cache;
}

std::string HashCache::GetCachePath() {
  std::string folder = RoamingAppDataFolder();
  return folder.empty() ? std::string() : folder + "/hash_cache.dat";
}

HashCache::HashCache(std::string cacheFile) : cacheFile_(std::move(cacheFile)) {}

void HashCache::AddEntry(Shard& shard, std::string_view path, size_t pathHash, HashCacheEntry entry) {
  // A shard's share of a full cache, with paths of 64 bytes, so that filling the cache
  // never copies a shard's storage to grow it.
  constexpr size_t kShardShare = kMaxEntries / kShardCount + kMaxEntries / kShardCount / 8;
  if (shard.entries.Size() == 0) shard.entries.Reserve(kShardShare, kShardShare * 64);
  shard.entries.Add(path, pathHash, std::move(entry));
}

HashCache::Shard& HashCache::ShardOf(size_t pathHash) { return shards_[pathHash % kShardCount]; }

std::string HashCache::Lookup(const std::string& path, uint64_t size, int64_t lastWriteTime) {
  EnsureLoaded();
  const size_t pathHash = std::hash<std::string_view>{}(path);
  Shard& shard = ShardOf(pathHash);
  {
    std::lock_guard<std::mutex> guard(shard.mutex);
    const HashCacheEntry* found = shard.entries.Find(path, pathHash);
    if (found && Matches(*found, size, lastWriteTime)) {
      ++hits;
      return found->digest.Text();
    }
  }
  ++misses;
  return {};
}

void HashCache::Insert(const std::string& path, uint64_t size, int64_t lastWriteTime, const std::string& hash) {
  HashCacheEntry entry{size, lastWriteTime, true, CachedDigest(hash)};
  const size_t pathHash = std::hash<std::string_view>{}(path);
  Shard& shard = ShardOf(pathHash);
  {
    std::lock_guard<std::mutex> guard(shard.mutex);
    if (TryInsertWithinCap(shard, path, pathHash, entry)) return;
  }
  // The cache may be full: evict and insert as one step, so that no other insert slips in
  // between and every insert drops a tenth at most once.
  AllShardsLock all(shards_);
  if (count_ >= kMaxEntries) EvictTenth();
  if (HashCacheEntry* found = shard.entries.Find(path, pathHash)) {
    *found = std::move(entry);
  } else {
    AddEntry(shard, path, pathHash, std::move(entry));
    ++count_;
  }
}

bool HashCache::TryInsertWithinCap(Shard& shard, std::string_view path, size_t pathHash, HashCacheEntry& entry) {
  if (HashCacheEntry* found = shard.entries.Find(path, pathHash)) {
    if (count_ >= kMaxEntries) return false;
    *found = std::move(entry);
    return true;
  }
  // Claim the new entry's place in the count before adding it, so that racing inserts into
  // other shards cannot together pass the cap.
  size_t count = count_.load();
  do {
    if (count >= kMaxEntries) return false;
  } while (!count_.compare_exchange_weak(count, count + 1));
  AddEntry(shard, path, pathHash, std::move(entry));
  return true;
}

void HashCache::EvictTenth() {
  // The map keeps no recency order, so this drops an arbitrary tenth: a tenth of each shard,
  // then the few left over by the rounding from the first shards.
  const size_t target = count_ / 10;
  size_t dropped = 0;
  for (Shard& shard : shards_) dropped += shard.entries.EraseFirst(shard.entries.Size() / 10);
  for (Shard& shard : shards_) {
    if (dropped == target) break;
    dropped += shard.entries.EraseFirst(std::min(shard.entries.Size(), target - dropped));
  }
  count_ -= dropped;
}

void HashCache::EnsureLoaded() {
  std::call_once(loadOnce_, [this] { Load(); });
}

void HashCache::Load() {
  if (cacheFile_.empty()) return;
  std::string text;
  if (!ReadStateFileBytes(cacheFile_, text)) return;
  AllShardsLock all(shards_);
  CacheLine line;
  for (std::string_view lineText : SplitTextLineViews(text)) {
    if (lineText.ends_with('\r')) lineText.remove_suffix(1);
    if (!ParseCacheLine(lineText, line)) continue;
    const size_t pathHash = std::hash<std::string_view>{}(line.path);
    Shard& shard = ShardOf(pathHash);
    HashCacheEntry entry{line.size, line.mtime, false, CachedDigest(line.digest)};
    if (HashCacheEntry* found = shard.entries.Find(line.path, pathHash)) {
      *found = std::move(entry);
    } else {
      AddEntry(shard, line.path, pathHash, std::move(entry));
      ++count_;
    }
  }
}

void HashCache::Clear() {
  AllShardsLock all(shards_);
  for (Shard& shard : shards_) shard.entries.Clear();
  count_ = 0;
}

size_t HashCache::Size() {
  AllShardsLock all(shards_);
  return count_;
}

}  // namespace Tarnwell
