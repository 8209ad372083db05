#include "analysis/line_edit_script.h"

#include <string_view>

#include "analysis/lcs_table.h"
#include "analysis/line_diff.h"
#include "analysis/line_ids.h"
#include "analysis/myers_diff.h"

namespace Tarnwell {
namespace {

LineIds NumberTexts(const std::vector<std::string_view>& lines1, const std::vector<std::string_view>& lines2) {
  return NumberLines(lines1, lines2, [](std::string_view line) { return line; });
}

// The forward walk over the common-subsequence lengths of the remainders i.. and j.., which
// are the prefix lengths of the reversed texts.
std::vector<LineEdit> WalkRemainderTable(const LineIds& ids) {
  const int32_t m = static_cast<int32_t>(ids.ids1.size()), n = static_cast<int32_t>(ids.ids2.size());
  std::vector<int32_t> reversed1(ids.ids1.rbegin(), ids.ids1.rend());
  std::vector<int32_t> reversed2(ids.ids2.rbegin(), ids.ids2.rend());
  const LcsTable table = BuildLcsTable(reversed1, reversed2);
  auto remainder = [&](int32_t i, int32_t j) { return table.At(m - i, n - j); };

  std::vector<LineEdit> edits;
  edits.reserve(m + n);
  int32_t i = 0, j = 0;
  while (i < m && j < n) {
    if (ids.ids1[i] == ids.ids2[j]) {
      edits.push_back({' ', i++});
      ++j;
    } else if (remainder(i, j + 1) >= remainder(i + 1, j)) {
      edits.push_back({'+', j++});
    } else {
      edits.push_back({'-', i++});
    }
  }
  while (i < m) edits.push_back({'-', i++});
  while (j < n) edits.push_back({'+', j++});
  return edits;
}

// The script of the matched pairs: before each pair, and after the last, the unmatched
// lines of the second text, then those of the first.
std::vector<LineEdit> ScriptOfPairs(const MatchedPairs& pairs, int32_t m, int32_t n) {
  std::vector<LineEdit> edits;
  edits.reserve(static_cast<size_t>(m) + n - pairs.size());
  int32_t i = 0, j = 0;
  auto gapUpTo = [&](int32_t endI, int32_t endJ) {
    while (j < endJ) edits.push_back({'+', j++});
    while (i < endI) edits.push_back({'-', i++});
  };
  for (const auto& [pi, pj] : pairs) {
    gapUpTo(pi, pj);
    edits.push_back({' ', i++});
    ++j;
  }
  gapUpTo(m, n);
  return edits;
}

}  // namespace

std::vector<LineEdit> ComputeLineEditScript(const std::vector<std::string_view>& lines1,
                                            const std::vector<std::string_view>& lines2) {
  const LineIds ids = NumberTexts(lines1, lines2);
  if (FitsDiffCap(lines1.size(), lines2.size())) return WalkRemainderTable(ids);
  return ScriptOfPairs(MyersLcsPairs(ids.ids1, ids.ids2), static_cast<int32_t>(lines1.size()),
                       static_cast<int32_t>(lines2.size()));
}

}  // namespace Tarnwell
