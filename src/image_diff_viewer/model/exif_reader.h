#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "image_diff_viewer/model/exif_entry.h"

namespace Tarnwell {

// How much of a file the EXIF reader looks at.
constexpr size_t kExifReadWindow = 65536;

// The EXIF entries of the JPEG file at path, read from its first 64 KiB: ParseExifTags of
// those bytes. Never fails: a file that does not open gives no entries.
std::vector<ExifEntry> ReadExifTags(const std::string& path);

// The EXIF entries in the first bytes of a JPEG file (only the first 64 KiB are used):
// the first APP1 segment holding "Exif\0\0" in the marker chain after FF D8, then IFD0's
// entries and the Exif sub-IFD's, each in file order. Byte order: "II" little-endian,
// anything else big-endian. Values: ASCII up to its first zero byte; a single SHORT or LONG
// in decimal; the first unsigned RATIONAL as "0" (zero denominator), its exact quotient,
// or "%.4g". Skipped: every other type, SHORT and LONG arrays, a LONG above the length of
// the TIFF data (it may be an offset; so a PixelXDimension of 100,000 is never listed),
// values left empty once trailing blanks and zero bytes are removed, and every entry whose
// data lies outside the window. The Exif IFD pointer is followed and never listed; the GPS
// IFD pointer is listed as "GPSIFD" with its offset, its entries are not read. Every
// offset and count is checked against the window before use, so any bytes are safe; a
// broken chain or a cut-off IFD gives fewer entries or none, never an error.
std::vector<ExifEntry> ParseExifTags(std::string_view bytes);

}  // namespace Tarnwell
