#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "viewer/model/row_class.h"

namespace Tarnwell {

// A run of differing display rows (after collapsing; the same rows in every pane).
struct DiffBand {
  int32_t startRow = 0;  // 0-based display row
  int32_t rowCount = 0;
  bool operator==(const DiffBand&) const = default;
};

// Per display row: whether some visible pane tints its line as a difference (Common or a
// minority variant). A line that only the other panes hold, or that only they changed, is a
// difference too, though the first pane shows a gap or a blank line there.
std::vector<bool> DifferingRows(const std::vector<const std::vector<RowClass>*>& visiblePaneClasses);

// Every maximal run of differing rows.
std::vector<DiffBand> BuildDiffBands(const std::vector<bool>& differingRows);

}  // namespace Tarnwell
