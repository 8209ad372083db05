#include "image_diff_viewer/model/exif_reader.h"

#include <gtest/gtest.h>

#include "image_diff_viewer/model/exif_bytes.h"
#include "image_diff_viewer/model/exif_tag_names.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using namespace std::string_literals;
using TestKit::ExifBuilder;
using TestKit::JpegWithExif;
using Entries = std::vector<ExifEntry>;
constexpr ExifBuilder::Ifd kIfd0 = ExifBuilder::kIfd0;
constexpr ExifBuilder::Ifd kExif = ExifBuilder::kExifIfd;

class ExifByteOrderTest : public ::testing::TestWithParam<bool> {
 protected:
  ExifBuilder Builder() const { return ExifBuilder(GetParam()); }
  static Entries Read(const ExifBuilder& builder) { return ParseExifTags(JpegWithExif(builder.Tiff())); }
};

INSTANTIATE_TEST_SUITE_P(BothByteOrders, ExifByteOrderTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "LittleEndian" : "BigEndian"; });

TEST_P(ExifByteOrderTest, RationalsAreQuotientsOrFourDigits) {
  ExifBuilder builder = Builder();
  builder.Rational(kIfd0, 0x011A, 72, 1)
      .Rational(kIfd0, 0x011B, 5, 0)
      .Rational(kExif, 0x829A, 1, 250)
      .Rational(kExif, 0x829D, 28, 10)
      .Rational(kExif, 0x920A, 1, 3)
      .Rational(kExif, 0x9206, 0, 7)
      .Rational(kExif, 0x9205, 4000000000u, 3)
      .Add(kExif, 0x9202, 5, 2, builder.U32(9) + builder.U32(2) + builder.U32(1) + builder.U32(1));
  EXPECT_EQ(Read(builder), (Entries{{"XResolution", "72"},
                                    {"YResolution", "0"},
                                    {"ExposureTime", "0.004"},
                                    {"FNumber", "2.8"},
                                    {"FocalLength", "0.3333"},
                                    {"SubjectDistance", "0"},
                                    {"MaxApertureValue", "1.333e+09"},
                                    {"ApertureValue", "4.5"}}));  // only an array's first rational
}

TEST_P(ExifByteOrderTest, TextsEndAtTheirFirstZeroWithoutTrailingBlanks) {
  ExifBuilder builder = Builder();
  builder.Ascii(kIfd0, 0x010F, "Foo  \0"s)
      .Ascii(kIfd0, 0x0110, "ab\0cd\0"s)        // bytes after the first zero are not the value
      .Ascii(kIfd0, 0x013B, "Me\0"s)            // four bytes or fewer sit in the entry itself
      .Ascii(kIfd0, 0x0132, "    \0\0"s)        // nothing left: not listed
      .Add(kIfd0, 0x9003, 2, 0, "xyz")          // no characters at all
      .Ascii(kIfd0, 0xA434, "Lens 50mm  \0\0"s) // blanks and zeros trimmed from the end
      .Add(kIfd0, 0x9004, 2, 2, "ABCD");        // at most count bytes of the inline four
  EXPECT_EQ(Read(builder), (Entries{{"Make", "Foo"}, {"Model", "ab"}, {"Artist", "Me"}, {"LensModel", "Lens 50mm"},
                                    {"DateTimeDigitized", "AB"}}));
}

TEST_P(ExifByteOrderTest, OnlySingleUnsignedIntegersAreListed) {
  ExifBuilder builder = Builder();
  builder.Short(kIfd0, 0x0112, 6)
      .Add(kIfd0, 0x8827, 3, 2, builder.U16(100) + builder.U16(200))  // a SHORT array
      .Long(kExif, 0xA003, 64)
      .Long(kExif, 0xA002, 100000)  // larger than the TIFF data: never listed
      .Add(kExif, 0xA405, 4, 2, builder.U32(1) + builder.U32(2))       // a LONG array
      .Add(kExif, 0x9201, 10, 1, builder.U32(7) + builder.U32(2))      // a signed rational
      .Add(kExif, 0x9207, 8, 1, builder.U16(2))                        // SSHORT
      .Add(kExif, 0x9208, 1, 1, "\x05")                                // BYTE
      .Add(kExif, 0x9209, 7, 4, "0230")                                // UNDEFINED
      .Add(kExif, 0xA406, 11, 1, builder.U32(0x3F800000));             // FLOAT
  EXPECT_EQ(Read(builder), (Entries{{"Orientation", "6"}, {"PixelYDimension", "64"}}));
}

TEST_P(ExifByteOrderTest, PointersAndUnknownTags) {
  ExifBuilder builder = Builder();
  builder.Short(kIfd0, 0x0112, 1)
      .AddField(kIfd0, 0x8825, 4, 1, 26)  // the GPS IFD is not read: its offset is the value
      .Ascii(kIfd0, 0xA431, "SN1\0"s)
      .Short(kExif, 0x8827, 400);
  // The Exif IFD pointer (added last to IFD0) is never listed; its entries follow IFD0's.
  EXPECT_EQ(Read(builder), (Entries{{"Orientation", "1"}, {"GPSIFD", "26"}, {"0xA431", "SN1"},
                                    {"ISOSpeedRatings", "400"}}));
}

TEST_P(ExifByteOrderTest, DataOutsideTheWindowDropsItsEntryAlone) {
  // Six entries and no Exif IFD: the TIFF data is 86 bytes, the window's end 2 bytes later.
  ExifBuilder builder = Builder();
  builder.Short(kIfd0, 0x0112, 3)
      .AddField(kIfd0, 0x010F, 2, 8, 60000)           // text beyond the end
      .AddField(kIfd0, 0x0110, 2, 0x20, 0xFFFFFFF0u)  // offset + count wraps in 32 bits
      .AddField(kIfd0, 0x011A, 5, 1, 0xFFFFFFFCu)     // a rational at the very top, likewise
      .AddField(kIfd0, 0x011B, 5, 1, 84)              // a rational whose last 4 bytes are missing
      .Short(kIfd0, 0x0128, 2);
  EXPECT_EQ(Read(builder), (Entries{{"Orientation", "3"}, {"0x0128", "2"}}));
}

TEST_P(ExifByteOrderTest, ACutOffIfdKeepsTheEntriesBeforeTheCut) {
  ExifBuilder builder = Builder();
  builder.Short(kIfd0, 0x0112, 8).Short(kIfd0, 0x0128, 2).Short(kIfd0, 0x0213, 1);
  const std::string jpeg = JpegWithExif(builder.Tiff());
  const size_t tiffStart = 2 + 4 + 6;
  const size_t secondEntryEnd = tiffStart + 8 + 2 + 24;
  EXPECT_EQ(ParseExifTags(jpeg.substr(0, secondEntryEnd)), (Entries{{"Orientation", "8"}, {"0x0128", "2"}}));
  EXPECT_EQ(ParseExifTags(jpeg.substr(0, secondEntryEnd - 1)), (Entries{{"Orientation", "8"}}));
}

// An IFD that claims 65,535 entries, Exif pointers back to IFD0 and beyond the data, and an
// IFD0 offset that would wrap: every one ends, reading nothing outside the bytes.
TEST_P(ExifByteOrderTest, HostileOffsetsEnd) {
  ExifBuilder looping = Builder();
  looping.Short(kIfd0, 0x0112, 5).AddField(kIfd0, kExifIfdPointerTag, 4, 1, 8);
  EXPECT_EQ(ParseExifTags(JpegWithExif(looping.Tiff())), (Entries{{"Orientation", "5"}, {"Orientation", "5"}}));

  ExifBuilder outside = Builder();
  outside.Short(kIfd0, 0x0112, 5).AddField(kIfd0, kExifIfdPointerTag, 4, 1, 0xFFFFFFFEu);
  EXPECT_EQ(ParseExifTags(JpegWithExif(outside.Tiff())), (Entries{{"Orientation", "5"}}));

  ExifBuilder many = Builder();
  many.Short(kIfd0, 0x0112, 4);
  std::string tiff = many.Tiff();
  tiff.replace(8, 2, many.U16(0xFFFF));
  EXPECT_EQ(ParseExifTags(JpegWithExif(tiff)), (Entries{{"Orientation", "4"}}));

  std::string wrapping = many.Tiff();
  wrapping.replace(4, 4, many.U32(0xFFFFFFFFu));
  EXPECT_TRUE(ParseExifTags(JpegWithExif(wrapping)).empty());
}

TEST(ExifReaderTest, AnyHeaderButIIReadsBigEndian) {
  ExifBuilder builder(false, "XY");
  builder.Short(ExifBuilder::kIfd0, 0x0112, 6);
  EXPECT_EQ(ParseExifTags(JpegWithExif(builder.Tiff())), (Entries{{"Orientation", "6"}}));
}

TEST(ExifReaderTest, TheExifSegmentIsFoundInTheMarkerChainOnly) {
  ExifBuilder builder(true);
  builder.Short(ExifBuilder::kIfd0, 0x0112, 6);
  const std::string tiff = builder.Tiff();
  const Entries orientation{{"Orientation", "6"}};
  const std::string jfif("JFIF\0\1\1\0\0\1\0\1\0\0", 14);
  const std::string xmp = "http://ns.adobe.com/xap/1.0/\0<x:xmpmeta/>"s;
  EXPECT_EQ(ParseExifTags(JpegWithExif(tiff, {{0xE0, jfif}, {0xE1, xmp}})), orientation);

  // Segments that fill the first 64 KiB push the EXIF data out of reach.
  const std::string filler(65000, 'x');
  EXPECT_EQ(ParseExifTags(JpegWithExif(tiff, {{0xE2, filler}})), orientation);
  EXPECT_TRUE(ParseExifTags(JpegWithExif(tiff, {{0xE2, filler}, {0xE3, std::string(600, 'y')}})).empty());

  const struct {
    std::string name, bytes;
  } empty[] = {
      {"PNG", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s + std::string(40, '\0')},
      {"shorter than 4 bytes", "\xFF\xD8\xFF"},
      {"not a marker", "\xFF\xD8\x00\xE1" + JpegWithExif(tiff).substr(4)},
      {"segment length below 2", "\xFF\xD8\xFF\xE0\x00\x01" + JpegWithExif(tiff).substr(2)},
      {"no EXIF", "\xFF\xD8" + TestKit::Segment(0xE0, jfif) + "\xFF\xD9"},
      {"TIFF header cut", JpegWithExif(tiff).substr(0, 2 + 4 + 6 + 8)},
  };
  for (const auto& c : empty) EXPECT_TRUE(ParseExifTags(c.bytes).empty()) << c.name;
}

TEST(ExifReaderTest, ReadsTheFileItsPathNames) {
  TestKit::ScopedTempDir dir;
  ExifBuilder builder(false);
  builder.Ascii(ExifBuilder::kIfd0, 0x010F, "Foo\0"s);
  TestKit::WriteFile(dir / "photo.jpg", JpegWithExif(builder.Tiff()) + std::string(100000, '\0'));
  EXPECT_EQ(ReadExifTags(dir / "photo.jpg"), (Entries{{"Make", "Foo"}}));
  EXPECT_TRUE(ReadExifTags(dir / "missing.jpg").empty());
  EXPECT_TRUE(ReadExifTags(dir.Path()).empty());  // a folder
}

TEST(ExifReaderTest, TagNames) {
  EXPECT_EQ(ExifTagName(0x010F), "Make");
  EXPECT_EQ(ExifTagName(0x8827), "ISOSpeedRatings");
  EXPECT_EQ(ExifTagName(0xA434), "LensModel");
  EXPECT_EQ(ExifTagName(0xA431), "0xA431");
  EXPECT_EQ(ExifTagName(0x0001), "0x0001");
  EXPECT_EQ(ExifTagName(0xFFFF), "0xFFFF");
}

}  // namespace
}  // namespace Tarnwell
