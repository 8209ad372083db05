/*
 * Reads and updates ImageViewState: the rotation threshold test and drag handling.
 */
#include "image_diff_viewer/model/view_state.h"

#include <cmath>

namespace Tarnwell {

bool IsDrawnRotated(const ImageViewState& state) { return std::fabs(state.rotationDeg) > kDrawnRotationThreshold; }

void ApplyDrag(ImageViewState& state, int32_t dx, int32_t dy) {
  // A non-positive zoom falls back to panning instead of dividing by it.
  if (state.mode == kOverlay && state.zoom > 0) {
    state.offsetX += dx / state.zoom;
    state.offsetY += dy / state.zoom;
    return;
  }
  state.panX += dx;
  state.panY += dy;
}

}  // namespace Tarnwell
