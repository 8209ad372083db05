/*
 * Turns each visible pane's row classes into one flag per display row, then groups the flagged
 * rows into bands. The flags DifferingRows returns are the input BuildDiffBands expects.
 */
#include "viewer/model/diff_bands.h"

namespace Tarnwell {

std::vector<bool> DifferingRows(const std::vector<const std::vector<RowClass>*>& visiblePaneClasses) {
  std::vector<bool> differing;
  for (const std::vector<RowClass>* classes : visiblePaneClasses) {
    // Panes may hold different numbers of rows, so the result grows to the longest pane. A row
    // past a shorter pane's end keeps whatever flag the other panes gave it.
    if (differing.size() < classes->size()) differing.resize(classes->size(), false);
    for (std::size_t row = 0; row < classes->size(); ++row)
      if (IsHighlightCode((*classes)[row])) differing[row] = true;
  }
  return differing;
}

std::vector<DiffBand> BuildDiffBands(const std::vector<bool>& differingRows) {
  std::vector<DiffBand> bands;
  const int32_t rowCount = static_cast<int32_t>(differingRows.size());
  for (int32_t row = 0; row < rowCount;) {
    if (!differingRows[row]) {
      ++row;
      continue;
    }
    const int32_t start = row;
    while (row < rowCount && differingRows[row]) ++row;
    // Example: the flags [F,T,T,F,T] give the bands {1,2} and {4,1}.
    bands.push_back({start, row - start});
  }
  return bands;
}

}  // namespace Tarnwell
