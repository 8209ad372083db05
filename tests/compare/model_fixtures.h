#pragma once
#include <string>
#include <vector>

#include "compare/model/model_facet.h"

namespace Tarnwell::TestKit {

// Small models written by the tests (facets laid out kNormalFirst, normals pointing out).

// The cube from (-1, -1, -1) to (1, 1, 1): twelve facets.
std::vector<ModelFacet> CubeFacets();
// A tetrahedron on (0, 0, 0), (1, 0, 0), (0, 1, 0), (0, 0, 1): four facets.
std::vector<ModelFacet> TetrahedronFacets();

// The facets as a binary STL (80-byte header, count, 50 bytes each) and as an ASCII STL.
std::string BinaryStl(const std::vector<ModelFacet>& facets, const std::string& header = "binary model");
std::string AsciiStl(const std::vector<ModelFacet>& facets);

}  // namespace Tarnwell::TestKit
