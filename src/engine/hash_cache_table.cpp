/*
 * Implements the open-addressed table behind each HashCache shard and the compact digest it
 * stores. Entries sit in insertion order in one vector, with their paths packed end to end in one
 * string. A power-of-two index holds each entry's position plus one, zero marking an empty slot,
 * and is probed linearly from SlotOf(pathHash). Add grows the index to keep it at most half full,
 * and EraseFirst drops the oldest entries, repacks the paths and rebuilds the index.
 */
#include "engine/hash_cache_table.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <utility>

#include "platform/hex.h"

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

}  // namespace

CachedDigest::CachedDigest(std::string_view text) {
  // Text that is not exactly lower-case hexadecimal of the array's length, such as upper-case
  // digits, is kept as written, so Text() returns it unchanged.
  if (!DecodeLowerHex(text, bytes_)) text_ = std::make_unique<const std::string>(text);
}

std::string CachedDigest::Text() const { return text_ ? *text_ : HexEncode(bytes_.data(), bytes_.size()); }


HashCacheEntry* HashCacheTable::Find(std::string_view path, size_t pathHash) {
  if (index_.empty()) return nullptr;
  // The probe stops only at an empty slot; Add keeps at least half the slots empty, so one is
  // always reached, and masking with size-1 relies on the power-of-two size.
  for (size_t slot = SlotOf(pathHash);; slot = (slot + 1) & (index_.size() - 1)) {
    const uint32_t held = index_[slot];
    if (held == 0) return nullptr;
    Stored& stored = entries_[held - 1];
    if (stored.pathHash == pathHash && PathOf(stored) == path) return &stored.entry;
  }
}

void HashCacheTable::Reserve(size_t entries, size_t pathBytes) {
  entries_.reserve(entries);
  paths_.reserve(pathBytes);
  // An index of at least twice the entries, rounded up to a power of two, lets the table fill to
  // `entries` without reindexing: 3000 entries give 6000, so 8192 slots.
  if (index_.size() < entries * 2) Reindex(std::bit_ceil(entries * 2));
}

void HashCacheTable::Add(std::string_view path, size_t pathHash, HashCacheEntry entry) {
  // With 8 entries and 16 slots, a ninth gives 18 > 16, so the index doubles to 32 before the
  // insert.
  if ((entries_.size() + 1) * 2 > index_.size()) Reindex(std::max<size_t>(16, index_.size() * 2));
  entries_.push_back(Stored{pathHash, static_cast<uint32_t>(paths_.size()), static_cast<uint32_t>(path.size()),
                            std::move(entry)});
  paths_.append(path);
  size_t slot = SlotOf(pathHash);
  while (index_[slot] != 0) slot = (slot + 1) & (index_.size() - 1);
  // Position plus one, since zero marks an empty slot; the entry just pushed sits at size()-1.
  index_[slot] = static_cast<uint32_t>(entries_.size());
}

size_t HashCacheTable::EraseFirst(size_t count) {
  count = std::min(count, entries_.size());
  if (count == 0) return 0;
  // Add appends, so the front holds the oldest entries; every later entry's position shifts, hence
  // the full Reindex below.
  entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(count));
  // The paths lie in the entries' order, so packing them front to back moves each at most
  // onto bytes already passed.
  size_t packed = 0;
  for (Stored& stored : entries_) {
    std::memmove(paths_.data() + packed, paths_.data() + stored.pathOffset, stored.pathLength);
    stored.pathOffset = static_cast<uint32_t>(packed);
    packed += stored.pathLength;
  }
  paths_.resize(packed);
  Reindex(index_.size());
  return count;
}

void HashCacheTable::Clear() {
  // Swapping with empties releases the storage, and an empty index_ makes Find return at once.
  std::string().swap(paths_);
  std::vector<Stored>().swap(entries_);
  std::vector<uint32_t>().swap(index_);
}

void HashCacheTable::Reindex(size_t slotCount) {
  index_.assign(slotCount, 0);
  for (size_t i = 0; i < entries_.size(); ++i) {
    size_t slot = SlotOf(entries_[i].pathHash);
    while (index_[slot] != 0) slot = (slot + 1) & (index_.size() - 1);
    index_[slot] = static_cast<uint32_t>(i + 1);
  }
}

}  // namespace Tarnwell
