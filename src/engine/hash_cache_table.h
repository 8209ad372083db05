#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tarnwell {

// A digest as the cache holds it: 64 lower-case hexadecimal digits as their 32 bytes, any
// other text (the cache file may hold anything) as that text.
class CachedDigest {
 public:
  explicit CachedDigest(std::string_view text);

  // The digest text exactly as it was given.
  std::string Text() const;

 private:
  std::array<uint8_t, 32> bytes_{};
  std::unique_ptr<const std::string> text_;  // set only for a digest that is not lower-case hex
};

// One remembered digest.
struct HashCacheEntry {
  uint64_t size = 0;
  // Whole seconds since 1601-01-01 UTC (the unit of hash_cache.dat) for an entry read from the
  // file; the full-resolution last-write time (100-ns ticks) for an entry made in this process.
  int64_t time = 0;
  bool fullResolution = false;
  CachedDigest digest;
};

// Entries by path (byte for byte) in flat storage: the paths in one byte buffer, the entries
// in one array in the order they came, found through an open-addressing index. Adding an
// entry allocates only when one of the three grows, so a full cache costs no allocation per
// file. Not locked: its owner guards it.
class HashCacheTable {
 public:
  // The entry of path, or null; pathHash is std::hash of path.
  HashCacheEntry* Find(std::string_view path, size_t pathHash);

  // Adds an entry for a path that Find does not know.
  void Add(std::string_view path, size_t pathHash, HashCacheEntry entry);

  // Drops the count entries that came first (at most all), then packs what is left.
  size_t EraseFirst(size_t count);

  // Room for this many entries and path bytes without growing; memory that is reserved but
  // not yet used is never touched.
  void Reserve(size_t entries, size_t pathBytes);

  size_t Size() const { return entries_.size(); }
  void Clear();

 private:
  struct Stored {
    size_t pathHash;
    uint32_t pathOffset;  // into paths_
    uint32_t pathLength;
    HashCacheEntry entry;
  };

  std::string_view PathOf(const Stored& stored) const { return {paths_.data() + stored.pathOffset, stored.pathLength}; }
  size_t SlotOf(size_t pathHash) const { return (pathHash >> 5) & (index_.size() - 1); }  // the low bits pick the shard
  void Reindex(size_t slotCount);

  std::string paths_;
  std::vector<Stored> entries_;
  std::vector<uint32_t> index_;  // entry index + 1, 0 for a free slot; a power of two in size
};

}  // namespace Tarnwell
