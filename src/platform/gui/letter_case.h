#pragma once
#include <string>

namespace Tarnwell {

// text with every letter in its small form, by the Unicode tables rather than the process's
// locale; one code point stays one code point, so positions in text keep their meaning.
std::u32string LowerCaseText(std::u32string text);

}  // namespace Tarnwell
