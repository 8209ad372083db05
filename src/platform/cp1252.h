#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Tarnwell {

// Windows-1252, the fallback for text that is not valid UTF-8. Every byte has a character:
// the five bytes the code page leaves open (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1
// controls of the same value, so a decode never fails and a round trip is exact.

// bytes decoded as Windows-1252, as UTF-8.
std::string Cp1252ToUtf8(std::string_view bytes);

// utf8 encoded as Windows-1252; nothing when utf8 is not valid UTF-8 or holds a character
// the code page cannot represent.
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);

// The first character of valid UTF-8 utf8 that the code page cannot represent, as its code
// point; nothing when every one can (or utf8 is not valid UTF-8).
std::optional<unsigned> FirstCodePointOutsideCp1252(std::string_view utf8);

}  // namespace Tarnwell
