#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace Tarnwell {

// One remembered digest.
struct HashCacheEntry {
  uint64_t size = 0;
  int64_t mtime = 0;  // whole seconds since 1601-01-01 UTC, the unit of hash_cache.dat
  std::string hash;
  // The full-resolution last-write time (100-ns ticks) of an entry made in this process.
  // Entries read from the file only know whole seconds and match at that resolution.
  std::optional<int64_t> lastWriteTime;
};

// Digests of files keyed by path (byte for byte), size and last-write time. The process-wide
// instance can be seeded from hash_cache.dat in the roaming app-data folder, which holds one
// "path|size|mtime|digest" line per file; the file is read once and never written. Safe for
// concurrent use.
class HashCache {
 public:
  // An insert into a map of this many entries or more first drops a tenth of them.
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
  void LoadOnce();  // reads the cache file on the first call; under mutex_

  std::string cacheFile_;
  std::unordered_map<std::string, HashCacheEntry> entries_;
  std::mutex mutex_;  // guards entries_ and loaded_
  bool loaded_ = false;
};

}  // namespace Tarnwell
