/*
 * Turns mouse drags and wheel steps into clamped view angles, and works out which canvases copy
 * each other's view when the link checkbox changes.
 */
#include "compare/model/model_view.h"

#include <algorithm>

namespace Tarnwell {

ModelViewAngles ResetModelView() { return ModelViewAngles{20.0f, -30.0f, 1.0f}; }

void ApplyModelDrag(ModelViewAngles& view, int dx, int dy) {
  view.yaw += kModelDegreesPerPixel * static_cast<float>(dx);
  view.pitch += kModelDegreesPerPixel * static_cast<float>(dy);
  view.pitch = std::max(std::min(view.pitch, kMaxModelPitch), kMinModelPitch);
}

void ApplyModelWheel(ModelViewAngles& view, int rotation) {
  // 0.9090909 is about 1/1.1, so one step in and one step out leave the zoom nearly where it was;
  // a rotation of zero counts as a step out.
  view.zoom *= rotation > 0 ? 1.1f : 0.9090909f;
  view.zoom = std::max(std::min(view.zoom, kMaxModelZoom), kMinModelZoom);
}

std::optional<std::vector<std::vector<size_t>>> ModelLinks(ModelLinking linking, size_t viewCount, bool ticked) {
  if (linking == ModelLinking::kFirstPair && viewCount < 2) return std::nullopt;
  std::vector<std::vector<size_t>> links(viewCount);
  if (!ticked) return links;
  if (linking == ModelLinking::kFirstPair) {
    links[0] = {1};
    links[1] = {0};
    return links;
  }
  // With three views and kAllViews the lists come out as {1, 2}, {0, 2}, {0, 1}.
  for (size_t view = 0; view < viewCount; ++view) {
    for (size_t other = 0; other < viewCount; ++other) {
      if (other != view) links[view].push_back(other);
    }
  }
  return links;
}

}  // namespace Tarnwell
