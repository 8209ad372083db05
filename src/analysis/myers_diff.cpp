#include "analysis/myers_diff.h"

#include <algorithm>
#include <optional>
#include <utility>


namespace Tarnwell {
namespace {

// The lines of one text that also occur in the other, with their positions in the full text.
struct KeptLines {
  std::vector<int32_t> ids;
  std::vector<int32_t> positions;
};

KeptLines KeepLinesFoundIn(const std::vector<int32_t>& ids, const std::vector<int32_t>& other) {
  // Line numbers are small and dense, so a flag per number does.
  std::vector<bool> present;
  for (int32_t id : other) {
    if (static_cast<size_t>(id) >= present.size()) present.resize(id + 1, false);
    present[id] = true;
  }
  KeptLines kept;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (static_cast<size_t>(ids[i]) >= present.size() || !present[ids[i]]) continue;
    kept.ids.push_back(ids[i]);
    kept.positions.push_back(static_cast<int32_t>(i));
  }
  return kept;
}

// A diagonal run of matched lines: a[x] == b[y] for x in [x1, x2), y = x - x1 + y1.
struct Snake {
  int32_t x1, y1, x2, y2;
};

class MyersDiff {
 public:
  MyersDiff(const std::vector<int32_t>& a, const std::vector<int32_t>& b)
      : a_(a), b_(b), costLimit_(CostLimit(a.size() + b.size())) {
    const size_t diagonals = a.size() + b.size() + 5;
    forward_.resize(diagonals);
    backward_.resize(diagonals);
  }

  MatchedPairs Run() {
    Compare(0, static_cast<int32_t>(a_.size()), 0, static_cast<int32_t>(b_.size()));
    return std::move(pairs_);
  }

 private:
  void Match(int32_t x, int32_t y, int32_t count) {
    for (int32_t i = 0; i < count; ++i) pairs_.emplace_back(x + i, y + i);
  }

  // Appends the matches of a[aLo, aHi) against b[bLo, bHi) in order. Each level halves the
  // number of edits, so the recursion depth is logarithmic in it.
  void Compare(int32_t aLo, int32_t aHi, int32_t bLo, int32_t bHi) {
    int32_t prefix = 0;
    while (aLo + prefix < aHi && bLo + prefix < bHi && a_[aLo + prefix] == b_[bLo + prefix]) ++prefix;
    Match(aLo, bLo, prefix);
    aLo += prefix;
    bLo += prefix;
    int32_t suffix = 0;
    while (aLo < aHi - suffix && bLo < bHi - suffix && a_[aHi - suffix - 1] == b_[bHi - suffix - 1]) ++suffix;
    aHi -= suffix;
    bHi -= suffix;
    // Both sides hold lines and differ at both ends, so at least two edits remain and the
    // middle snake splits them between two smaller problems.
    if (aLo < aHi && bLo < bHi) {
      const Snake snake = MiddleSnake(aLo, aHi, bLo, bHi);
      Compare(aLo, snake.x1, bLo, snake.y1);
      Match(snake.x1, snake.y1, snake.x2 - snake.x1);
      Compare(snake.x2, aHi, snake.y2, bHi);
    }
    Match(aHi, bHi, suffix);
  }

  // Edits searched per box before it is split where the search has got furthest: the same
  // bound as GNU diff's, about the square root of the line count and at least 4096. Boxes
  // whose shortest path is shorter are diffed minimally; very different texts stay near
  // linear in time instead of quadratic.
  static int32_t CostLimit(size_t lineCount) {
    int32_t limit = 1;
    for (size_t diagonals = lineCount + 3; diagonals != 0; diagonals >>= 2) limit <<= 1;
    return std::max(limit, 4096);
  }

  // The snake in the middle of a shortest edit path through the box, found by running the
  // greedy search from both corners until the two fronts overlap. Past the cost limit, an
  // empty snake at the furthest point either front reached inside the box.
  Snake MiddleSnake(int32_t aLo, int32_t aHi, int32_t bLo, int32_t bHi) {
    const int32_t n = aHi - aLo, m = bHi - bLo, delta = n - m;
    const bool odd = (delta & 1) != 0;
    const int32_t maxD = (n + m + 1) / 2;
    // Diagonal k = x - y; forward_ holds the furthest x reached from the top-left corner,
    // backward_ the smallest x reached from the bottom-right one, both in box coordinates.
    const int32_t offset = maxD + 1;
    auto fwd = [&](int32_t k) -> int32_t& { return forward_[k + offset]; };
    auto bwd = [&](int32_t k) -> int32_t& { return backward_[k - delta + offset]; };
    fwd(1) = 0;
    bwd(delta - 1) = n;
    for (int32_t d = 0; d <= maxD; ++d) {
      for (int32_t k = -d; k <= d; k += 2) {
        int32_t x = (k == -d || (k != d && fwd(k - 1) < fwd(k + 1))) ? fwd(k + 1) : fwd(k - 1) + 1;
        int32_t y = x - k;
        const int32_t startX = x, startY = y;
        while (x < n && y < m && a_[aLo + x] == b_[bLo + y]) ++x, ++y;
        fwd(k) = x;
        if (odd && k >= delta - (d - 1) && k <= delta + (d - 1) && bwd(k) <= x)
          return {aLo + startX, bLo + startY, aLo + x, bLo + y};
      }
      for (int32_t k = delta - d; k <= delta + d; k += 2) {
        int32_t x = (k == delta + d || (k != delta - d && bwd(k - 1) <= bwd(k + 1) - 1)) ? bwd(k - 1)
                                                                                       : bwd(k + 1) - 1;
        int32_t y = x - k;
        const int32_t endX = x, endY = y;
        while (x > 0 && y > 0 && a_[aLo + x - 1] == b_[bLo + y - 1]) --x, --y;
        bwd(k) = x;
        if (!odd && k >= -d && k <= d && x <= fwd(k)) return {aLo + x, bLo + y, aLo + endX, bLo + endY};
      }
      if (d < costLimit_) continue;
      if (const auto split = FurthestSplit(d, n, m, fwd, bwd, delta))
        return {aLo + split->first, bLo + split->second, aLo + split->first, bLo + split->second};
    }
    return {aLo, bLo, aLo, bLo};  // not reached: the fronts meet by d = maxD
  }

  // The point of the d-th fronts that lies inside an n x m box and is furthest from its own
  // corner (largest x + y forward, smallest backward), preferring the forward one on a tie;
  // none when the point is a corner of the box.
  template <class Forward, class Backward>
  static std::optional<std::pair<int32_t, int32_t>> FurthestSplit(int32_t d, int32_t n, int32_t m, Forward& fwd,
                                                                  Backward& bwd, int32_t delta) {
    auto inside = [n, m](int32_t x, int32_t y) { return x >= 0 && y >= 0 && x <= n && y <= m; };
    int32_t forwardReach = 0, forwardX = 0, forwardY = 0;
    for (int32_t k = -d; k <= d; k += 2) {
      const int32_t x = fwd(k), y = x - k;
      if (inside(x, y) && x + y > forwardReach) forwardReach = x + y, forwardX = x, forwardY = y;
    }
    int32_t backwardReach = 0, backwardX = n, backwardY = m;
    for (int32_t k = delta - d; k <= delta + d; k += 2) {
      const int32_t x = bwd(k), y = x - k;
      if (inside(x, y) && n + m - (x + y) > backwardReach)
        backwardReach = n + m - (x + y), backwardX = x, backwardY = y;
    }
    const bool forwardBest = forwardReach >= backwardReach;
    const int32_t x = forwardBest ? forwardX : backwardX, y = forwardBest ? forwardY : backwardY;
    if (x + y == 0 || (x == n && y == m)) return std::nullopt;
    return std::make_pair(x, y);
  }

  const std::vector<int32_t>& a_;
  const std::vector<int32_t>& b_;
  const int32_t costLimit_;
  std::vector<int32_t> forward_, backward_;
  MatchedPairs pairs_;
};

}  // namespace

MatchedPairs MyersLcsPairs(const std::vector<int32_t>& ids1, const std::vector<int32_t>& ids2) {
  const KeptLines kept1 = KeepLinesFoundIn(ids1, ids2);
  const KeptLines kept2 = KeepLinesFoundIn(ids2, ids1);
  MatchedPairs pairs = MyersDiff(kept1.ids, kept2.ids).Run();
  for (auto& [i, j] : pairs) {
    i = kept1.positions[i];
    j = kept2.positions[j];
  }
  return pairs;
}

}  // namespace Tarnwell
