#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "analysis/line_record.h"

namespace Tarnwell {

enum class DiffHunkKind : int32_t { Equal = 0, Added = 1, Removed = 2, Changed = 3 };

// One run of a line diff. Starts are 0-based line indexes; a run with no lines on a side
// sits before the line at its start there. The lines carry the numbers they had in their text.
struct DiffHunk {
  DiffHunkKind kind = DiffHunkKind::Equal;
  int32_t start1 = 0;
  int32_t count1 = 0;
  int32_t start2 = 0;
  int32_t count2 = 0;
  std::vector<LineRecord> lines1;
  std::vector<LineRecord> lines2;
};

// 0-based (index in text 1, index in text 2) of the lines of a common subsequence, ascending in
// both.
using MatchedPairs = std::vector<std::pair<int32_t, int32_t>>;

// Largest line-count product matched through a table of common-subsequence lengths; beyond it
// the lines are matched by the linear-space Myers diff (analysis/myers_diff.h).
constexpr int64_t kMaxDiffCells = 10000000;

// True when texts of these line counts are matched through the table (their product is at most
// kMaxDiffCells).
bool FitsDiffCap(size_t lineCount1, size_t lineCount2);

// The hunks of text1 against text2, in text order, covering both texts. When either text
// is binary: one Changed hunk of two "[Binary file - N bytes]" lines (" (identical)" added
// when the texts are equal), after a warning.
std::vector<DiffHunk> LineDiff(const std::string& text1, const std::string& text2);

// The hunks of two split texts, line by line at any length: Equal runs alternating with single
// Added, Removed or Changed gaps, built from the pairs of ComputeLcsPairs.
std::vector<DiffHunk> DiffLineRecords(const std::vector<LineRecord>& lines1, const std::vector<LineRecord>& lines2);

// The matched lines of two split texts, lines equal when their texts are. Up to kMaxDiffCells a
// longest common subsequence from the table, on a tie passing over a line of text 2 (so a, b
// against b, a matches b). Beyond it the Myers diff's pairs in memory linear in the line counts:
// a longest common subsequence while the texts differ within its cost limit, past that a common
// subsequence that may be shorter.
MatchedPairs ComputeLcsPairs(const std::vector<LineRecord>& lines1, const std::vector<LineRecord>& lines2);
// The same for two texts given as line numbers (analysis/line_ids.h), equal numbers meaning
// equal lines.
MatchedPairs ComputeLcsPairs(const std::vector<int32_t>& ids1, const std::vector<int32_t>& ids2);

}  // namespace Tarnwell
