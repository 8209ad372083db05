#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compare/model/model_facet.h"

namespace Tarnwell {

// Reads triangle models: STL (binary and ASCII) and Wavefront OBJ. Model files come from
// anywhere, so every reader checks what it is given and fails with a reason instead of
// trusting counts or indices.

// The largest model file read, from the setting "Model/MaxFileBytes" (kDefaultMaxModelFileBytes
// when missing or not positive).
inline constexpr uint64_t kDefaultMaxModelFileBytes = uint64_t{256} << 20;
uint64_t MaxModelFileBytes();

// A model reader's answer: the triangles with their normals laid out kNormalFirst, or the reason
// the text is not a model.
struct ModelParseResult {
  std::vector<ModelFacet> facets;  // empty unless error is empty
  std::string error;
};

// A binary STL (80-byte header, facet count, 50 bytes per facet; the size must be exactly 84 + 50
// times the count) or an ASCII STL ("solid" ... "facet normal" ... "outer loop", three "vertex"
// lines, "endloop", "endfacet" ... "endsolid"). Bytes that start with "solid" and whose size
// fits their facet count are binary: many binary writers start their header with "solid".
// Facets whose normal is zero get one computed from their vertices. At most maxFacets facets.
ModelParseResult ParseStl(std::string_view bytes, size_t maxFacets);

// The "v" and "f" lines of an OBJ text: each face (vertex indices from 1, negative ones
// counted back from the last vertex read, "v/vt/vn" forms accepted) is split into a fan of
// triangles from its first vertex; a triangle takes the mean of its vertex normals when every
// corner names one, otherwise a normal computed from its vertices. Other lines are ignored.
// At most maxFacets facets.
ModelParseResult ParseObj(std::string_view text, size_t maxFacets);

// A model ready for a canvas.
struct LoadedModel {
  std::vector<ModelFacet> facets;  // in the canvas's FacetOrder
  ModelVector centre{};            // the centre of the bounding box
  // 1 / the largest distance of a vertex from centre (1 for a single point): the model fits a
  // sphere of radius 1 about the origin, so no turn takes it out of the view at zoom 1.
  float scale = 1.0f;
  std::string message;             // "Cannot read model: <reason>" on failure, else empty
};

// Reads the file at path (OBJ for a ".obj" name in any case, STL otherwise) with its facets in
// order. A file above MaxModelFileBytes() is refused; a binary STL may hold at most as many
// facets as that size allows, and so may the other formats.
LoadedModel ReadModelFile(const std::string& path, FacetOrder order);

}  // namespace Tarnwell
