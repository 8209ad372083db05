#pragma once
#include <string>

#include "core/json_value.h"

namespace Tarnwell {

// Nesting of arrays and objects deeper than this is refused.
inline constexpr int kMaxJsonDepth = 512;

// Parses the first complete JSON value of text; whatever follows it is not examined
// ("1 2" gives 1). Lenient where the writers of the program never go: control bytes inside
// strings pass unchanged, an unknown escape keeps the escaped character, numbers are the
// longest valid prefix of their digits, '.', 'e' and 'E' ("1.2.3" gives 1.2), and [] and {}
// read as Null. String escapes are decoded as core/json_escape.h writes them (\uXXXX
// included). Throws std::runtime_error with one of these texts:
//   "Unexpected character in JSON", "Unterminated string", "Invalid number format",
//   "Invalid boolean value", "Invalid null value", "Expected ',' or ']' in array",
//   "Expected string key in object", "Expected ':' after object key",
//   "Expected ',' or '}' in object", "JSON nesting too deep".
JsonValue ParseJson(const std::string& text);

}  // namespace Tarnwell
