/*
 * Supplies the default significance scorer, maps a significance to a background lightness, and
 * takes a path's extension.
 */
#include "viewer/model/row_lightness.h"

#include <algorithm>

namespace Tarnwell {

LineSignificanceScorer DefaultLineSignificanceScorer() {
  return [](const std::string&, const std::string&) { return kDefaultLineSignificance; };
}

int32_t SignificanceLightness(int significance) {
  // Significance 5 gives 100, which leaves the colour unchanged. 0 gives 150, clamped to 148. 9
  // and up give 60. The int64 arithmetic keeps huge significances from overflowing.
  const int64_t lightness = 150 - 10 * static_cast<int64_t>(significance);
  return static_cast<int32_t>(std::clamp<int64_t>(lightness, 60, 148));
}

std::string FileExtensionOf(const std::string& path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos) return {};
  const size_t separator = path.find_last_of("/\\");
  if (separator != std::string::npos && separator > dot) return {};
  return path.substr(dot);
}

}  // namespace Tarnwell
