/*
 * Holds helpers shared by the model parsers. They compute unit triangle normals, replace all-zero
 * normals with computed ones, parse float tokens strictly, and split text into
 * whitespace-separated words one at a time.
 */
#include "compare/model/model_parse_support.h"

#include <charconv>
#include <cmath>

#include "platform/ascii_text.h"

namespace Tarnwell {

ModelVector TriangleNormal(const ModelVector& v1, const ModelVector& v2, const ModelVector& v3) {
  const ModelVector a{v2[0] - v1[0], v2[1] - v1[1], v2[2] - v1[2]};
  const ModelVector b{v3[0] - v1[0], v3[1] - v1[1], v3[2] - v1[2]};
  // This is the cross product (v2−v1)×(v3−v1). For (0,0,0), (1,0,0), (0,1,0) it gives (0,0,1).
  ModelVector n{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  // The negated test also catches a NaN length. A degenerate or overflowing triangle yields a zero
  // normal.
  if (!(length > 0.0f) || !std::isfinite(length)) return {0.0f, 0.0f, 0.0f};
  for (float& value : n) value /= length;
  return n;
}

bool IsFinite(const ModelVector& v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

ModelVector NormalOrComputed(const ModelVector& normal, const ModelVector& v1, const ModelVector& v2,
                             const ModelVector& v3) {
  // Any normal that is not all zero is returned as given, without normalising.
  if (normal[0] != 0.0f || normal[1] != 0.0f || normal[2] != 0.0f) return normal;
  return TriangleNormal(v1, v2, v3);
}

std::optional<float> ParseModelFloat(std::string_view token) {
  // from_chars does not accept a leading '+', so one is dropped. "+1.5" parses, but "++1" and a
  // lone "+" fail.
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  float value = 0.0f;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  // The whole token must be consumed, so "1.5x" fails.
  if (error != std::errc() || end != token.data() + token.size() || token.empty()) return std::nullopt;
  return value;
}

std::string_view NextModelWord(std::string_view& text) {
  size_t start = 0;
  while (start < text.size() && IsAsciiSpace(text[start])) ++start;
  size_t end = start;
  while (end < text.size() && !IsAsciiSpace(text[end])) ++end;
  const std::string_view word = text.substr(start, end - start);
  // Consumes the word and the blanks before it. Once only whitespace remains, the word is empty
  // and text becomes empty.
  text.remove_prefix(end);
  return word;
}

}  // namespace Tarnwell
