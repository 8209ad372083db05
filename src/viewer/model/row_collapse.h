#pragma once
#include <cstdint>
#include <set>
#include <vector>

#include "viewer/model/pane_rows.h"

namespace Tarnwell {

// Collapses identical rows (NoColour in every pane): rows within context rows of a row that
// is not identical stay; each maximal run of the others becomes, in every pane, one
// CollapsedMarker line (CollapsedMarkerLine of the run's length). All panes hold the same
// number of rows. Returns, per pane, the 1-based source line numbers the runs hid.
std::vector<std::set<int32_t>> CollapseIdenticalRows(std::vector<PaneRows>& panes, int32_t context);

}  // namespace Tarnwell
