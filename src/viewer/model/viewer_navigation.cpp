/*
 * Index arithmetic for stepping through differences, wheel scrolling and wheel zoom.
 */
#include "viewer/model/viewer_navigation.h"

#include <algorithm>

namespace Tarnwell {

int32_t NextDiffIndex(int32_t current, size_t count) {
  if (count == 0) return current;
  const int32_t next = current + 1;
  // The next < 0 test sends any current below -1 to the first stop.
  return next >= static_cast<int64_t>(count) || next < 0 ? 0 : next;
}

int32_t PreviousDiffIndex(int32_t current, size_t count) {
  if (count == 0) return current;
  const int32_t previous = current - 1;
  return previous < 0 || previous >= static_cast<int64_t>(count) ? static_cast<int32_t>(count) - 1 : previous;
}

int WheelScrollLines(int rotation, int delta, int linesPerAction) {
  // Zero or negative delta divides by 1; the product is formed in long long, so rotation 120,
  // delta 120 and 3 lines give -3.
  const long long divisor = delta < 2 ? 1 : delta;
  return static_cast<int>(-(static_cast<long long>(rotation) * linesPerAction / divisor));
}

int FontSizeAfterWheel(int fontSize, int rotation) {
  return std::clamp(fontSize + (rotation > 0 ? 1 : -1), kMinPaneFontSize, kMaxPaneFontSize);
}

}  // namespace Tarnwell
