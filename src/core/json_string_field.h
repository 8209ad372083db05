#pragma once
#include <string>
#include <string_view>

namespace Tarnwell {

// A quick look-up of one string member in a JSON text, without parsing the document: the
// value of the first occurrence of "key" that is followed by ':' and a string. The value
// is decoded (core/json_escape.h: JsonUnescape). "" when the key does not occur, or its
// first occurrence is not followed by ':' and a string value.
std::string ExtractJsonStringField(std::string_view text, std::string_view key);

}  // namespace Tarnwell
