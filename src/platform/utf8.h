#pragma once
#include <string>
#include <string_view>

namespace Tarnwell {

// True when text is well-formed UTF-8 (no overlongs, surrogates or code points above U+10FFFF).
bool IsValidUtf8(std::string_view text);

// text with every byte that is not part of a well-formed UTF-8 sequence replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view text);

// Appends the UTF-8 encoding of a code point (U+FFFD for surrogates and values above U+10FFFF).
void AppendUtf8(std::string& out, unsigned codePoint);

}  // namespace Tarnwell
