/*
 * Checks ReadImageHeaderSize, which reads an image's pixel size from its header through an open
 * descriptor, against files ImageMagick writes and against hand-built byte strings. Each result is
 * turned into text such as "PNG 37x23" or "none", so cases compare as plain strings. Every read is
 * also checked to leave the file offset at the start. The first test covers each recognised format
 * and variant, plus three formats the reader must reject. The second covers extreme declared
 * sizes, marker scanning, truncation and non-images.
 */
#include "engine/similarity/image_header_size.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "similarity/image_fixtures.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::Convert;
using TestKit::ScopedTempDir;
using TestKit::ShellQuote;
using TestKit::WriteFile;

// Renders a result as "<format> <width>x<height>", or "none" when the reader returned no value.
// kNames is indexed by the format's integer value, so its order must match the enumerator order of
// the format type, and a format added there needs a name here.
std::string Describe(const std::optional<ImageHeaderSize>& size) {
  if (!size) return "none";
  static const char* const kNames[] = {"BMP", "PNG", "JPEG", "TIFF", "GIF", "ICO"};
  return std::string(kNames[static_cast<int>(size->format)]) + " " + std::to_string(size->width) + "x" +
         std::to_string(size->height);
}

// Opens the file read-only, reads its header size and requires the descriptor's offset to still be
// 0 afterwards, so the reader may not leave the file positioned mid-header. A failed EXPECT does
// not stop the helper; it still returns the description for the caller's comparison.
std::string HeaderSizeOf(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  EXPECT_GE(fd, 0) << path;
  std::optional<ImageHeaderSize> size = ReadImageHeaderSize(fd);
  EXPECT_EQ(::lseek(fd, 0, SEEK_CUR), 0) << "the file position moved: " << path;
  ::close(fd);
  return Describe(size);
}

TEST(ImageHeaderSizeTest, RealFilesOfEveryFormat) {
  struct Case {
    std::string file;
    std::string convert;  // ImageMagick's arguments before the output
    std::string output;   // a format prefix of the output, such as "BMP3:"
    std::string expected;
  };
  // The last three formats are ones ImageMagick writes but the reader does not recognise, so they
  // expect "none". Each ICO case expects the larger of its two auto-resized entries.
  const std::vector<Case> cases = {
      {"plain.png", "-size 37x23 xc:red", "", "PNG 37x23"},
      {"baseline.jpg", "-size 41x17 xc:blue", "", "JPEG 41x17"},
      {"progressive.jpg", "-size 41x17 plasma: -interlace JPEG -set comment 'a comment first'", "", "JPEG 41x17"},
      {"plain.gif", "-size 29x31 xc:green", "", "GIF 29x31"},
      // The first frame lies inside a larger screen; its own size counts.
      {"animated.gif", "-size 10x8 xc:red -repage 40x30+5+5 -size 40x30 xc:blue -loop 0", "", "GIF 10x8"},
      {"v5.bmp", "-size 19x13 xc:white", "", "BMP 19x13"},
      {"v3.bmp", "-size 19x13 xc:white", "BMP3:", "BMP 19x13"},
      {"little.tif", "-size 33x7 xc:gray -endian LSB", "", "TIFF 33x7"},
      {"big.tif", "-size 33x7 xc:gray -endian MSB", "", "TIFF 33x7"},
      {"bigtiff.tif", "-size 33x7 xc:gray", "TIFF64:", "TIFF 33x7"},
      {"bitmaps.ico", "-size 48x48 xc:red -define icon:auto-resize=16,48", "", "ICO 48x48"},
      {"png_inside.ico", "-size 256x256 xc:red -define icon:auto-resize=32,256", "", "ICO 256x256"},
      {"image.pcx", "-size 8x8 xc:red", "", "none"},
      {"image.ppm", "-size 8x8 xc:red", "", "none"},
      {"image.tga", "-size 8x8 xc:red", "", "none"},
  };
  ScopedTempDir dir;
  for (const Case& c : cases) {
    std::string path = dir / c.file;
    // Builds the arguments as the case's input options, a space, then the output prefix joined to
    // the quoted path, since a FORMAT: prefix must touch the file name. For v3.bmp that is "-size
    // 19x13 xc:white BMP3:" followed by the quoted path. An empty prefix leaves ImageMagick to
    // pick the format from the extension.
    Convert(c.convert + " " + c.output + ShellQuote(path));
    EXPECT_EQ(HeaderSizeOf(path), c.expected) << c.file;
  }
}

// Encodes value as four bytes, most significant first, as PNG stores integers; Be32(13) gives the
// bytes 0, 0, 0, 13. Each cast to char keeps only the low eight bits of its shifted value.
std::string Be32(uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

TEST(ImageHeaderSizeTest, CraftedAndBrokenHeaders) {
  using namespace std::string_literals;
  // The PNG signature, then an IHDR chunk length of 13 and its type. Cases append width and height
  // with Be32, so the declared size is whatever they pass. The first case appends no CRC yet still
  // expects a size.
  const std::string png = "\x89PNG\r\n\x1a\n"s + Be32(13) + "IHDR";
  const std::string jfif = "\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00"s;
  // The frame segment whose declared size the JPEG cases expect as 65001x65000. Cases place it
  // after other segments to test how the reader walks markers to reach it.
  const std::string sof0 = "\xFF\xC0\x00\x11\x08\xFD\xE8\xFD\xE9\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01"s;
  const std::string gif = "GIF89a\x01\x00\x01\x00\x00\x00\x00"s;  // a 1 x 1 screen
  struct Case {
    std::string name;
    std::string bytes;
    std::string expected;
  };
  // The scan-first case expects none because the frame has to come before the scan. The cut-short
  // PNG and the BigTIFF with an offset size the reader does not accept give no size at all.
  const std::vector<Case> cases = {
      {"PNG claiming 100000 x 100000", png + Be32(100000) + Be32(100000) + "\x08\x02\x00\x00\x00"s,
       "PNG 100000x100000"},
      {"JPEG claiming 65001 x 65000", jfif + sof0 + "\xFF\xD9", "JPEG 65001x65000"},
      // Stray bytes and fill bytes before a marker are passed over, as libjpeg does.
      {"JPEG with stray bytes", jfif + "\x00\x12\xFF\xFF"s + sof0.substr(1), "JPEG 65001x65000"},
      {"JPEG whose scan comes first", jfif + "\xFF\xDA\x00\x02"s + sof0, "none"},
      {"JPEG without a frame", jfif + "\xFF\xD9", "none"},
      // A comment, a stray byte, then a frame far larger than the screen.
      {"GIF claiming 60000 x 50000", gif + "\x21\xFE\x02hi\x00" "\x00" "\x2C\x00\x00\x00\x00\x60\xEA\x50\xC3\x00"s,
       "GIF 60000x50000"},
      {"GIF without a frame", gif + "\x3B", "none"},
      {"BMP stored top-down", "BM"s + std::string(12, '\0') + "\x28\x00\x00\x00\x05\x00\x00\x00\xFD\xFF\xFF\xFF"s,
       "BMP 5x3"},
      {"PNG cut short", png + Be32(100000), "none"},
      {"PNG without IHDR first", "\x89PNG\r\n\x1a\n"s + Be32(13) + "tEXt" + Be32(1) + Be32(1), "none"},
      {"BigTIFF with 16-byte offsets", "II\x2B\x00\x10\x00\x00\x00"s + std::string(8, '\0'), "none"},
      {"text", "not an image at all", "none"},
      {"empty", "", "none"},
  };
  // Every case is written to the same path "crafted", so each check must see only its own case's
  // bytes, the empty case included.
  ScopedTempDir dir;
  for (const Case& c : cases) {
    std::string path = dir / "crafted";
    WriteFile(path, c.bytes);
    EXPECT_EQ(HeaderSizeOf(path), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace Tarnwell
