#include "analysis/lcs_bit_table.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <utility>

namespace Tarnwell {
namespace {

constexpr size_t kWordBits = 64;

// Where each line number occurs in text 2, in text order, all in one array.
class Occurrences {
 public:
  explicit Occurrences(const std::vector<int32_t>& ids2) : positions_(ids2.size()) {
    int32_t largest = -1;
    for (int32_t id : ids2) largest = std::max(largest, id);
    starts_.assign(static_cast<size_t>(largest) + 2, 0);
    for (int32_t id : ids2) ++starts_[id + 1];
    for (size_t id = 1; id < starts_.size(); ++id) starts_[id] += starts_[id - 1];
    std::vector<int32_t> next(starts_.begin(), starts_.end() - 1);
    for (size_t j = 0; j < ids2.size(); ++j) positions_[next[ids2[j]]++] = static_cast<int32_t>(j);
  }

  // The positions of id in text 2 (none for a number text 2 lacks).
  std::pair<const int32_t*, const int32_t*> Of(int32_t id) const {
    if (static_cast<size_t>(id) + 1 >= starts_.size()) return {nullptr, nullptr};
    return {positions_.data() + starts_[id], positions_.data() + starts_[id + 1]};
  }

 private:
  std::vector<int32_t> starts_;
  std::vector<int32_t> positions_;
};

// Rows 0..m of the table: bit j - 1 of row i is set when the length for the first i lines of
// text 1 grows from j - 1 to j lines of text 2 (by at most one, as it always does).
class BitTable {
 public:
  BitTable(const std::vector<int32_t>& ids1, const std::vector<int32_t>& ids2)
      : words_((ids2.size() + kWordBits - 1) / kWordBits),
        rows_(std::make_unique_for_overwrite<uint64_t[]>((ids1.size() + 1) * words_)) {
    const Occurrences occurrences(ids2);
    std::vector<uint64_t> match(words_, 0);  // the bits of text 2's lines equal to line i
    std::fill(rows_.get(), rows_.get() + words_, 0);
    for (size_t i = 0; i < ids1.size(); ++i) {
      const uint64_t* above = Row(i);
      uint64_t* row = rows_.get() + (i + 1) * words_;
      const auto [first, last] = occurrences.Of(ids1[i]);
      if (first == last) {
        std::copy(above, above + words_, row);
        continue;
      }
      for (const int32_t* j = first; j != last; ++j) match[*j / kWordBits] |= uint64_t{1} << (*j % kWordBits);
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
      for (const int32_t* j = first; j != last; ++j) match[*j / kWordBits] = 0;
    }
  }

  const uint64_t* Row(size_t i) const { return rows_.get() + i * words_; }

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
  std::unique_ptr<uint64_t[]> rows_;
};

}  // namespace

MatchedPairs LcsBitTablePairs(const std::vector<int32_t>& ids1, const std::vector<int32_t>& ids2, LcsTie tie) {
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
    if (above > left || (above == left && tie == LcsTie::PassText1)) {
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
