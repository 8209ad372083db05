#pragma once
#include <cstdint>

namespace Tarnwell {

// The width each of count side-by-side panes gets when the viewer shares its width equally:
// the pane container's client width, or, when that is 0 or less (not laid out yet), the
// dialog's client width less the shown overview strip's width (0 when hidden) and 20; divided
// by count. 0 for a count below 1.
int32_t EqualPaneShare(int32_t containerWidth, int32_t dialogWidth, int32_t locationPaneWidth, int32_t count);

}  // namespace Tarnwell
