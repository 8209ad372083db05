/*
 * Lays a facet's normal and three vertices into its twelve floats and reads them back, with
 * FacetOrder deciding whether the normal comes first or last. Both directions share one offset
 * rule, so MakeFacet and the readers always agree. With kNormalFirst the normal sits at 0 and the
 * vertices at 3, 6 and 9; with kNormalLast the vertices sit at 0, 3 and 6 and the normal at 9.
 */
#include "compare/model/model_facet.h"

namespace Tarnwell {
namespace {

int NormalOffset(FacetOrder order) { return order == FacetOrder::kNormalFirst ? 0 : 9; }
// Vertex i starts three floats after vertex i−1. i is expected to be 0 to 2.
int VertexOffset(int i, FacetOrder order) { return (order == FacetOrder::kNormalFirst ? 3 : 0) + 3 * i; }

void Put(ModelFacet& facet, int offset, const ModelVector& v) {
  for (int k = 0; k < 3; ++k) facet.values[offset + k] = v[k];
}

ModelVector Take(const ModelFacet& facet, int offset) {
  return {facet.values[offset], facet.values[offset + 1], facet.values[offset + 2]};
}

}  // namespace

ModelFacet MakeFacet(const ModelVector& normal, const ModelVector& v1, const ModelVector& v2, const ModelVector& v3,
                     FacetOrder order) {
  ModelFacet facet;
  Put(facet, NormalOffset(order), normal);
  Put(facet, VertexOffset(0, order), v1);
  Put(facet, VertexOffset(1, order), v2);
  Put(facet, VertexOffset(2, order), v3);
  return facet;
}

ModelVector FacetNormal(const ModelFacet& facet, FacetOrder order) { return Take(facet, NormalOffset(order)); }

ModelVector FacetVertex(const ModelFacet& facet, int i, FacetOrder order) {
  return Take(facet, VertexOffset(i, order));
}

}  // namespace Tarnwell
