#pragma once
#include <optional>
#include <string>

#include "viewer/model/pretty_print.h"

namespace Tarnwell {

// The JSON layout of PrettyPrintText for the value at position: members of every object sorted
// by key text (equal keys keep their order), 2 blanks per level, "{}" and "[]" for empty
// containers; scalars and strings copied as written, a missing bracket ending the value at the
// end of the text, anything after the first value dropped. Empty when containers nest deeper
// than kMaxPrettyPrintDepth.
std::optional<std::string> LayOutJson(const std::string& text, size_t position);

}  // namespace Tarnwell
