#pragma once
#include <cstddef>
#include <optional>
#include <vector>

namespace Tarnwell {

// How a model canvas is turned and zoomed: pitch about X and yaw about Y in degrees, and a zoom
// factor that brings the eye closer as it grows.
struct ModelViewAngles {
  float pitch = 20.0f;  // kept within kMinModelPitch ... kMaxModelPitch
  float yaw = -30.0f;   // unbounded
  float zoom = 1.0f;    // kept within kMinModelZoom ... kMaxModelZoom
};

inline constexpr float kMinModelPitch = -89.0f;
inline constexpr float kMaxModelPitch = 89.0f;
inline constexpr float kMinModelZoom = 0.1f;
inline constexpr float kMaxModelZoom = 20.0f;
// Degrees of turn per pixel of mouse movement.
inline constexpr float kModelDegreesPerPixel = 0.5f;

// The view the reset button returns every canvas to (pitch 20, yaw -30, zoom 1).
ModelViewAngles ResetModelView();

// One drag step of (dx, dy) pixels: yaw += 0.5 dx, pitch += 0.5 dy, pitch then clamped.
void ApplyModelDrag(ModelViewAngles& view, int dx, int dy);

// One wheel step: zoom x 1.1 when rotation is positive, else x 0.9090909; then clamped.
void ApplyModelWheel(ModelViewAngles& view, int rotation);

// Which canvases the link checkbox ties together.
enum class ModelLinking {
  kAllViews,   // every view follows every other view
  kFirstPair,  // views 0 and 1 follow each other; the rest stay alone
};

// For each of viewCount views, the indices of the views that copy its turns and zoom, in view
// order, once the checkbox is set to ticked; every list is empty when it is cleared. Nothing
// (leave the links as they are) for kFirstPair with fewer than two views.
std::optional<std::vector<std::vector<size_t>>> ModelLinks(ModelLinking linking, size_t viewCount, bool ticked);

}  // namespace Tarnwell
