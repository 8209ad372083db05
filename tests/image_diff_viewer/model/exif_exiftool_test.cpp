// The EXIF reader against exiftool, on JPEG files made by ImageMagick and tagged by exiftool.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "image_diff_viewer/model/exif_reader.h"
#include "image_diff_viewer/model/exif_tag_names.h"
#include "similarity/image_fixtures.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ShellQuote;

// Runs exiftool with stderr merged into its output. A non-zero exit fails an expectation without
// aborting, and the output is returned either way.
std::string Exiftool(const std::string& arguments) {
  TestKit::CommandOutput result = TestKit::RunShell("/usr/bin/exiftool " + arguments + " 2>&1");
  EXPECT_EQ(result.exitCode, 0) << "exiftool " << arguments << " (scripts/packages/image-align.txt installs it)\n"
                                << result.out;
  return result.out;
}

struct TagFormat {
  std::string format;  // exiftool's name: string, int16u, int32u, rational64u, rational64s, undef, …
  // The number of values, from exiftool's format[count] notation.
  uint32_t count = 0;
};

// The storage format of every tag of IFD0 and the Exif IFD, keyed by "IFD0:0x010f", from
// exiftool's verbose listing, where a tag's "|" depth is one more than its directory's.
std::map<std::string, TagFormat> StoredFormats(const std::string& path, int& gpsEntryCount) {
  // Matches directory headers such as "+ [IFD0 directory with 12 entries]". The leading '|'
  // characters give the nesting.
  static const std::regex directory(R"(^[ |]*\+ \[(\w+) directory with (\d+) entries\])");
  // Captures a tag line's hex id, exiftool's storage format and the value count.
  static const std::regex tag(R"(- Tag (0x[0-9a-f]{4}) \(\d+ bytes, (\w+)\[(\d+)\])");
  std::map<std::string, TagFormat> formats;
  std::map<long, std::string> directories;  // by depth
  for (const std::string& line : TestKit::Lines(Exiftool("-v2 " + ShellQuote(path)))) {
    // Depth is the count of '|' on the line. A directory's tags sit one level deeper than its
    // header, so tags are looked up at depth − 1.
    const long depth = std::count(line.begin(), line.end(), '|');
    std::smatch match;
    if (std::regex_search(line, match, directory)) {
      // A later directory at the same depth replaces the earlier one, so each tag is filed under
      // its nearest enclosing directory.
      directories[depth] = match[1];
      // gpsEntryCount is set only when a GPS directory appears; otherwise it keeps the caller's
      // value.
      if (match[1] == "GPS") gpsEntryCount = std::stoi(match[2]);
    } else if (std::regex_search(line, match, tag)) {
      formats[directories[depth - 1] + ":" + std::string(match[1])] =
          TagFormat{match[2], static_cast<uint32_t>(std::stoul(match[3]))};
    }
  }
  return formats;
}

// Mirrors the entries the reader lists: any string, a single int16u or int32u, and unsigned
// rationals, single or arrays.
bool ReaderHandles(const TagFormat& stored) {
  return stored.format == "string" || ((stored.format == "int16u" || stored.format == "int32u") && stored.count == 1) ||
         (stored.format == "rational64u" && stored.count >= 1);
}

struct ExpectedEntry {
  ExifEntry entry;
  bool rational = false;
};

// exiftool's values of the entries the reader handles, IFD0's before the Exif IFD's.
std::vector<ExpectedEntry> ExiftoolEntries(const std::string& path, int& gpsEntryCount) {
  const std::map<std::string, TagFormat> formats = StoredFormats(path, gpsEntryCount);
  // Matches "-G1 -H -s" lines: the group in brackets, the hex tag id, the short name, then ':' and
  // the value, which is numeric because of -n.
  static const std::regex line(R"(^\[(\w+)\]\s+(0x[0-9a-f]{4})\s+\S+\s+: ?(.*)$)");
  std::vector<ExpectedEntry> ifd0, exifIfd;
  for (const std::string& text : TestKit::Lines(Exiftool("-G1 -H -s -n -IFD0:all -ExifIFD:all " + ShellQuote(path)))) {
    std::smatch match;
    if (!std::regex_match(text, match, line)) continue;
    const std::string group = match[1];
    const auto stored = formats.find(group + ":" + std::string(match[2]));
    // Every printed tag must have a stored format. A missing one fails the check and that line is
    // skipped.
    EXPECT_NE(stored, formats.end()) << text;
    if (stored == formats.end() || !ReaderHandles(stored->second)) continue;
    std::string value = match[3];
    // Only the first value of a rational array is kept, matching what the reader lists.
    if (stored->second.format == "rational64u") value = value.substr(0, value.find(' '));  // an array's first
    if (value.empty()) continue;
    // The expected name comes from the reader's own naming, so unnamed tags are expected as hex
    // ids.
    const auto tag = static_cast<uint16_t>(std::stoul(match[2], nullptr, 16));
    (group == "IFD0" ? ifd0 : exifIfd).push_back({{ExifTagName(tag), value}, stored->second.format == "rational64u"});
  }
  // IFD0's entries come first and the Exif IFD's after them, whatever order exiftool prints.
  ifd0.insert(ifd0.end(), exifIfd.begin(), exifIfd.end());
  return ifd0;
}

// The 16-bit count at TIFF offset of the file's EXIF data.
int IfdEntryCountAt(const std::string& jpeg, uint32_t offset) {
  const size_t tiff = jpeg.find(std::string("Exif\0\0", 6)) + 6;
  const auto byte = [&](size_t at) { return static_cast<uint8_t>(jpeg.at(tiff + offset + at)); };
  // An "II" mark means little-endian, and any other mark reads big-endian. at() throws if the
  // offset runs past the file.
  return jpeg.compare(tiff, 2, "II") == 0 ? byte(0) | byte(1) << 8 : byte(0) << 8 | byte(1);
}

TEST(ExifExiftoolTest, TheReaderListsWhatExiftoolReads) {
  TestKit::ScopedTempDir dir;
  // Entries from the big-endian and little-endian copies, compared at the end.
  std::vector<ExifEntry> byOrder[2];
  for (int order = 0; order < 2; ++order) {
    const std::string path = dir / (order == 0 ? "big.jpg" : "little.jpg");
    TestKit::Convert("-size 16x12 gradient:red-blue -quality 90 " + ShellQuote(path));
    // GPSLatitude creates a GPS IFD. Make's trailing blanks and Artist's lone blank exercise
    // trimming, and -Orientation#=6 writes the raw number.
    Exiftool("-q -overwrite_original -ExifByteOrder=" + std::string(order == 0 ? "MM" : "II") +
             " -Orientation#=6 -Make='Foo  ' -Model=Cam -Artist=' ' -ModifyDate='2024:01:02 03:04:05'"
             " -XResolution=72 -YResolution=300 -ExposureTime=0.004 -FNumber=2.8 -ISO=100"
             " -ShutterSpeedValue=0.004 -FocalLength=35 -SubjectDistance=1.5 -ExifImageHeight=12"
             " -ExifIFD:SerialNumber=SN1 -LensModel='Lens 1' -DateTimeOriginal='2024:01:02 03:04:05'"
             " -GPSLatitude=10 " + ShellQuote(path));
    // This stays −1 if exiftool reports no GPS directory, which would make the count check below
    // fail.
    int gpsEntryCount = -1;
    const std::vector<ExpectedEntry> expected = ExiftoolEntries(path, gpsEntryCount);
    std::vector<ExifEntry> ours = ReadExifTags(path);

    // exiftool lists no pointer; ours names the GPS IFD's offset, where its entries start.
    const auto gps = std::find_if(ours.begin(), ours.end(), [](const ExifEntry& e) { return e.name == "GPSIFD"; });
    ASSERT_NE(gps, ours.end());
    // The reader's GPSIFD value is a TIFF offset. The 16-bit count stored there must equal
    // exiftool's GPS entry count.
    EXPECT_EQ(IfdEntryCountAt(TestKit::ReadFile(path), static_cast<uint32_t>(std::stoul(gps->value))), gpsEntryCount);
    // Removed so the remaining list lines up one to one with exiftool's.
    ours.erase(gps);

    ASSERT_EQ(ours.size(), expected.size()) << path;
    for (size_t i = 0; i < ours.size(); ++i) {
      EXPECT_EQ(ours[i].name, expected[i].entry.name) << path;
      if (expected[i].rational) {
        // Rationals are compared within a relative 5e-4, about four significant digits. For
        // example, 0.004 may differ by at most 0.000002.
        const double theirs = std::stod(expected[i].entry.value);
        EXPECT_NEAR(std::stod(ours[i].value), theirs, 5e-4 * theirs) << ours[i].name;  // "%.4g"
      } else {
        EXPECT_EQ(ours[i].value, expected[i].entry.value) << ours[i].name;
      }
    }
    byOrder[order] = ours;
  }
  EXPECT_EQ(byOrder[0], byOrder[1]) << "both byte orders decode alike";
  // 0xA431 must appear under its hex id, since the reader has no name for it.
  const std::vector<std::string> mustBeThere{"Orientation", "Make", "XResolution", "FNumber", "ExposureTime",
                                             "ISOSpeedRatings", "0xA431", "LensModel"};
  for (const std::string& name : mustBeThere)
    EXPECT_TRUE(std::any_of(byOrder[0].begin(), byOrder[0].end(), [&](const ExifEntry& e) { return e.name == name; }))
        << name;
}

}  // namespace
}  // namespace Tarnwell
