#pragma once
#include <vector>

#include "compare/model/model_view.h"
#include "compare/model/model_view_style.h"

namespace Tarnwell {

// The fixed-function OpenGL steps the model canvases draw with; each needs the canvas's
// context current.

// The one-time state: depth test, lighting with light 0 as style sets it, colour material for
// ambient and diffuse on both faces, normalised normals and smooth shading.
void SetUpModelLighting(const ModelViewStyle& style);

// Projection (45 degrees, aspect, near 0.01, style's far plane) and model view: the eye at
// style's distance for the zoom on +Z looking at the origin, then pitch about X, yaw about Y,
// uniform scale and the move of centre to the origin.
void SetUpModelCamera(const ModelViewStyle& style, const ModelViewAngles& angles, float aspect,
                      const ModelVector& centre, float scale);

// Every facet as a triangle; with its normal first when withNormals is set.
void DrawModelFacets(const std::vector<ModelFacet>& facets, FacetOrder order, bool withNormals);

// The facets again as lines in style's overlay colour, unlit, pulled slightly toward the eye so
// that they stay in front of the fill they outline.
void DrawWireOverlay(const ModelViewStyle& style, const std::vector<ModelFacet>& facets);

}  // namespace Tarnwell
