#pragma once
#include <array>
#include <cstdint>

namespace Tarnwell {

// A media subtype as a 128-bit GUID in its four fields. Known audio codecs share the base
// XXXXXXXX-0000-0010-8000-00AA00389B71 and are told apart by the first field; so are video
// codecs, whose first field holds their four-character code, lowest byte first.
struct MediaSubtype {
  uint32_t data1 = 0;
  uint16_t data2 = 0;
  uint16_t data3 = 0;
  std::array<uint8_t, 8> data4{};

  friend bool operator==(const MediaSubtype&, const MediaSubtype&) = default;
};

// The subtype on the shared base with first field data1.
constexpr MediaSubtype BaseMediaSubtype(uint32_t data1) {
  return {data1, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
}

// Vorbis has a GUID of its own: 8D2FD10B-5841-4A6B-8905-588FEC1ADED9.
inline constexpr MediaSubtype kVorbisSubtype{0x8D2FD10B, 0x5841, 0x4A6B, {0x89, 0x05, 0x58, 0x8F, 0xEC, 0x1A, 0xDE, 0xD9}};

}  // namespace Tarnwell
