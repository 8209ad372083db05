/*
 * Turns media properties into short display texts: file sizes, durations in 100 ns units, bit
 * rates, frame rates, resolutions and codec names. Every formatted text passes through Printed,
 * which caps it at 31 characters. A codec name comes from a fixed table of known subtypes, or else
 * from the printable characters of the subtype's first field.
 */
#include "compare/model/media_format.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace Tarnwell {
namespace {

constexpr uint64_t kMebibyte = 1024 * 1024;
constexpr uint64_t kGibibyte = 1024 * kMebibyte;

// A cell's text is at most 31 characters.
constexpr size_t kMaxTextLength = 31;

template <class... Args>
std::string Printed(const char* format, Args... args) {
  // 96 characters leaves room for any of these formats; the result is then cut to kMaxTextLength.
  std::array<char, 96> text{};
  std::snprintf(text.data(), text.size(), format, args...);
  return std::string(text.data()).substr(0, kMaxTextLength);
}

struct KnownSubtype {
  MediaSubtype subtype;
  std::string_view name;
};

// Packs four characters with the first one in the lowest byte. This is the same order
// CodecNameFromSubtype uses to read the characters back.
constexpr uint32_t FourCc(const char (&code)[5]) {
  return static_cast<uint32_t>(static_cast<unsigned char>(code[0])) |
         static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(code[3])) << 24;
}

constexpr std::array<KnownSubtype, 17> kKnownSubtypes{{
    {BaseMediaSubtype(0x00000001), "PCM"},
    {BaseMediaSubtype(0x00000003), "PCM Float"},
    {BaseMediaSubtype(0x00000055), "MP3"},
    {BaseMediaSubtype(0x00001610), "AAC"},
    {BaseMediaSubtype(0x00000161), "WMA v8"},
    {BaseMediaSubtype(0x00000162), "WMA v9"},
    {BaseMediaSubtype(0x0000F1AC), "FLAC"},
    {BaseMediaSubtype(0x0000704F), "Opus"},
    {kVorbisSubtype, "Vorbis"},
    {BaseMediaSubtype(FourCc("H264")), "H.264"},
    {BaseMediaSubtype(FourCc("H265")), "H.265/HEVC"},
    {BaseMediaSubtype(FourCc("AV01")), "AV1"},
    {BaseMediaSubtype(FourCc("VP80")), "VP8"},
    {BaseMediaSubtype(FourCc("VP90")), "VP9"},
    {BaseMediaSubtype(FourCc("WMV3")), "WMV3"},
    {BaseMediaSubtype(FourCc("WVC1")), "VC-1"},
    {BaseMediaSubtype(FourCc("MJPG")), "MJPEG"},
}};

}  // namespace

std::string FormatMediaSize(uint64_t bytes) {
  // For example, 512,000 bytes gives "500 KB", and 1,572,864 bytes gives "1.5 MB".
  if (bytes < kMebibyte) return Printed("%llu KB", static_cast<unsigned long long>(bytes / 1024));
  if (bytes >= kGibibyte) return Printed("%.2f GB", static_cast<double>(bytes) / static_cast<double>(kGibibyte));
  return Printed("%.1f MB", static_cast<double>(bytes) / static_cast<double>(kMebibyte));
}

std::string FormatDuration(uint64_t d) {
  // Each part is derived from d directly. For 1,872,500,000: hours 0, totalSeconds 187,
  // milliseconds 187,250 − 187,000 = 250, seconds 187 − 3×60 = 7, minutes 3. The result is
  // "3:07.250".
  const unsigned long long hours = d / 36'000'000'000ULL;
  const unsigned long long totalSeconds = d / 10'000'000ULL;
  const unsigned long long milliseconds = d / 10'000ULL - totalSeconds * 1000;
  const unsigned long long seconds = totalSeconds - (d / 600'000'000ULL) * 60;
  // Subtracting whole hours keeps minutes below 60. For 3,723 s: (3723 − 3600)/60 = 2, giving
  // "1:02:03.000".
  const unsigned long long minutes = (totalSeconds - hours * 3600) / 60;
  if (hours == 0) return Printed("%llu:%02llu.%03llu", minutes, seconds, milliseconds);
  return Printed("%llu:%02llu:%02llu.%03llu", hours, minutes, seconds, milliseconds);
}

std::string FormatBitrate(uint32_t bitsPerSecond) {
  // 128,000 gives "128 kbps"; 1,500,000 gives "1.5 Mbps".
  if (bitsPerSecond < 1'000'000) return Printed("%u kbps", static_cast<unsigned>(bitsPerSecond / 1000));
  return Printed("%.1f Mbps", bitsPerSecond / 1'000'000.0);
}

std::string FormatFrameRate(uint32_t numerator, uint32_t denominator) {
  // %.3g keeps three significant digits, so 24/1 gives "24 fps".
  return Printed("%.3g fps", static_cast<double>(numerator) / denominator);
}

std::string FormatResolution(uint32_t width, uint32_t height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

std::string CodecNameFromSubtype(const MediaSubtype& subtype) {
  // An exact match on the whole subtype comes first; only unknown subtypes fall through to the
  // character form.
  for (const KnownSubtype& known : kKnownSubtypes)
    if (known.subtype == subtype) return std::string(known.name);
  std::string code;
  for (int shift = 0; shift < 32; shift += 8) {
    const char c = static_cast<char>((subtype.data1 >> shift) & 0xFF);
    // Any byte outside 0x20 to 0x7E makes the whole name fall back to the hexadecimal form.
    if (c < 0x20 || c > 0x7E) return Printed("{%08lX-...}", static_cast<unsigned long>(subtype.data1));
    code += c;
  }
  return code;
}

}  // namespace Tarnwell
