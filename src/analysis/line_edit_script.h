#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace Tarnwell {

// One entry of a line edit script.
struct LineEdit {
  char tag = ' ';    // ' ' a line of both texts, '-' a line only of the first, '+' only of the second
  int32_t line = 0;  // 0-based index into the first text for ' ' and '-', into the second for '+'
};

// The edit script that turns lines1 into lines2, lines compared byte for byte, with as few
// '-' and '+' entries as possible. Up to kMaxDiffCells line pairs (analysis/line_diff.h) it
// walks a table of common-subsequence lengths of the texts' remainders from the start, and
// where skipping either line keeps the longest common subsequence it takes the line of the
// second text first, so one replaced line reads as its '+' entry, then its '-' entry. Beyond
// the cap it uses the linear-space Myers diff (analysis/myers_diff.h): the same numbers of '-'
// and '+' entries while the texts differ within its cost limit, a valid but longer script
// beyond it; each run between two common lines written as its '+' entries, then its '-' entries.
std::vector<LineEdit> ComputeLineEditScript(const std::vector<std::string_view>& lines1,
                                            const std::vector<std::string_view>& lines2);

}  // namespace Tarnwell
