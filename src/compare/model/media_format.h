#pragma once
#include <cstdint>
#include <string>

#include "platform/media/media_subtype.h"

namespace Tarnwell {

// A file size: below 1 MiB whole KiB ("0 KB" for 500 bytes), from 1 GiB on "%.2f GB", in
// between "%.1f MB".
std::string FormatMediaSize(uint64_t bytes);

// A duration in units of 100 ns: "m:ss.mmm" below one hour ("3:07.250"), "h:mm:ss.mmm" from
// one hour on.
std::string FormatDuration(uint64_t hundredNanoseconds);

// Bits per second: below 1,000,000 whole kbps ("999 kbps"), otherwise "%.1f Mbps".
std::string FormatBitrate(uint32_t bitsPerSecond);

// A frame rate as its quotient in three significant digits: 30000/1001 is "30 fps",
// 60000/1001 "59.9 fps". The denominator must not be 0.
std::string FormatFrameRate(uint32_t numerator, uint32_t denominator);

// "W x H".
std::string FormatResolution(uint32_t width, uint32_t height);

// The name of a known audio or video subtype ("PCM", "H.264"); any other subtype is named
// by the four characters of its first field (lowest byte first) when they are printable, and
// otherwise "{XXXXXXXX-...}" with that field in upper-case hexadecimal.
std::string CodecNameFromSubtype(const MediaSubtype& subtype);

}  // namespace Tarnwell
