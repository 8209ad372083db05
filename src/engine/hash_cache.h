#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/hash_cache_table.h"

namespace Tarnwell {

// Digests of files keyed by path (byte for byte), size and last-write time. The process-wide
// instance can be seeded from hash_cache.dat in the roaming app-data folder, which holds one
// "path|size|mtime|digest" line per file; the file is read once and never written. Safe for
// concurrent use: the entries are spread over shards, each with its own lock, so calls on
// different files rarely wait for each other.
class HashCache {
 public:
  // An insert into a cache of this many entries or more first drops a tenth of them.
  static constexpr size_t kMaxEntries = 100000;

  // The process-wide cache, seeded from GetCachePath().
  static HashCache& Instance();

  // <roaming app-data>/hash_cache.dat, or empty when that folder is unknown.
  static std::string GetCachePath();

  // A cache seeded from cacheFile (empty: none).
  explicit HashCache(std::string cacheFile);
  HashCache(const HashCache&) = delete;
  HashCache& operator=(const HashCache&) = delete;

  // The digest stored for path when its size and time match, else empty; counts a hit or a
  // miss. lastWriteTime is in 100-ns ticks since 1601; it must equal an entry made in this
  // process exactly, and match a file entry's whole seconds. Loads the file first.
  std::string Lookup(const std::string& path, uint64_t size, int64_t lastWriteTime);

  // Creates or overwrites the entry of path. Does not load the file.
  void Insert(const std::string& path, uint64_t size, int64_t lastWriteTime, const std::string& hash);

  // Reads the cache file on the first call in the cache's life; a missing or unreadable file
  // is not retried.
  void EnsureLoaded();

  // Drops every entry; the file is not read again.
  void Clear();

  // The number of entries.
  size_t Size();

  std::atomic<uint64_t> hits{0};    // lookups that returned a digest
  std::atomic<uint64_t> misses{0};  // lookups that returned nothing

 private:
  static constexpr size_t kShardCount = 32;

  // A cache line of its own, so that threads working on different shards do not slow each other.
  struct alignas(64) Shard {
    std::mutex mutex;  // guards entries
    HashCacheTable entries;
  };
  class AllShardsLock;

  Shard& ShardOf(size_t pathHash);
  // Adds an entry the shard does not hold, under its lock.
  static void AddEntry(Shard& shard, std::string_view path, size_t pathHash, HashCacheEntry entry);  // pathHash: std::hash of the path
  void Load();  // reads the cache file; once, through loadOnce_
  // Stores the entry under the shard's lock alone when that keeps the cache within
  // kMaxEntries without an eviction; false (entry untouched) when an eviction may be due.
  bool TryInsertWithinCap(Shard& shard, std::string_view path, size_t pathHash, HashCacheEntry& entry);
  void EvictTenth();  // under all shards' locks

  std::string cacheFile_;
  std::array<Shard, kShardCount> shards_;
  // The number of entries of all shards. Changed only under the lock of the shard it counts
  // the change of, or under all of them, so under all locks it equals the shards' total.
  std::atomic<size_t> count_{0};
  std::once_flag loadOnce_;  // the load of the cache file has been attempted
};

}  // namespace Tarnwell
