#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace Tarnwell {

// Two lower-case hexadecimal digits per byte, zero-filled: the bytes 0, 10, 255 give "000aff".
std::string HexEncode(const uint8_t* data, size_t length);

// The value of one hexadecimal digit (0-9, a-f, A-F), or -1 for any other byte.
int HexDigitValue(char c);

}  // namespace Tarnwell
