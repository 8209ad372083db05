/*
 * Divides the pane area's width equally among count panes, truncating; e.g. (1000 − 180 − 20) / 3
 * gives 266.
 */
#include "viewer/model/pane_share.h"

namespace Tarnwell {

int32_t EqualPaneShare(int32_t containerWidth, int32_t dialogWidth, int32_t locationPaneWidth, int32_t count) {
  if (count < 1) return 0;
  const int32_t available = containerWidth > 0 ? containerWidth : dialogWidth - locationPaneWidth - 20;
  return available / count;
}

}  // namespace Tarnwell
