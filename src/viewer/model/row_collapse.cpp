/*
 * Hides long runs of identical rows across all panes. VisibleRows marks every row within context
 * rows of a differing row. CollapseIdenticalRows then rebuilds each pane, moving visible rows over
 * and replacing each maximal hidden run by one marker line. For every pane it also records which
 * source lines each marker stands for. The panes are replaced as a whole at the end, and every
 * pane is indexed by the first pane's row count.
 */
#include "viewer/model/row_collapse.h"

#include <algorithm>

#include "viewer/model/display_lines.h"

namespace Tarnwell {
namespace {

bool RowIsIdentical(const std::vector<PaneRows>& panes, size_t row) {
  return std::all_of(panes.begin(), panes.end(),
                     [row](const PaneRows& pane) { return pane.classes[row] == RowClass::NoColour; });
}

// Which rows stay visible: those within context rows of a row that differs.
std::vector<bool> VisibleRows(const std::vector<PaneRows>& panes, size_t rowCount, int32_t context) {
  std::vector<bool> visible(rowCount, false);
  // A negative context counts as 0, which keeps only the differing rows. With context 2, a
  // differing row 5 keeps rows 3 to 7.
  const size_t reach = static_cast<size_t>(std::max(context, 0));
  for (size_t row = 0; row < rowCount; ++row) {
    if (RowIsIdentical(panes, row)) continue;
    const size_t first = row > reach ? row - reach : 0;
    const size_t last = std::min(rowCount - 1, row + reach);
    std::fill(visible.begin() + first, visible.begin() + last + 1, true);
  }
  return visible;
}

}  // namespace

std::vector<std::vector<HiddenLineRun>> CollapseIdenticalRows(std::vector<PaneRows>& panes, int32_t context) {
  std::vector<std::vector<HiddenLineRun>> hidden(panes.size());
  if (panes.empty() || panes.front().size() == 0) return hidden;
  const size_t rowCount = panes.front().size();
  const std::vector<bool> visible = VisibleRows(panes, rowCount, context);

  std::vector<PaneRows> collapsed(panes.size());
  for (size_t row = 0; row < rowCount;) {
    if (visible[row]) {
      for (size_t p = 0; p < panes.size(); ++p)
        collapsed[p].Append(std::move(panes[p].lines[row]), panes[p].classes[row], panes[p].lineNumbers[row]);
      ++row;
      continue;
    }
    size_t end = row;
    while (end < rowCount && !visible[end]) ++end;
    const auto runRows = static_cast<int32_t>(end - row);
    for (size_t p = 0; p < panes.size(); ++p) {
      // A pane's lines go down its rows in order, so the run's lines are consecutive.
      HiddenLineRun run{0, 0, runRows};
      for (size_t r = row; r < end; ++r) {
        // Line numbers of 0 or below mark rows where this pane has no line. Such rows still count
        // towards rowCount but not lineCount.
        if (panes[p].lineNumbers[r] <= 0) continue;
        if (run.lineCount++ == 0) run.firstLine = panes[p].lineNumbers[r];
      }
      hidden[p].push_back(run);
      collapsed[p].Append(CollapsedMarkerLine(runRows), RowClass::CollapsedMarker, 0);
    }
    row = end;
  }
  panes = std::move(collapsed);
  return hidden;
}

}  // namespace Tarnwell
