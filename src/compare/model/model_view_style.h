#pragma once
#include <array>
#include <cstddef>
#include <optional>

#include "compare/model/model_facet.h"
#include "compare/model/model_view.h"

namespace Tarnwell {

// The three kinds of 3D model window: many models, a pair, and the plain view.
enum class ModelViewVariant { kMulti, kPair, kPlain };

// How one kind of model canvas draws its scene and links its views.
struct ModelViewStyle {
  FacetOrder facetOrder;
  ModelLinking linking;
  std::array<float, 3> fill;                    // red, green, blue
  std::optional<std::array<float, 4>> overlay;  // wire overlay colour with alpha; none: no overlay
  std::array<float, 4> lightPosition;           // w = 0: a directional light
  float lightAmbient;                           // grey levels, alpha 1
  float lightDiffuse;
  std::optional<float> lightSpecular;
  float eyeDistanceAtZoom1;  // the eye stands this far away divided by the zoom
  float farPlane;
  bool drawsMessage;  // the canvas's message text is drawn over the scene
};

// The colour every canvas clears to (alpha 1).
inline constexpr std::array<float, 3> kModelClearColour{0.15f, 0.15f, 0.18f};
// Models of more facets than this are drawn without the wire overlay, which doubles the work.
inline constexpr size_t kMaxWireOverlayFacets = 50'000;

const ModelViewStyle& StyleOf(ModelViewVariant variant);

// The distance of the eye from the origin for zoom.
float ModelEyeDistance(const ModelViewStyle& style, float zoom);

// True when a model of facetCount facets gets the wire overlay in style.
bool DrawsWireOverlay(const ModelViewStyle& style, size_t facetCount);

}  // namespace Tarnwell
