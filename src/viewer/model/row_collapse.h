#pragma once
#include <cstdint>
#include <vector>

#include "viewer/model/pane_rows.h"

namespace Tarnwell {

// The source lines that one collapsed-run marker row of a pane stands for: lineCount lines
// from the 1-based firstLine (none when the pane has no line in the run), in rowCount rows.
struct HiddenLineRun {
  int32_t firstLine = 0;
  int32_t lineCount = 0;
  int32_t rowCount = 0;
  bool operator==(const HiddenLineRun&) const = default;
};

// Collapses identical rows (NoColour in every pane): rows within context rows of a row that
// is not identical stay; each maximal run of the others becomes, in every pane, one
// CollapsedMarker line (CollapsedMarkerLine of the run's length). All panes hold the same
// number of rows. Returns, per pane, the lines each marker row hid, in row order.
std::vector<std::vector<HiddenLineRun>> CollapseIdenticalRows(std::vector<PaneRows>& panes, int32_t context);

}  // namespace Tarnwell
