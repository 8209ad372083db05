/*
 * Parses STL model data in either of its two forms into the facet list of a ModelParseResult.
 * ParseStl picks the form: bytes whose length equals 84 plus 50 per declared facet are read as
 * binary, even when they begin with "solid". Only otherwise is text starting with "solid" read as
 * ASCII. Both parsers stop at maxFacets and fail on the first bad facet with a one-based facet
 * number. Both hand each facet's normal and vertices to NormalOrComputed and MakeFacet.
 */
#include <cmath>
#include <cstring>
#include <string>

#include "compare/model/model_file_reader.h"
#include "compare/model/model_parse_support.h"
#include "platform/ascii_text.h"

namespace Tarnwell {
namespace {

// An 80-byte header followed by a four-byte little-endian facet count.
constexpr size_t kStlHeaderBytes = 84;
// Each binary facet holds a normal and three vertices as twelve floats (48 bytes), then a two-byte
// field that is never read.
constexpr size_t kStlFacetBytes = 50;

// The four bytes are assembled little-endian into an integer whose bits are copied into a float,
// so the result does not depend on the host's byte order.
float LittleEndianFloat(const unsigned char* p) {
  const uint32_t bits = uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
  float value = 0.0f;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

ModelVector LittleEndianVector(const unsigned char* p) {
  return {LittleEndianFloat(p), LittleEndianFloat(p + 4), LittleEndianFloat(p + 8)};
}

// The count sits in bytes 80 to 83, so a caller must already know that at least 84 bytes exist.
uint32_t DeclaredFacetCount(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + 80;
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// The size test comes first, so DeclaredFacetCount never reads a short buffer. The count is
// widened to 64 bits before the multiply, so a count near 2^32 cannot wrap. Two facets need
// exactly 84 + 100 = 184 bytes.
bool SizeFitsCount(std::string_view bytes) {
  return bytes.size() >= kStlHeaderBytes &&
         (bytes.size() - kStlHeaderBytes) == uint64_t{DeclaredFacetCount(bytes)} * kStlFacetBytes;
}

// STL writers spell the keywords in either case ("solid", "SOLID", "Facet").
bool IsKeyword(std::string_view word, std::string_view keyword) {
  return word.size() == keyword.size() && AsciiLower(std::string(word)) == keyword;
}

// Leading whitespace is skipped, and substr clips at the end, so a file holding "sol" fails the
// length test. Only five letters are compared, so "solidworks" also passes.
bool StartsWithSolid(std::string_view bytes) {
  size_t start = 0;
  while (start < bytes.size() && IsAsciiSpace(bytes[start])) ++start;
  return IsKeyword(bytes.substr(start, 5), "solid");
}

ModelParseResult Failure(std::string error) { return ModelParseResult{{}, std::move(error)}; }

std::string FacetError(size_t facet, const std::string& what) {
  return "facet " + std::to_string(facet + 1) + ": " + what;
}

// This is only reached after SizeFitsCount, so the buffer holds exactly count facets and every
// read below stays inside it.
ModelParseResult ParseBinaryStl(std::string_view bytes, size_t maxFacets) {
  const uint32_t count = DeclaredFacetCount(bytes);
  if (count > maxFacets) {
    return Failure("the model holds " + std::to_string(count) + " facets, more than the limit of " +
                   std::to_string(maxFacets));
  }
  ModelParseResult result;
  // The reservation comes after the limit check, so a huge declared count never allocates.
  result.facets.reserve(count);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + kStlHeaderBytes;
  for (uint32_t i = 0; i < count; ++i, p += kStlFacetBytes) {
    const ModelVector normal = LittleEndianVector(p);
    const ModelVector v1 = LittleEndianVector(p + 12), v2 = LittleEndianVector(p + 24), v3 = LittleEndianVector(p + 36);
    // A non-finite vertex rejects the whole model, while a non-finite normal is replaced by zeros
    // and left to NormalOrComputed.
    if (!IsFinite(v1) || !IsFinite(v2) || !IsFinite(v3)) {
      return Failure(FacetError(i, "a vertex coordinate is not a finite number"));
    }
    const ModelVector usable = IsFinite(normal) ? normal : ModelVector{0.0f, 0.0f, 0.0f};
    result.facets.push_back(MakeFacet(NormalOrComputed(usable, v1, v2, v3), v1, v2, v3, FacetOrder::kNormalFirst));
  }
  return result;
}

// Reads the keyword expected next; false when another word stands there.
bool Expect(std::string_view& text, std::string_view keyword) { return IsKeyword(NextModelWord(text), keyword); }

bool ReadVector(std::string_view& text, ModelVector& v) {
  for (float& value : v) {
    const auto parsed = ParseModelFloat(NextModelWord(text));
    if (!parsed || !std::isfinite(*parsed)) return false;
    value = *parsed;
  }
  return true;
}

ModelParseResult ParseAsciiStl(std::string_view text, size_t maxFacets) {
  ModelParseResult result;
  // Words other than "facet" are passed over, so parsing ends when the text runs out, with or
  // without "endsolid". Text with no facets gives an empty facet list and no error.
  for (std::string_view word = NextModelWord(text); !word.empty(); word = NextModelWord(text)) {
    if (!IsKeyword(word, "facet")) continue;  // "solid <name>", "endsolid <name>" and their names
    const size_t index = result.facets.size();
    // The limit is tested before a facet is read, so exactly maxFacets facets succeed and one more
    // "facet" fails.
    if (index == maxFacets) {
      return Failure("the model holds more than the limit of " + std::to_string(maxFacets) + " facets");
    }
    ModelVector normal{}, v[3]{};
    // Unlike the binary form, a non-finite normal here fails the facet, because ReadVector rejects
    // it.
    if (!Expect(text, "normal") || !ReadVector(text, normal)) {
      return Failure(FacetError(index, "expected \"normal\" and three numbers"));
    }
    if (!Expect(text, "outer") || !Expect(text, "loop")) return Failure(FacetError(index, "expected \"outer loop\""));
    for (ModelVector& vertex : v) {
      if (!Expect(text, "vertex") || !ReadVector(text, vertex)) {
        return Failure(FacetError(index, "expected \"vertex\" and three numbers"));
      }
    }
    if (!Expect(text, "endloop") || !Expect(text, "endfacet")) {
      return Failure(FacetError(index, "expected \"endloop\" and \"endfacet\" after three vertices"));
    }
    result.facets.push_back(MakeFacet(NormalOrComputed(normal, v[0], v[1], v[2]), v[0], v[1], v[2],
                                      FacetOrder::kNormalFirst));
  }
  return result;
}

}  // namespace

ModelParseResult ParseStl(std::string_view bytes, size_t maxFacets) {
  if (SizeFitsCount(bytes)) return ParseBinaryStl(bytes, maxFacets);
  if (StartsWithSolid(bytes)) return ParseAsciiStl(bytes, maxFacets);
  // Neither form fits. The two messages tell a buffer too short for the binary header from one
  // whose length disagrees with its count: 200 bytes with a count of 2 reports 184 expected bytes.
  if (bytes.size() < kStlHeaderBytes) {
    return Failure("the file holds " + std::to_string(bytes.size()) + " bytes, too few for a binary STL");
  }
  return Failure("the binary STL holds " + std::to_string(bytes.size()) + " bytes, but its header counts " +
                 std::to_string(DeclaredFacetCount(bytes)) + " facets (" +
                 std::to_string(kStlHeaderBytes + uint64_t{DeclaredFacetCount(bytes)} * kStlFacetBytes) + " bytes)");
}

}  // namespace Tarnwell
