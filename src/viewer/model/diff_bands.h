#pragma once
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

// Every maximal run of rows whose first-pane class is Common or a minority variant. Rows where
// the first pane has no line, a blank line, an identical row or a collapsed marker never
// belong to a band, also when other panes differ there.
std::vector<DiffBand> BuildDiffBands(const std::vector<RowClass>& firstPaneClasses);

}  // namespace Tarnwell
