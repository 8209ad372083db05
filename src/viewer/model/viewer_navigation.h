#pragma once
#include <cstddef>
#include <cstdint>

namespace Tarnwell {

// Difference navigation over count stops; current is -1 before the first move. Next goes to the
// following stop and from the last back to the first; Previous to the one before and from the
// first (or from -1) to the last. Without stops current comes back unchanged.
int32_t NextDiffIndex(int32_t current, size_t count);
int32_t PreviousDiffIndex(int32_t current, size_t count);

// The lines a wheel event scrolls (negative: up): -(rotation × linesPerAction / delta), delta
// taken as 1 below 2, the division truncated toward zero.
int WheelScrollLines(int rotation, int delta, int linesPerAction);

// The pane font after a Ctrl+wheel step: one point larger for a positive rotation, one smaller
// otherwise, within kMinPaneFontSize..kMaxPaneFontSize.
inline constexpr int kMinPaneFontSize = 6;
inline constexpr int kMaxPaneFontSize = 72;
int FontSizeAfterWheel(int fontSize, int rotation);

}  // namespace Tarnwell
