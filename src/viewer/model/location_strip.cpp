/*
 * Maps between line numbers and pixel heights of the overview strip, and builds its marker bars
 * and viewport box from those scaled positions.
 */
#include "viewer/model/location_strip.h"

#include <algorithm>

namespace Tarnwell {

int32_t StripLineCount(const std::vector<LocationMarker>& markers) {
  int32_t lines = 1;
  for (const LocationMarker& marker : markers)
    lines = std::max(lines, marker.totalLines > 0 ? marker.totalLines : marker.endLine);
  return lines;
}

int32_t ScaledLinePosition(int64_t line, int32_t height, int32_t totalLines) {
  if (totalLines <= 0) return 0;
  return static_cast<int32_t>(line * height / totalLines);
}

int32_t LineAtHeight(int32_t y, int32_t height, int32_t totalLines) {
  if (height <= 0) return 0;
  return static_cast<int32_t>(static_cast<int64_t>(y) * totalLines / height);
}

std::optional<int32_t> ClickedLine(int32_t y, int32_t height, int32_t totalLines) {
  const int32_t line = LineAtHeight(y, height, totalLines);
  // totalLines itself is accepted, one past the last 0-based line.
  if (line < 0 || line > totalLines) return std::nullopt;
  return line;
}

std::optional<std::string> HoverTooltip(int32_t y, int32_t height, int32_t totalLines) {
  if (y < 0 || y >= height) return std::nullopt;
  return "Line " + std::to_string(LineAtHeight(y, height, totalLines));
}

RgbColour MarkerColour(int32_t kind) {
  switch (kind) {
    case 0: return {100, 200, 100};
    case 1: return {200, 100, 100};
    case 2: return {200, 200, 100};
    case 3: return {80, 80, 80};
    default: return {128, 128, 128};
  }
}

StripRect MarkerRect(const LocationMarker& marker, int32_t width, int32_t height, int32_t totalLines) {
  const int32_t top = ScaledLinePosition(marker.startLine, height, totalLines);
  const int32_t bottom = ScaledLinePosition(marker.endLine, height, totalLines);
  return {5, top, width - 10, std::max(bottom - top, 2)};
}

StripRect ViewportRect(int32_t first, int32_t count, int32_t width, int32_t height, int32_t totalLines) {
  const int32_t top = ScaledLinePosition(first, height, totalLines);
  const int32_t bottom = ScaledLinePosition(static_cast<int64_t>(first) + count, height, totalLines);
  return {0, top, width, bottom - top};
}

}  // namespace Tarnwell
