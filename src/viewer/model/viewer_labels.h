#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "viewer/model/diff_bands.h"
#include "viewer/model/rgb_colour.h"

namespace Tarnwell {

struct StatisticsLabel {
  std::string text;
  RgbColour colour;
};

// "  2 diff sections, 5 changed lines" (singular for 1), with " across 3 sources" for three
// or more panes, in (160, 60, 0); without bands "  Files are identical - no differences
// found" in (40, 140, 40).
StatisticsLabel FormatStatistics(const std::vector<DiffBand>& bands, size_t paneCount);

// "Diff <currentDiff + 1> / <positionCount>" ("Diff 0 / N" while currentDiff is -1), or
// "Diff 0 / 0" without positions.
std::string FormatDiffCounter(int32_t currentDiff, size_t positionCount);

// The caret status after a comparison: "  <bands> diffs | Ln 1, Col 1 | loaded in <ms> ms".
std::string FormatRunCaretStatus(int32_t bandCount, int64_t elapsedMilliseconds);

}  // namespace Tarnwell
