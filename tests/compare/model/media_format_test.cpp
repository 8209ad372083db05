// The media compare dialog's formatters and codec names, pinned value by value.
#include "compare/model/media_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Tarnwell {
namespace {

// Packs four characters with the first in the lowest byte, casting through unsigned char so no
// character sign-extends into the higher bytes.
constexpr uint32_t FourCc(const char (&code)[5]) {
  return static_cast<uint32_t>(static_cast<unsigned char>(code[0])) |
         static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(code[3])) << 24;
}

// Sizes use binary steps of 1024: whole truncated KB below 1 MiB, one decimal in MB, and two
// decimals in GB from 1 GiB. Durations count 100-nanosecond ticks, so 36,000,000,000 is one hour.
// That is the first value shown with an hour field, and hours do not wrap at 24.
TEST(MediaFormatTest, FormatsSizesDurationsRatesAndResolutions) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // Bitrates use decimal steps: 999,999 bits per second truncates to 999 kbps, and from 1,000,000
  // the value shows in Mbps with one decimal.
  const std::vector<Case> cases{
      {FormatMediaSize(0), "0 KB"},
      {FormatMediaSize(500), "0 KB"},
      {FormatMediaSize(1'048'575), "1023 KB"},
      {FormatMediaSize(1'048'576), "1.0 MB"},
      {FormatMediaSize(1'073'741'823), "1024.0 MB"},
      {FormatMediaSize(1'073'741'824), "1.00 GB"},
      {FormatMediaSize(UINT64_MAX), "17179869184.00 GB"},
      {FormatDuration(0), "0:00.000"},
      {FormatDuration(35'999'990'000), "59:59.999"},
      {FormatDuration(36'000'000'000), "1:00:00.000"},
      {FormatDuration(1'872'500'000), "3:07.250"},
      {FormatDuration(1'872'509'999), "3:07.250"},  // below a millisecond is dropped
      {FormatDuration(900'000'000'000 + 1'872'500'000), "25:03:07.250"},
      {FormatFrameRate(30000, 1001), "30 fps"},
      {FormatFrameRate(25, 1), "25 fps"},
      {FormatFrameRate(60000, 1001), "59.9 fps"},
      {FormatFrameRate(24000, 1001), "24 fps"},
      {FormatFrameRate(1, 3), "0.333 fps"},
      {FormatBitrate(0), "0 kbps"},
      {FormatBitrate(999'999), "999 kbps"},
      {FormatBitrate(1'000'000), "1.0 Mbps"},
      {FormatBitrate(1'500'000), "1.5 Mbps"},
      {FormatBitrate(UINT32_MAX), "4295.0 Mbps"},
      {FormatResolution(320, 240), "320 x 240"},
      {FormatResolution(3840, 2160), "3840 x 2160"},
  };
  // The case index in the message identifies a failing row, since all texts are computed before
  // the loop.
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].text, cases[i].expected) << "case " << i;
  // The longest duration still fits the 31 characters of a cell.
  EXPECT_LE(FormatDuration(UINT64_MAX).size(), 31u);
}

// BaseMediaSubtype puts a code in the first field of one shared base. Known codes there get codec
// names, any other code whose four bytes are printable shows its characters, and the rest show the
// first field in hex. Printable runs from space to "~", so 0x7F as the highest byte or 0x1F as the
// lowest forces the hex form.
TEST(MediaFormatTest, NamesEveryKnownSubtypeAndFallsBackToTheFourCharacterCodeOrTheFirstField) {
  struct Case {
    MediaSubtype subtype;
    std::string name;
  };
  const std::vector<Case> cases{
      {BaseMediaSubtype(0x00000001), "PCM"},
      {BaseMediaSubtype(0x00000003), "PCM Float"},
      {BaseMediaSubtype(0x00000055), "MP3"},
      {BaseMediaSubtype(0x00001610), "AAC"},
      {BaseMediaSubtype(0x00000161), "WMA v8"},
      {BaseMediaSubtype(0x00000162), "WMA v9"},
      {BaseMediaSubtype(0x0000F1AC), "FLAC"},
      {BaseMediaSubtype(0x0000704F), "Opus"},
      {{0x8D2FD10B, 0x5841, 0x4A6B, {0x89, 0x05, 0x58, 0x8F, 0xEC, 0x1A, 0xDE, 0xD9}}, "Vorbis"},
      {BaseMediaSubtype(0x34363248), "H.264"},
      {BaseMediaSubtype(0x35363248), "H.265/HEVC"},
      {BaseMediaSubtype(0x31305641), "AV1"},
      {BaseMediaSubtype(0x30385056), "VP8"},
      {BaseMediaSubtype(0x30395056), "VP9"},
      {BaseMediaSubtype(0x33564D57), "WMV3"},
      {BaseMediaSubtype(0x31435657), "VC-1"},
      {BaseMediaSubtype(0x47504A4D), "MJPEG"},
      // Any other printable code reads as its four characters, lowest byte first.
      {BaseMediaSubtype(FourCc("mp4v")), "mp4v"},
      {BaseMediaSubtype(FourCc("FMP4")), "FMP4"},
      {BaseMediaSubtype(FourCc("a b~")), "a b~"},
      // Otherwise the first field in upper-case hexadecimal.
      {BaseMediaSubtype(0x00000002), "{00000002-...}"},
      {BaseMediaSubtype(0), "{00000000-...}"},
      {BaseMediaSubtype(0x7F414141), "{7F414141-...}"},
      {BaseMediaSubtype(0x2041411F), "{2041411F-...}"},
      // A known first field on another base is not that codec.
      {{0x00000001, 0, 0, {}}, "{00000001-...}"},
      {{FourCc("H264"), 0, 0, {}}, "H264"},
  };
  // The first field is printed in hex on failure because most cases differ only there.
  for (const Case& c : cases) EXPECT_EQ(CodecNameFromSubtype(c.subtype), c.name) << std::hex << c.subtype.data1;
}

}  // namespace
}  // namespace Tarnwell
