#pragma once
#include <algorithm>
#include <vector>

#include "platform/gui/pane_colours.h"

namespace Tarnwell {

// Adds range to the run of colour, opening a run for a colour not seen yet, so that the pane
// takes each colour once. A pane has a handful of colours: a look down the list finds them.
inline void AddToColourRun(std::vector<PaneColourRuns>& runs, const wxColour& colour, const PaneRange& range) {
  auto run = std::find_if(runs.begin(), runs.end(), [&](const PaneColourRuns& entry) { return entry.colour == colour; });
  if (run == runs.end()) run = runs.insert(runs.end(), PaneColourRuns{colour, {}});
  run->ranges.push_back(range);
}

}  // namespace Tarnwell
