#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Tarnwell {

// True when text is well-formed UTF-8 (no overlongs, surrogates or code points above U+10FFFF).
bool IsValidUtf8(std::string_view text);

// The length of the well-formed UTF-8 sequence that starts at text[i], or 0 when the byte
// there starts none.
size_t Utf8SequenceLength(std::string_view text, size_t i);

// The length of the longest start of text that has at most maxBytes bytes and splits no
// well-formed UTF-8 sequence (a byte that starts none counts as one character).
size_t Utf8PrefixLength(std::string_view text, size_t maxBytes);

// text with every byte that is not part of a well-formed UTF-8 sequence replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view text);

// Appends the UTF-8 encoding of a code point (U+FFFD for surrogates and values above U+10FFFF).
void AppendUtf8(std::string& out, unsigned codePoint);

}  // namespace Tarnwell
