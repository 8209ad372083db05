/*
 * Shifts the bytes in one at a time, so {0x01, 0x02} reads as 0x0102 big-endian and as 0x0201
 * little-endian.
 */
#include "platform/byte_order.h"

namespace Tarnwell {

uint64_t ReadUnsigned(const uint8_t* bytes, size_t size, bool bigEndian) {
  uint64_t value = 0;
  for (size_t i = 0; i < size; ++i) value = (value << 8) | bytes[bigEndian ? i : size - 1 - i];
  return value;
}

}  // namespace Tarnwell
