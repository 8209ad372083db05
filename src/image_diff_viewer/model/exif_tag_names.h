#pragma once
#include <cstdint>
#include <string>

namespace Tarnwell {

// The EXIF tag that points to the Exif sub-IFD; it is followed, never listed.
constexpr uint16_t kExifIfdPointerTag = 0x8769;

// The name of an EXIF tag from the reader's table of 27 photographic tags ("Make",
// "Orientation", "GPSIFD", "FNumber", "LensModel", …); "0x%04X" of the tag (upper-case
// hexadecimal) for a tag the table does not hold.
std::string ExifTagName(uint16_t tag);

}  // namespace Tarnwell
