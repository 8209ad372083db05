#pragma once
#include <cstddef>
#include <cstdint>

namespace Tarnwell {

// The unsigned integer held in the size bytes (at most 8) at bytes, most significant byte
// first when bigEndian, else last.
uint64_t ReadUnsigned(const uint8_t* bytes, size_t size, bool bigEndian);

}  // namespace Tarnwell
