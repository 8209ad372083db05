/*
 * Reads OBJ text line by line. "v" and "vn" lines add to the vertex and normal lists, and each "f"
 * line becomes a fan of triangles whose corners may only name entries already read. Every other
 * keyword, comments included, is skipped. A facet takes the mean of its corners' normals when all
 * three name one, and otherwise its triangle's own normal. The first bad line ends the parse with
 * a failure that names it.
 */
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "compare/model/model_file_reader.h"
#include "compare/model/model_parse_support.h"

namespace Tarnwell {
namespace {

struct ObjCorner {
  size_t vertex = 0;                  // index into the vertices read so far
  std::optional<size_t> normal;       // index into the normals, when the corner names one
};

// The message begins with "line N: " and the facets are empty, so a failure never carries part of
// a model.
ModelParseResult Failure(size_t line, const std::string& what) {
  return ModelParseResult{{}, "line " + std::to_string(line) + ": " + what};
}

// An OBJ index (from 1, or negative from the end) into a list of count entries.
std::optional<size_t> ResolveIndex(std::string_view token, size_t count) {
  long long index = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), index);
  // from_chars also rejects a leading "+" or space, and the end check rejects anything left after
  // the digits.
  if (token.empty() || error != std::errc() || end != token.data() + token.size()) return std::nullopt;
  // With count 5, "1" gives 0 and "5" gives 4, "-1" gives 4 and "-5" gives 0; "0", "6" and "-6"
  // give nothing.
  if (index > 0 && static_cast<unsigned long long>(index) <= count) return static_cast<size_t>(index - 1);
  if (index < 0 && static_cast<unsigned long long>(-index) <= count) return count - static_cast<size_t>(-index);
  return std::nullopt;
}

// "v", "v/vt", "v/vt/vn" or "v//vn".
std::optional<ObjCorner> ParseCorner(std::string_view token, size_t vertexCount, size_t normalCount) {
  const size_t firstSlash = token.find('/');
  ObjCorner corner;
  const auto vertex = ResolveIndex(token.substr(0, firstSlash), vertexCount);
  if (!vertex) return std::nullopt;
  corner.vertex = *vertex;
  if (firstSlash == std::string_view::npos) return corner;
  const size_t secondSlash = token.find('/', firstSlash + 1);
  // The texture index between the slashes is never checked; "3/7" and "3//" both give a corner
  // without a normal.
  if (secondSlash == std::string_view::npos) return corner;
  const std::string_view normalToken = token.substr(secondSlash + 1);
  if (normalToken.empty()) return corner;
  const auto normal = ResolveIndex(normalToken, normalCount);
  if (!normal) return std::nullopt;
  corner.normal = *normal;
  return corner;
}

bool ReadCoordinates(std::string_view& rest, ModelVector& v) {
  for (float& value : v) {
    const auto parsed = ParseModelFloat(NextModelWord(rest));
    // Infinities and NaN are refused, as is a missing or non-numeric word; any words after the
    // third number are ignored.
    if (!parsed || !std::isfinite(*parsed)) return false;
    value = *parsed;
  }
  return true;
}

ModelVector MeanNormal(const std::vector<ModelVector>& normals, const ObjCorner& a, const ObjCorner& b,
                       const ObjCorner& c) {
  // The sum has the direction of the mean; when it has no length, as when the normals cancel,
  // NormalOrComputed takes the triangle's normal instead.
  if (!a.normal || !b.normal || !c.normal) return {0.0f, 0.0f, 0.0f};
  ModelVector sum{};
  for (const ObjCorner* corner : {&a, &b, &c}) {
    for (int k = 0; k < 3; ++k) sum[k] += normals[*corner->normal][k];
  }
  return sum;
}

}  // namespace

ModelParseResult ParseObj(std::string_view text, size_t maxFacets) {
  std::vector<ModelVector> vertices;
  std::vector<ModelVector> normals;
  ModelParseResult result;
  size_t lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const size_t end = text.find('\n');
    std::string_view rest = text.substr(0, end);
    // A last line without a line feed takes the rest of the text.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    const std::string_view keyword = NextModelWord(rest);
    if (keyword == "v" || keyword == "vn") {
      ModelVector v{};
      if (!ReadCoordinates(rest, v)) return Failure(lineNumber, "expected three numbers after \"" + std::string(keyword) + "\"");
      (keyword == "v" ? vertices : normals).push_back(v);
    } else if (keyword == "f") {
      std::vector<ObjCorner> corners;
      for (std::string_view token = NextModelWord(rest); !token.empty(); token = NextModelWord(rest)) {
        const auto corner = ParseCorner(token, vertices.size(), normals.size());
        if (!corner) return Failure(lineNumber, "face corner \"" + std::string(token) + "\" names no vertex read before it");
        corners.push_back(*corner);
      }
      if (corners.size() < 3) return Failure(lineNumber, "a face needs at least three corners");
      // Facets are added only after this check, so facets.size() never exceeds maxFacets and the
      // subtraction cannot wrap; a face of n corners needs n - 2 facets.
      if (corners.size() - 2 > maxFacets - result.facets.size()) {
        return Failure(lineNumber, "the model holds more than the limit of " + std::to_string(maxFacets) + " facets");
      }
      // The fan starts from corner 0: corners 0 to 4 give the triangles (0,1,2), (0,2,3) and
      // (0,3,4).
      for (size_t i = 1; i + 1 < corners.size(); ++i) {
        const ModelVector& v1 = vertices[corners[0].vertex];
        const ModelVector& v2 = vertices[corners[i].vertex];
        const ModelVector& v3 = vertices[corners[i + 1].vertex];
        const ModelVector normal = NormalOrComputed(MeanNormal(normals, corners[0], corners[i], corners[i + 1]), v1, v2, v3);
        result.facets.push_back(MakeFacet(normal, v1, v2, v3, FacetOrder::kNormalFirst));
      }
    }
  }
  return result;
}

}  // namespace Tarnwell
