#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace Tarnwell {

// The line maps between the merge pane and one source pane (RenderMergePane, RowsOfLineNumbers).
struct MergePaneLineMaps {
  const std::vector<int32_t>& sourceLineRows;      // [n - 1]: the pane row of source line number n
  const std::vector<int32_t>& sourceToMergeLines;  // [i]: the first merge line of source line i
  const std::vector<int32_t>& mergeToSourceLines;  // [m]: the source line on merge line m
  const std::vector<int32_t>& rowLines;            // [r]: FirstLinesFromRows of sourceLineRows
};

// Per pane row r up to the last numbered one, the first source line (0-based) shown on row r or
// below, from sourceLineRows (RowsOfLineNumbers), whose shown rows go down with the lines.
std::vector<int32_t> FirstLinesFromRows(const std::vector<int32_t>& sourceLineRows);

// The merge line to put on top when the source pane's top row is topRow: that of the first
// source line shown at or after it that the merge shows. None when there is no such line.
std::optional<int32_t> MergeLineForSourceRow(const MergePaneLineMaps& maps, int32_t topRow);

// The source pane row to put on top when the merge pane's top line is topLine: the row of the
// source line of the first merge line at or after it that shows one of this source's lines.
std::optional<int32_t> SourceRowForMergeLine(const MergePaneLineMaps& maps, int32_t topLine);

}  // namespace Tarnwell
