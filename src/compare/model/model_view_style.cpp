/*
 * Keeps one fixed style for each kind of model window, which StyleOf picks, along with the eye
 * distance and the wire-overlay test that canvases derive from a style.
 */
#include "compare/model/model_view_style.h"

namespace Tarnwell {

const ModelViewStyle& StyleOf(ModelViewVariant variant) {
  // The braces fill the fields in declaration order: facet order, linking, fill, overlay, light
  // position, ambient, diffuse, specular, eye distance at zoom 1, far plane and message flag.
  static const ModelViewStyle kMulti{FacetOrder::kNormalFirst, ModelLinking::kAllViews,
                                     {0.5f, 0.65f, 0.8f},      std::array<float, 4>{0.2f, 0.3f, 0.4f, 0.3f},
                                     {1.5f, 2.0f, 2.0f, 0.0f}, 0.25f,
                                     0.85f,                    0.4f,
                                     3.5f,                     1000.0f,
                                     true};
  static const ModelViewStyle kPair{FacetOrder::kNormalFirst, ModelLinking::kFirstPair,
                                    {0.8f, 0.65f, 0.45f},     std::array<float, 4>{0.4f, 0.3f, 0.2f, 0.3f},
                                    {1.5f, 2.0f, 2.0f, 0.0f}, 0.25f,
                                    0.85f,                    0.4f,
                                    3.5f,                     1000.0f,
                                    true};
  // The plain style has no wire overlay and no specular light, puts the normal last and does not
  // draw the message text.
  static const ModelViewStyle kPlain{FacetOrder::kNormalLast, ModelLinking::kAllViews,
                                     {0.42f, 0.62f, 0.83f},    std::nullopt,
                                     {1.0f, 2.0f, 3.0f, 0.0f}, 0.3f,
                                     0.8f,                     std::nullopt,
                                     4.0f,                     200.0f,
                                     false};
  switch (variant) {
    case ModelViewVariant::kMulti:
      return kMulti;
    case ModelViewVariant::kPair:
      return kPair;
    case ModelViewVariant::kPlain:
      // Falls through to the plain style, as any value outside the enum also does.
      break;
  }
  return kPlain;
}

// At zoom 2 a distance of 3.5 puts the eye 1.75 away; at the least zoom, 0.1, the multi style's
// eye stands 35 away, well inside its far plane of 1000.
float ModelEyeDistance(const ModelViewStyle& style, float zoom) { return style.eyeDistanceAtZoom1 / zoom; }

bool DrawsWireOverlay(const ModelViewStyle& style, size_t facetCount) {
  // A model of exactly 50,000 facets still gets the overlay; one of 50,001 does not.
  return style.overlay.has_value() && facetCount <= kMaxWireOverlayFacets;
}

}  // namespace Tarnwell
