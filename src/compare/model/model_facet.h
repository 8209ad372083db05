#pragma once
#include <array>

namespace Tarnwell {

// A point or direction in model space.
using ModelVector = std::array<float, 3>;

// Where a facet keeps its normal among its twelve values: before the three vertices (the
// multi and pair model views) or after them (the plain model view).
enum class FacetOrder { kNormalFirst, kNormalLast };

// One triangle of a model: a normal and three vertices, x, y, z each, in the order of the
// FacetOrder of the canvas that holds it.
struct ModelFacet {
  std::array<float, 12> values{};
};
static_assert(sizeof(ModelFacet) == 48, "a facet is twelve float32 values");

// A facet with normal and vertices laid out in order.
ModelFacet MakeFacet(const ModelVector& normal, const ModelVector& v1, const ModelVector& v2, const ModelVector& v3,
                     FacetOrder order);

// The facet's normal and its vertex i (0 to 2), read as order lays them out.
ModelVector FacetNormal(const ModelFacet& facet, FacetOrder order);
ModelVector FacetVertex(const ModelFacet& facet, int i, FacetOrder order);

}  // namespace Tarnwell
