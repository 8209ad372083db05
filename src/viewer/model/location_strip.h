#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "viewer/model/rgb_colour.h"

namespace Tarnwell {

// The geometry of the viewer's overview strip (the LocationPane window draws it): the strip's
// height stands for totalLines lines, coloured bars mark runs of lines and a framed box marks
// the visible lines. Products of a line and a height are taken in 64 bits, so long texts in
// tall strips scale without overflow.

// One run of marked lines.
struct LocationMarker {
  int32_t startLine = 0;   // 0-based first line of the run
  int32_t endLine = 0;     // last line of the run, inclusive
  int32_t kind = 2;        // colour selector (MarkerColour); the viewer marks changed lines with 2
  int32_t totalLines = 0;  // line count the run refers to; 0 or less: not given
  bool operator==(const LocationMarker&) const = default;
};

struct StripRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const StripRect&) const = default;
};

inline constexpr int32_t kLocationPaneWidth = 60;
inline constexpr int32_t kLocationPaneMinHeight = 100;
inline constexpr RgbColour kLocationBackground{40, 40, 40};
inline constexpr RgbColour kViewportOutline{150, 150, 200};
inline constexpr int32_t kViewportOutlineWidth = 2;
inline constexpr RgbColour kViewportFill{80, 80, 100};

// The line count the strip stands for: the largest, over the markers, of totalLines when that
// is above 0 and else endLine; at least 1.
int32_t StripLineCount(const std::vector<LocationMarker>& markers);

// line × height ÷ totalLines, truncated toward zero; 0 when totalLines is 0 or less.
int32_t ScaledLinePosition(int64_t line, int32_t height, int32_t totalLines);

// The line at height y: y × totalLines ÷ height, truncated; 0 when height is 0 or less.
int32_t LineAtHeight(int32_t y, int32_t height, int32_t totalLines);

// The line a click at y reports: LineAtHeight, when it lies within 0..totalLines.
std::optional<int32_t> ClickedLine(int32_t y, int32_t height, int32_t totalLines);

// The tooltip over height y: "Line <LineAtHeight>"; nothing when y is outside 0..height - 1.
std::optional<std::string> HoverTooltip(int32_t y, int32_t height, int32_t totalLines);

// (100, 200, 100) for kind 0, (200, 100, 100) for 1, (200, 200, 100) for 2, (80, 80, 80) for 3,
// (128, 128, 128) for any other kind.
RgbColour MarkerColour(int32_t kind);

// The bar of a marker in a strip of width × height: x 5, width − 10, from the scaled start
// line, at least 2 pixels high.
StripRect MarkerRect(const LocationMarker& marker, int32_t width, int32_t height, int32_t totalLines);

// The box of the visible lines: the whole width, from the scaled first line to the scaled
// line after the last (no minimum height).
StripRect ViewportRect(int32_t first, int32_t count, int32_t width, int32_t height, int32_t totalLines);

}  // namespace Tarnwell
