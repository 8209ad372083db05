/*
 * Builds the model fixtures the tests read and write: facet lists for a cube and a tetrahedron,
 * and their encodings as binary and ASCII STL files. The cube is built from quads, each split into
 * two facets. The binary writer lays bytes out low first regardless of the host, and the ASCII
 * writer reads the normal and vertices back through the same kNormalFirst layout.
 */
#include "compare/model_fixtures.h"

#include <cstdint>
#include <cstring>
#include <sstream>

namespace Tarnwell::TestKit {
namespace {

void AppendFloat(std::string& out, float value) {
  uint32_t bits = 0;
  // The float's bit pattern is copied into an integer and written low byte first, which gives the
  // little-endian order of binary STL on any host.
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
}

void AddQuad(std::vector<ModelFacet>& facets, const ModelVector& n, const ModelVector& a, const ModelVector& b,
             const ModelVector& c, const ModelVector& d) {
  // Corners a, b, c, d are split along the diagonal a–c into the facets (a, b, c) and (a, c, d),
  // which keep the quad's winding.
  facets.push_back(MakeFacet(n, a, b, c, FacetOrder::kNormalFirst));
  facets.push_back(MakeFacet(n, a, c, d, FacetOrder::kNormalFirst));
}

}  // namespace

std::vector<ModelFacet> CubeFacets() {
  std::vector<ModelFacet> f;
  // Each face lists its corners counter-clockwise as seen from outside, matching its outward
  // normal. Six faces of two facets make twelve.
  AddQuad(f, {0, 0, 1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1});
  AddQuad(f, {0, 0, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1});
  AddQuad(f, {1, 0, 0}, {1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1});
  AddQuad(f, {-1, 0, 0}, {-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1});
  AddQuad(f, {0, 1, 0}, {-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1});
  AddQuad(f, {0, -1, 0}, {-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1});
  return f;
}

std::vector<ModelFacet> TetrahedronFacets() {
  // 0.57735027 is about 1 / sqrt(3), which makes (s, s, s) a unit normal for the slanted face.
  const float s = 0.57735027f;
  return {MakeFacet({0, 0, -1}, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, FacetOrder::kNormalFirst),
          MakeFacet({0, -1, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, FacetOrder::kNormalFirst),
          MakeFacet({-1, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, FacetOrder::kNormalFirst),
          MakeFacet({s, s, s}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, FacetOrder::kNormalFirst)};
}

std::string BinaryStl(const std::vector<ModelFacet>& facets, const std::string& header) {
  // The header is cut to 80 bytes and padded with blanks, so the facet count always starts at byte
  // 80.
  std::string out = header.substr(0, 80);
  out.resize(80, ' ');
  const auto count = static_cast<uint32_t>(facets.size());
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((count >> (8 * i)) & 0xff));
  for (const ModelFacet& facet : facets) {
    for (float value : facet.values) AppendFloat(out, value);
    // Each facet's values are followed by the two-byte attribute field, set to zero.
    out.append(2, '\0');
  }
  return out;
}

std::string AsciiStl(const std::vector<ModelFacet>& facets) {
  std::ostringstream out;
  out << "solid fixture\n";
  for (const ModelFacet& facet : facets) {
    // The ASCII form rebuilds the normal and vertices through FacetNormal and FacetVertex rather
    // than reading facet.values directly. The stream's default formatting writes the cube's
    // coordinates as plain integers such as "-1".
    const ModelVector n = FacetNormal(facet, FacetOrder::kNormalFirst);
    out << "  facet normal " << n[0] << ' ' << n[1] << ' ' << n[2] << "\n    outer loop\n";
    for (int i = 0; i < 3; ++i) {
      const ModelVector v = FacetVertex(facet, i, FacetOrder::kNormalFirst);
      out << "      vertex " << v[0] << ' ' << v[1] << ' ' << v[2] << '\n';
    }
    out << "    endloop\n  endfacet\n";
  }
  out << "endsolid fixture\n";
  return out.str();
}

}  // namespace Tarnwell::TestKit
