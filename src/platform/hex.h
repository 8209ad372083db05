#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace Tarnwell {

// Two lower-case hexadecimal digits per byte, zero-filled: the bytes 0, 10, 255 give "000aff".
std::string HexEncode(const uint8_t* data, size_t length);

}  // namespace Tarnwell
