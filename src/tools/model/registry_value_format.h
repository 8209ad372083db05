#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Tarnwell {

// The display text of a registry value of the given type and bytes:
// - REG_SZ, REG_EXPAND_SZ: the text without its trailing NULs, references unexpanded;
// - REG_BINARY: the first 16 bytes as lower-case hex pairs each followed by a blank, then
//   "..." when there are more;
// - REG_DWORD: "255 (0xff)" from the first four bytes, little-endian; "" when shorter;
// - REG_MULTI_SZ: the strings up to the first empty one, joined with " | ";
// - REG_QWORD: the first eight bytes, little-endian, in decimal; "" when shorter;
// - any other type: "(type=5, 4 bytes)".
std::string FormatValue(uint32_t type, std::string_view data);

}  // namespace Tarnwell
