#include "viewer/model/merge_scroll_coupling.h"

#include <algorithm>

namespace Tarnwell {
namespace {

int32_t At(const std::vector<int32_t>& map, int64_t index) {
  return index >= 0 && static_cast<size_t>(index) < map.size() ? map[index] : -1;
}

}  // namespace

std::vector<int32_t> FirstLinesFromRows(const std::vector<int32_t>& sourceLineRows) {
  std::vector<int32_t> rowLines;
  for (size_t line = 0; line < sourceLineRows.size(); ++line) {
    const int32_t row = sourceLineRows[line];
    if (row >= 0 && static_cast<size_t>(row) >= rowLines.size()) rowLines.resize(row + 1, static_cast<int32_t>(line));
  }
  return rowLines;
}

std::optional<int32_t> MergeLineForSourceRow(const MergePaneLineMaps& maps, int32_t topRow) {
  // Source lines go down the pane in order, so the first line at or after the row is the
  // nearest one; lines hidden from the pane (row -1) are passed over.
  const int32_t row = std::max(topRow, 0);
  if (static_cast<size_t>(row) >= maps.rowLines.size()) return std::nullopt;
  for (size_t line = maps.rowLines[row]; line < maps.sourceLineRows.size(); ++line) {
    if (maps.sourceLineRows[line] < topRow) continue;
    const int32_t mergeLine = At(maps.sourceToMergeLines, static_cast<int64_t>(line));
    if (mergeLine >= 0) return mergeLine;
  }
  return std::nullopt;
}

std::optional<int32_t> SourceRowForMergeLine(const MergePaneLineMaps& maps, int32_t topLine) {
  for (int64_t mergeLine = topLine; mergeLine >= 0 && static_cast<size_t>(mergeLine) < maps.mergeToSourceLines.size();
       ++mergeLine) {
    const int32_t row = At(maps.sourceLineRows, At(maps.mergeToSourceLines, mergeLine));
    if (row >= 0) return row;
  }
  return std::nullopt;
}

}  // namespace Tarnwell
