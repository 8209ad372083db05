#pragma once
#include <cstdint>
#include <vector>

#include "viewer/model/moved_blocks.h"
#include "viewer/model/nway_diff_viewer_model.h"
#include "viewer/model/rgb_colour.h"

namespace Tarnwell {

// The theme colours a comparison's styles are made of.
struct ViewerPalette {
  RgbColour majority;   // Common rows; collapsed markers at lightness 95
  RgbColour absent;     // rows where the source has no line
  RgbColour wintxt;     // text of absent rows
  RgbColour accent;     // text of collapsed markers
  std::vector<RgbColour> clusters;  // minority variants; an index wraps round their number
  RgbColour movedFrom;
  RgbColour movedTo;
};

// A theme colour changed to a lightness, as the toolkit changes it (100 leaves it, lower
// darkens, higher lightens); the window makes the final colour.
struct ShadedColour {
  RgbColour base;
  int32_t lightness = kUnchangedLightness;
  bool operator==(const ShadedColour&) const = default;
};

// One colour over ranges of a pane's text (display characters), touching ranges joined.
struct ColouredRanges {
  ShadedColour colour;
  std::vector<TextRange> ranges;
  bool operator==(const ColouredRanges&) const = default;
};

// Colours of one layer, grouped by colour so the window sets each colour once. Within a layer
// no two groups overlap.
struct StyleLayer {
  std::vector<ColouredRanges> backgrounds;
  std::vector<ColouredRanges> foregrounds;
};

// The colours a comparison puts on one pane, as layers applied in order, a later layer winning
// where they overlap: the row colours, then the intra-line marks, then the moved blocks.
struct PaneStyles {
  std::vector<StyleLayer> layers;
};

// The background of the line that difference navigation made current.
inline constexpr RgbColour currentLineColour{255, 240, 60};

// The text colour of moved blocks.
inline constexpr RgbColour kMovedBlockText{0, 0, 0};

// The styles of view, a pane of a comparison run: each row over its line and line break by its
// class (Absent: absent on wintxt text; CollapsedMarker: majority at lightness 95 on accent
// text; Common: majority, a minority variant: its cluster colour, both at the row's lightness;
// NoColour: nothing), then the intra-line marks (the row's base colour at
// IntraLineMarkLightness), then the moved blocks (black on movedFrom / movedTo).
PaneStyles BuildPaneStyles(const ViewerPaneView& view, const ViewerPalette& palette);

}  // namespace Tarnwell
