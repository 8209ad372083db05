#pragma once
#include <optional>
#include <string_view>

#include "compare/model/model_facet.h"

namespace Tarnwell {

// Helpers the STL and OBJ readers share.

// The unit normal of the triangle v1 v2 v3 (counter-clockwise seen from the front); zero when
// the triangle has no area.
ModelVector TriangleNormal(const ModelVector& v1, const ModelVector& v2, const ModelVector& v3);

// True when every value is finite.
bool IsFinite(const ModelVector& v);

// normal when it has a length, else the normal of the triangle.
ModelVector NormalOrComputed(const ModelVector& normal, const ModelVector& v1, const ModelVector& v2,
                             const ModelVector& v3);

// A whole decimal number (as C's strtof reads it, without the locale); nothing otherwise.
std::optional<float> ParseModelFloat(std::string_view token);

// Cuts the next word (bytes up to ASCII white space) from the front of text; empty at its end.
std::string_view NextModelWord(std::string_view& text);

}  // namespace Tarnwell
