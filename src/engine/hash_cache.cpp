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

// The value of each byte as a lower-case hexadecimal digit, or -1. A table, since branches on
// random digits are mispredicted half the time and would slow the loading of the cache file.
constexpr std::array<int8_t, 256> kLowerHexValues = [] {
  std::array<int8_t, 256> values{};
  values.fill(-1);
  for (int c = '0'; c <= '9'; ++c) values[c] = static_cast<int8_t>(c - '0');
  for (int c = 'a'; c <= 'f'; ++c) values[c] = static_cast<int8_t>(c - 'a' + 10);
  return values;
}();

int LowerHexValue(char c) { return kLowerHexValues[static_cast<unsigned char>(c)]; }

// Decodes text when it is exactly bytes.size() * 2 lower-case hexadecimal digits.
template <size_t N>
bool DecodeLowerHex(std::string_view text, std::array<uint8_t, N>& bytes) {
  if (text.size() != 2 * N) return false;
  for (size_t i = 0; i < N; ++i) {
    int high = LowerHexValue(text[2 * i]);
    int low = LowerHexValue(text[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    bytes[i] = static_cast<uint8_t>(high << 4 | low);
  }
  return true;
}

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

// Erases the first count entries of entries in its own order; returns count.
size_t EraseFirst(std::unordered_map<std::string, HashCacheEntry>& entries, size_t count) {
  entries.erase(entries.begin(), std::next(entries.begin(), static_cast<std::ptrdiff_t>(count)));
  return count;
}

// A map node holding path and entry, allocated before any shard is locked: an allocation
// under a shard's lock would make every thread that wants the shard wait for malloc too.
HashCacheEntries::node_type MakeNode(const std::string& path, HashCacheEntry entry) {
  thread_local HashCacheEntries scratch;  // keeps its bucket array from node to node
  return scratch.extract(scratch.emplace(path, std::move(entry)).first);
}

}  // namespace

CachedDigest::CachedDigest(std::string_view text) {
  if (!DecodeLowerHex(text, bytes_)) text_ = std::make_unique<const std::string>(text);
}

std::string CachedDigest::Text() const { return text_ ? *text_ : HexEncode(bytes_.data(), bytes_.size()); }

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

HashCache::Shard& HashCache::ShardOf(const std::string& path) {
  return shards_[std::hash<std::string>{}(path) % kShardCount];
}

std::string HashCache::Lookup(const std::string& path, uint64_t size, int64_t lastWriteTime) {
  EnsureLoaded();
  Shard& shard = ShardOf(path);
  {
    std::lock_guard<std::mutex> guard(shard.mutex);
    auto found = shard.entries.find(path);
    if (found != shard.entries.end() && Matches(found->second, size, lastWriteTime)) {
      ++hits;
      return found->second.digest.Text();
    }
  }
  ++misses;
  return {};
}

void HashCache::Insert(const std::string& path, uint64_t size, int64_t lastWriteTime, const std::string& hash) {
  HashCacheEntries::node_type node = MakeNode(path, HashCacheEntry{size, lastWriteTime, true, CachedDigest(hash)});
  Shard& shard = ShardOf(path);
  {
    std::lock_guard<std::mutex> guard(shard.mutex);
    if (TryInsertWithinCap(shard, node)) return;  // what is left of the node is freed unlocked
  }
  // The cache may be full: evict and insert as one step, so that no other insert slips in
  // between and every insert drops a tenth at most once.
  AllShardsLock all(shards_);
  if (count_ >= kMaxEntries) EvictTenth();
  auto found = shard.entries.find(node.key());
  if (found != shard.entries.end()) {
    found->second = std::move(node.mapped());
  } else {
    shard.entries.insert(std::move(node));
    ++count_;
  }
}

bool HashCache::TryInsertWithinCap(Shard& shard, HashCacheEntries::node_type& node) {
  auto found = shard.entries.find(node.key());
  if (found != shard.entries.end()) {
    if (count_ >= kMaxEntries) return false;
    found->second = std::move(node.mapped());
    return true;
  }
  // Claim the new entry's place in the count before adding it, so that racing inserts into
  // other shards cannot together pass the cap.
  size_t count = count_.load();
  do {
    if (count >= kMaxEntries) return false;
  } while (!count_.compare_exchange_weak(count, count + 1));
  shard.entries.insert(std::move(node));
  return true;
}

void HashCache::EvictTenth() {
  // The map keeps no recency order, so this drops an arbitrary tenth: a tenth of each shard,
  // then the few left over by the rounding from the first shards.
  const size_t target = count_ / 10;
  size_t dropped = 0;
  for (Shard& shard : shards_) dropped += EraseFirst(shard.entries, shard.entries.size() / 10);
  for (Shard& shard : shards_) {
    if (dropped == target) break;
    dropped += EraseFirst(shard.entries, std::min(shard.entries.size(), target - dropped));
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
    std::string path(line.path);
    Shard& shard = ShardOf(path);
    HashCacheEntry entry{line.size, line.mtime, false, CachedDigest(line.digest)};
    if (shard.entries.insert_or_assign(std::move(path), std::move(entry)).second) ++count_;
  }
}

void HashCache::Clear() {
  AllShardsLock all(shards_);
  for (Shard& shard : shards_) shard.entries.clear();
  count_ = 0;
}

size_t HashCache::Size() {
  AllShardsLock all(shards_);
  return count_;
}

}  // namespace Tarnwell
