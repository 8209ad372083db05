#include "analysis/line_diff.h"

#include <string_view>

#include "analysis/binary_content.h"
#include "analysis/lcs_bit_table.h"
#include "analysis/line_ids.h"
#include "analysis/myers_diff.h"
#include "core/logger.h"

namespace Tarnwell {
namespace {

DiffHunkKind GapKind(const DiffHunk& gap) {
  if (gap.lines1.empty()) return DiffHunkKind::Added;
  if (gap.lines2.empty()) return DiffHunkKind::Removed;
  return DiffHunkKind::Changed;
}

// Equal runs where the pairs follow each other, one gap hunk between them.
std::vector<DiffHunk> BuildDiffHunks(const std::vector<LineRecord>& lines1, const std::vector<LineRecord>& lines2,
                                     const MatchedPairs& pairs) {
  const int32_t m = static_cast<int32_t>(lines1.size()), n = static_cast<int32_t>(lines2.size());
  std::vector<DiffHunk> hunks;
  int32_t p1 = 0, p2 = 0;
  size_t k = 0;
  while (p1 < m || p2 < n) {
    DiffHunk hunk;
    hunk.start1 = p1;
    hunk.start2 = p2;
    if (k < pairs.size() && pairs[k] == std::make_pair(p1, p2)) {
      while (k < pairs.size() && pairs[k] == std::make_pair(p1, p2)) {
        hunk.lines1.push_back(lines1[p1++]);
        hunk.lines2.push_back(lines2[p2++]);
        ++k;
      }
    } else {
      const int32_t e1 = k < pairs.size() ? pairs[k].first : m;
      const int32_t e2 = k < pairs.size() ? pairs[k].second : n;
      hunk.lines1.assign(lines1.begin() + p1, lines1.begin() + e1);
      hunk.lines2.assign(lines2.begin() + p2, lines2.begin() + e2);
      hunk.kind = GapKind(hunk);
      p1 = e1;
      p2 = e2;
    }
    hunk.count1 = static_cast<int32_t>(hunk.lines1.size());
    hunk.count2 = static_cast<int32_t>(hunk.lines2.size());
    hunks.push_back(std::move(hunk));
  }
  return hunks;
}

std::vector<DiffHunk> BinarySummaryDiff(const std::string& text1, const std::string& text2) {
  const std::string suffix = text1 == text2 ? " (identical)" : "";
  auto summary = [&](const std::string& text) {
    return LineRecord{"[Binary file - " + std::to_string(text.size()) + " bytes]" + suffix, 1};
  };
  DiffHunk hunk;
  hunk.kind = DiffHunkKind::Changed;
  hunk.count1 = 1;
  hunk.count2 = 1;
  hunk.lines1 = {summary(text1)};
  hunk.lines2 = {summary(text2)};
  return {hunk};
}

}  // namespace

bool FitsDiffCap(size_t lineCount1, size_t lineCount2) {
  return static_cast<int64_t>(lineCount1) * static_cast<int64_t>(lineCount2) <= kMaxDiffCells;
}

std::vector<DiffHunk> LineDiff(const std::string& text1, const std::string& text2) {
  if (IsBinaryContent(text1) || IsBinaryContent(text2)) {
    Logger::Instance().Warning("Binary content detected - using binary diff summary");
    return BinarySummaryDiff(text1, text2);
  }
  return DiffLineRecords(SplitIntoLineRecords(text1), SplitIntoLineRecords(text2));
}

std::vector<DiffHunk> DiffLineRecords(const std::vector<LineRecord>& lines1, const std::vector<LineRecord>& lines2) {
  return BuildDiffHunks(lines1, lines2, ComputeLcsPairs(lines1, lines2));
}

MatchedPairs ComputeLcsPairs(const std::vector<LineRecord>& lines1, const std::vector<LineRecord>& lines2) {
  const LineIds ids = NumberLines(lines1, lines2, [](const LineRecord& line) { return std::string_view(line.text); });
  return ComputeLcsPairs(ids.ids1, ids.ids2);
}

// Beyond the cap the table would not fit, so the linear-space Myers diff matches the lines. Its
// pairs are a longest common subsequence while the texts differ within its cost limit; past
// that limit it splits where it got furthest, and the pairs are a common subsequence that may
// be shorter: a valid diff, not always a minimal one.
MatchedPairs ComputeLcsPairs(const std::vector<int32_t>& ids1, const std::vector<int32_t>& ids2) {
  if (FitsDiffCap(ids1.size(), ids2.size())) return LcsBitTablePairs(ids1, ids2);
  return MyersLcsPairs(ids1, ids2);
}

}  // namespace Tarnwell
