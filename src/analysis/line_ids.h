#pragma once
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Tarnwell {

// The lines of two texts as numbers: equal line texts get equal numbers, so the diffs
// compare integers instead of strings.
struct LineIds {
  std::vector<int32_t> ids1, ids2;
};

// Gives each distinct text a number, 0 and up in order of first appearance, for at most
// maxTexts calls of NumberOf. An open-addressing table of small (hash, number) slots in one
// array of at least twice that size, instead of one node per distinct line: long texts are
// numbered at the speed of memory, not of the allocator. The texts must outlive it.
class LineNumbering {
 public:
  explicit LineNumbering(size_t maxTexts);

  static size_t HashOf(std::string_view text);
  // Starts loading the slot where a text of this hash is looked up first.
  void Prefetch(size_t hash) const { __builtin_prefetch(&slots_[hash & mask_]); }
  // The number of text, whose HashOf is hash.
  int32_t NumberOf(std::string_view text, size_t hash);

 private:
  struct Slot {
    uint32_t hash = 0;    // the upper half of the text's hash
    int32_t number = -1;  // -1: empty
  };

  std::vector<Slot> slots_;
  std::vector<std::string_view> texts_;  // by number
  size_t mask_ = 0;
};

// Numbers the lines of both texts; textOf gives a line's text as a string_view.
template <class Line, class TextOf>
LineIds NumberLines(const std::vector<Line>& lines1, const std::vector<Line>& lines2, TextOf textOf) {
  LineNumbering numbering(lines1.size() + lines2.size());
  // The hashes run kAhead lines ahead of the lookups, so that each line's slot has been
  // fetched by the time it is looked up.
  constexpr size_t kAhead = 16;
  auto number = [&](const std::vector<Line>& lines, std::vector<int32_t>& out) {
    out.reserve(lines.size());
    size_t hashes[kAhead];
    auto hashAhead = [&](size_t k) {
      hashes[k % kAhead] = LineNumbering::HashOf(textOf(lines[k]));
      numbering.Prefetch(hashes[k % kAhead]);
    };
    for (size_t k = 0; k < std::min(lines.size(), kAhead); ++k) hashAhead(k);
    for (size_t k = 0; k < lines.size(); ++k) {
      const size_t hash = hashes[k % kAhead];
      if (k + kAhead < lines.size()) hashAhead(k + kAhead);
      out.push_back(numbering.NumberOf(textOf(lines[k]), hash));
    }
  };
  LineIds ids;
  number(lines1, ids.ids1);
  number(lines2, ids.ids2);
  return ids;
}

}  // namespace Tarnwell
