#include "analysis/lcs_bit_table.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace Tarnwell {
namespace {

constexpr size_t kWordBits = 64;

// For each line number found in both texts, a row of bits set where text 2 holds it.
class MatchMasks {
 public:
  MatchMasks(const std::vector<int32_t>& ids1, const std::vector<int32_t>& ids2, size_t words) : words_(words) {
    int32_t largest = -1;
    for (int32_t id : ids1) largest = std::max(largest, id);
    for (int32_t id : ids2) largest = std::max(largest, id);
    std::vector<bool> inText1(largest + 1, false);
    for (int32_t id : ids1) inText1[id] = true;
    slotOf_.assign(largest + 1, -1);
    int32_t slots = 0;
    for (int32_t id : ids2)
      if (inText1[id] && slotOf_[id] < 0) slotOf_[id] = slots++;
    bits_.assign(static_cast<size_t>(slots) * words_, 0);
    for (size_t j = 0; j < ids2.size(); ++j) {
      const int32_t slot = slotOf_[ids2[j]];
      if (slot >= 0) bits_[slot * words_ + j / kWordBits] |= uint64_t{1} << (j % kWordBits);
    }
  }

  // The mask of a line number of text 1; none when text 2 lacks it.
  const uint64_t* Of(int32_t id) const {
    const int32_t slot = slotOf_[id];
    return slot < 0 ? nullptr : bits_.data() + slot * words_;
  }

 private:
  size_t words_;
  std::vector<int32_t> slotOf_;
  std::vector<uint64_t> bits_;
};

// Rows 0..m of the table: bit j - 1 of row i is set when the length for the first i lines of
// text 1 grows from j - 1 to j lines of text 2 (by at most one, as it always does).
class BitTable {
 public:
  BitTable(const std::vector<int32_t>& ids1, const std::vector<int32_t>& ids2)
      : words_((ids2.size() + kWordBits - 1) / kWordBits), rows_((ids1.size() + 1) * words_, 0) {
    const MatchMasks masks(ids1, ids2, words_);
    for (size_t i = 0; i < ids1.size(); ++i) {
      const uint64_t* above = Row(i);
      uint64_t* row = rows_.data() + (i + 1) * words_;
      const uint64_t* match = masks.Of(ids1[i]);
      if (match == nullptr) {
        std::memcpy(row, above, words_ * sizeof(uint64_t));
        continue;
      }
      // With V the complement of the row: V' = (V + (V & M)) | (V & ~M), the sum carried
      // across the words. Bits past the last line stay clear: V is set there and M is not.
      uint64_t carry = 0;
      for (size_t w = 0; w < words_; ++w) {
        const uint64_t v = ~above[w], u = v & match[w];
        const uint64_t partial = v + u;
        const uint64_t sum = partial + carry;
        carry = (partial < v) | (sum < partial);
        row[w] = ~(sum | (v & ~match[w]));
      }
    }
  }

  const uint64_t* Row(size_t i) const { return rows_.data() + i * words_; }

  // The length for the first i lines of text 1 and the first j of text 2.
  int32_t At(size_t i, size_t j) const {
    const uint64_t* row = Row(i);
    int32_t length = 0;
    for (size_t w = 0; w < j / kWordBits; ++w) length += std::popcount(row[w]);
    if (j % kWordBits != 0) length += std::popcount(row[j / kWordBits] & ((uint64_t{1} << (j % kWordBits)) - 1));
    return length;
  }

  // At(i, j) - At(i, j - 1), for j >= 1.
  int32_t Step(size_t i, size_t j) const {
    return static_cast<int32_t>((Row(i)[(j - 1) / kWordBits] >> ((j - 1) % kWordBits)) & 1);
  }

 private:
  size_t words_;
  std::vector<uint64_t> rows_;
};

}  // namespace

MatchedPairs LcsBitTablePairs(const std::vector<int32_t>& ids1, const std::vector<int32_t>& ids2) {
  MatchedPairs pairs;
  if (ids1.empty() || ids2.empty()) return pairs;
  const BitTable table(ids1, ids2);
  // The walk keeps the lengths here, At(i, j), and above, At(i - 1, j): a step left updates
  // both by one bit each; a step up counts the new row above up to j.
  size_t i = ids1.size(), j = ids2.size();
  int32_t here = table.At(i, j), above = table.At(i - 1, j);
  while (i > 0 && j > 0) {
    if (ids1[i - 1] == ids2[j - 1]) {
      pairs.emplace_back(static_cast<int32_t>(i - 1), static_cast<int32_t>(j - 1));
      here = above - table.Step(i - 1, j);
      --i;
      --j;
      if (i > 0) above = table.At(i - 1, j);
      continue;
    }
    const int32_t left = here - table.Step(i, j);
    if (above > left) {
      --i;
      here = above;
      if (i > 0) above = table.At(i - 1, j);
    } else {
      above -= table.Step(i - 1, j);
      here = left;
      --j;
    }
  }
  std::reverse(pairs.begin(), pairs.end());
  return pairs;
}

}  // namespace Tarnwell
