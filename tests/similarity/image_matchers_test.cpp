/*
 * Tests the two image hash matchers and the grey-image helpers they share. LoadGreyImage turns a
 * file into one byte per pixel, ResizeGrey shrinks that to the hash grid, and HashImage reduces
 * the grid to 64 bits whose agreement gives Similarity. The tests pin grey-level truncation, exact
 * hash bits on hand-built images and scores on generated photos. They also cover format detection
 * by content, the zero score and log lines for files that can't be decoded, the declared-pixel cap
 * read from settings, and decoding of only a GIF's first frame.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "engine/similarity/average_hash_matcher.h"
#include "engine/similarity/difference_hash_matcher.h"
#include "engine/similarity/grey_image.h"
#include "similarity/image_fixtures.h"
#include "support/log_capture.h"
#include "support/private_user_folders.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::Convert;
using TestKit::ScopedTempDir;
using TestKit::ShellQuote;
using TestKit::WriteFile;

// Builds a width × height image with every pixel at level; Uniform(2, 3, 9) has six pixels of
// value 9. The product is formed in int32_t before widening, so sizes must stay small.
GreyImage Uniform(int32_t width, int32_t height, uint8_t level) {
  return GreyImage{width, height, std::vector<uint8_t>(static_cast<size_t>(width * height), level)};
}

TEST(ImageMatchersTest, NamesAndExtensions) {
  DifferenceHashMatcher dHash;
  AverageHashMatcher aHash;
  EXPECT_EQ(dHash.GetName(), "dHash");
  EXPECT_EQ(aHash.GetName(), "aHash");
  EXPECT_EQ(dHash.GetDescription(), "Perceptual hash for finding similar images");
  EXPECT_EQ(aHash.GetDescription(), "Simple average hash for finding duplicate images");
  // Both matchers share this one list in this order, and CanHandle compares exactly, so an
  // upper-case extension fails.
  std::vector<std::string> expected{".jpg", ".jpeg", ".png", ".bmp", ".gif", ".tiff", ".tif", ".ico", ".webp"};
  EXPECT_EQ(dHash.GetExtensions(), expected);
  EXPECT_EQ(aHash.GetExtensions(), expected);
  EXPECT_TRUE(dHash.CanHandle(".webp"));
  EXPECT_FALSE(dHash.CanHandle(".JPG"));  // callers lower-case first
  EXPECT_FALSE(dHash.CanHandle(".txt"));
}

TEST(ImageMatchersTest, GreyLevelsAreTruncated) {
  ScopedTempDir dir;
  std::string path = dir / "levels.png";
  // Four 1 × 1 pixels are appended left to right into one 4 × 1 true-colour PNG: mid grey, near
  // black, white and pure red.
  Convert("-size 1x1 xc:'rgb(128,128,128)' xc:'rgb(1,1,1)' xc:'rgb(255,255,255)' xc:'rgb(255,0,0)' +append "
          "-type TrueColor PNG24:" + ShellQuote(path));
  // The matcher is never called; it is only constructed before LoadGreyImage, and the test depends
  // on that construction having happened.
  DifferenceHashMatcher registersHandlers;
  GreyImage image;
  ASSERT_TRUE(LoadGreyImage(path, image));
  EXPECT_EQ(image.width, 4);
  EXPECT_EQ(image.height, 1);
  // Grey levels are truncated, not rounded. Equal channels of 128 and 1 come out one lower, at 127
  // and 0, white stays 255 and pure red gives 76.
  EXPECT_EQ(image.pixels, (std::vector<uint8_t>{127, 0, 255, 76}));
}

TEST(ImageMatchersTest, SinglePixelImageHashesToZero) {
  GreyImage pixel = Uniform(1, 1, 200);
  // A 1 × 1 image resized to the 9 × 8 grid repeats its one level in all 72 samples.
  EXPECT_EQ(ResizeGrey(pixel, 9, 8).pixels, std::vector<uint8_t>(72, 200));
  // With every sample equal, no comparison in either hash comes out true, so both hashes are 0.
  EXPECT_EQ(DifferenceHashMatcher().HashImage(pixel), 0u);
  EXPECT_EQ(AverageHashMatcher().HashImage(pixel), 0u);
}

TEST(ImageMatchersTest, SinglePrecisionResizeDoesNotKeepEveryUniformImageUniform) {
  // Resizing uniform 255 from 7 × 3 to 9 × 8 leaves some samples at 254 and the rest at 255, so
  // single-precision rounding can lower a level by one.
  GreyImage resized = ResizeGrey(Uniform(7, 3, 255), 9, 8);
  EXPECT_NE(std::count(resized.pixels.begin(), resized.pixels.end(), 254), 0);
  EXPECT_EQ(std::count(resized.pixels.begin(), resized.pixels.end(), 254) +
                std::count(resized.pixels.begin(), resized.pixels.end(), 255),
            72);
  // Those uneven samples set some difference bits, so a uniform picture need not hash to 0 under
  // dHash.
  EXPECT_NE(DifferenceHashMatcher().HashImage(Uniform(7, 3, 255)), 0u);
}

// Level 10 in the first darkColumns columns, 250 in the others.
GreyImage DarkThenBright(int32_t width, int32_t height, int32_t darkColumns) {
  // Starts all bright, then overwrites the first darkColumns of each row at row-major index y ×
  // width + x. DarkThenBright(10, 9, 5) has 45 dark and 45 bright pixels.
  GreyImage image = Uniform(width, height, 250);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < darkColumns; ++x) image.pixels[static_cast<size_t>(y * width + x)] = 10;
  return image;
}

TEST(ImageMatchersTest, HashBitsFollowTheirRules) {
  // One more column and row than the hash's grid: the resize then picks pixels exactly.
  GreyImage forAverage = DarkThenBright(9, 9, 4);  // rows 10 10 10 10 250 250 250 250, mean 130
  // Each eight-sample row is four 10s then four 250s with mean 130, giving the byte 0xF0 in all
  // eight rows.
  EXPECT_EQ(AverageHashMatcher().HashImage(forAverage), 0xF0F0F0F0F0F0F0F0u);
  GreyImage forDifference = DarkThenBright(10, 9, 5);  // rows only grow from left to right
  // In each row of nine samples no sample is followed by a smaller one, so no bit is set.
  EXPECT_EQ(DifferenceHashMatcher().HashImage(forDifference), 0u);
  std::reverse(forDifference.pixels.begin(), forDifference.pixels.end());  // falls after column 4
  // After the reversal each row runs bright then dark. Its only fall, from sample 4 to sample 5,
  // sets bit 4 of that row's byte, 0x10, in all eight rows.
  EXPECT_EQ(DifferenceHashMatcher().HashImage(forDifference), 0x1010101010101010u);
}

TEST(ImageMatchersTest, ResizedJpegOfAPhotoScoresHighUnrelatedPictureLow) {
  ScopedTempDir dir;
  TestKit::MakePhotoTrio(dir.Path());
  DifferenceHashMatcher dHash;
  AverageHashMatcher aHash;
  std::string photo = dir / "photo.png", copy = dir / "photo_small.jpg", other = dir / "unrelated.png";
  // A resized, re-encoded copy must reach 0.9, and an unrelated drawing must stay at or below 0.7,
  // for both hashes.
  EXPECT_GE(dHash.Similarity(photo, copy), 0.9);
  EXPECT_LE(dHash.Similarity(photo, other), 0.7);
  EXPECT_GE(aHash.Similarity(photo, copy), 0.9);
  EXPECT_LE(aHash.Similarity(photo, other), 0.7);
  // Identical files score exactly 1.0, and swapping the arguments does not change a score.
  EXPECT_EQ(dHash.Similarity(photo, photo), 1.0);
  EXPECT_EQ(aHash.Similarity(copy, copy), 1.0);
  EXPECT_EQ(dHash.Similarity(photo, copy), dHash.Similarity(copy, photo));
  // Scores are whole 64ths.
  double scaled = dHash.Similarity(photo, other) * 64;
  // The product is compared with its own truncation; 0.75 × 64 = 48 passes, while a score such as
  // 0.7 would not.
  EXPECT_EQ(scaled, static_cast<int>(scaled));
}

TEST(ImageMatchersTest, FormatsDetectedByContentWhateverTheNameOrPathBytes) {
  ScopedTempDir dir;
  std::string photo = dir / "photo.png";
  // ImageMagick's built-in rose picture is the source for every copy.
  Convert("rose: " + ShellQuote(photo));
  // BMP comes from wx's standard handlers, the rest from the full set.
  for (std::string name : std::vector<std::string>{"copy.bmp", "copy.gif", "copy.tif", "copy.ico", "caf\xe9\xff.png"}) {
    // The last name holds bytes that are not valid UTF-8, and it must load like the others.
    std::string path = dir / name;
    Convert(ShellQuote(photo) + " " + ShellQuote(path));
    GreyImage image;
    EXPECT_TRUE(LoadGreyImage(path, image)) << name;
    EXPECT_GE(DifferenceHashMatcher().Similarity(photo, path), 0.9) << name;
  }
  // PNG content is written under a .jpg name. A score of exactly 1.0 against the PNG shows it was
  // decoded by content into the same pixels.
  Convert(ShellQuote(photo) + " PNG:" + ShellQuote(dir / "named_wrong.jpg"));
  EXPECT_EQ(DifferenceHashMatcher().Similarity(photo, dir / "named_wrong.jpg"), 1.0);
}

TEST(ImageMatchersTest, UndecodableMissingAndFolderPathsScoreZero) {
  ScopedTempDir dir;
  std::string photo = dir / "photo.png";
  Convert("rose: " + ShellQuote(photo));
  Convert("rose: " + ShellQuote(dir / "rose.webp"));  // wx has no WebP handler
  WriteFile(dir / "text.png", "not an image at all");
  WriteFile(dir / "other.png", "not an image either");
  WriteFile(dir / "empty.png", "");
  WriteFile(dir / "cut.png", TestKit::ReadFile(photo).substr(0, 40));  // a header, then nothing
  DifferenceHashMatcher dHash;
  AverageHashMatcher aHash;
  // Collects the log lines written while it lives, so later checks can look for exact warning and
  // error text.
  TestKit::LogCapture log;
  EXPECT_EQ(dHash.Similarity(photo, dir / "text.png"), 0.0);
  // A file whose header gives no size is refused with a WARNING before any decode is attempted.
  // The matcher then logs its own ERROR.
  EXPECT_TRUE(log.HasLine("WARNING", "GreyImage: " + dir / "text.png" + " is not decoded: its size cannot be read"));
  EXPECT_TRUE(log.HasLine("ERROR", "Failed to load one or both images for dHash comparison"));
  EXPECT_EQ(dHash.Similarity(photo, dir / "cut.png"), 0.0);
  // cut.png keeps the PNG signature and the whole IHDR chunk in its 40 bytes, so its size is read
  // and passes the cap. The failure comes later, from wx's decoder, as an ERROR.
  EXPECT_TRUE(log.HasLine("ERROR", "wxImage failed to load image: " + dir / "cut.png"));
  for (const ImageHashMatcher* matcher : std::vector<const ImageHashMatcher*>{&dHash, &aHash}) {
    // "missing.png" does not exist, and the empty name gives the folder path named in the test.
    // Every bad file must score 0 on either side of the call.
    for (std::string bad : std::vector<std::string>{"rose.webp", "text.png", "cut.png", "empty.png", "missing.png", ""}) {
      EXPECT_EQ(matcher->Similarity(photo, dir / bad), 0.0) << matcher->GetName() << " " << bad;
      EXPECT_EQ(matcher->Similarity(dir / bad, photo), 0.0) << matcher->GetName() << " " << bad;
    }
    // Two undecodable files are not alike.
    EXPECT_EQ(matcher->Similarity(dir / "text.png", dir / "other.png"), 0.0);
    // Even the same undecodable path against itself scores 0, not 1, so failed loads do not count
    // as a match.
    EXPECT_EQ(matcher->Similarity(dir / "text.png", dir / "text.png"), 0.0);
    EXPECT_EQ(matcher->Similarity(dir / "missing.png", dir / "missing.png"), 0.0);
  }
}

// png with the size in its IHDR chunk replaced (and the chunk's CRC made to match).
std::string WithDeclaredSize(std::string png, uint32_t width, uint32_t height) {
  // Overwrites IHDR's width (bytes 16–19) and height (bytes 20–23), most significant byte first,
  // after the 8-byte signature, 4-byte length and 4-byte type. png must be a real PNG at least 33
  // bytes long whose first chunk is IHDR.
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
    png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
  }
  // The CRC covers the chunk type and its 13 data bytes, 17 bytes from offset 12. It is stored
  // right after them at offset 29, so the altered chunk stays valid to a decoder.
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);  // type and data
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
  return png;
}

TEST(ImageMatchersTest, ImagesAboveThePixelCapOrOfUncheckedFormatsAreNotDecoded) {
  ScopedTempDir dir;
  std::string photo = dir / "photo.png", huge = dir / "huge.png", pcx = dir / "photo.pcx";
  Convert("-size 37x23 plasma: " + ShellQuote(photo));
  Convert(ShellQuote(photo) + " " + ShellQuote(pcx));
  // 50000 × 40000 is 2,000,000,000 declared pixels, twenty times the default cap of 100000000 in
  // the expected message.
  WriteFile(huge, WithDeclaredSize(TestKit::ReadFile(photo), 50000, 40000));
  DifferenceHashMatcher dHash;
  GreyImage image;
  TestKit::LogCapture log;
  EXPECT_FALSE(LoadGreyImage(huge, image));
  EXPECT_TRUE(log.HasLine("WARNING", "GreyImage: " + huge +
                                         " is not decoded: it declares 50000 x 40000 pixels, more than the "
                                         "100000000 of Similarity/MaxImagePixels"));
  // The absence of an ERROR from wx shows the loader refused the file before decoding.
  EXPECT_FALSE(log.HasLine("ERROR", "wxImage failed to load image: " + huge));
  EXPECT_EQ(dHash.Similarity(huge, huge), 0.0);
  EXPECT_FALSE(LoadGreyImage(pcx, image));  // wx reads PCX, but its size is not checked
  EXPECT_TRUE(log.HasLine("WARNING", "GreyImage: " + pcx + " is not decoded: its size cannot be read from its header"));

  // The cap is a setting; an image of exactly the cap is decoded.
  {
    // 37 × 23 is 851 pixels. A cap of 850 refuses the photo and 851 accepts it, so the cap is
    // inclusive.
    TestKit::ScopedSetting cap("Similarity/MaxImagePixels", "850");
    EXPECT_FALSE(LoadGreyImage(photo, image));
    EXPECT_TRUE(log.HasLine("WARNING", "declares 37 x 23 pixels, more than the 850 of Similarity/MaxImagePixels"));
  }
  TestKit::ScopedSetting cap("Similarity/MaxImagePixels", "851");
  EXPECT_TRUE(LoadGreyImage(photo, image));
  EXPECT_EQ(image.width * image.height, 851);
}

TEST(ImageMatchersTest, OnlyTheFirstFrameOfAGifIsDecoded) {
  ScopedTempDir dir;
  std::string single = dir / "single.gif", animated = dir / "animated.gif";
  // A 10 × 10 single-frame GIF at grey level 200.
  Convert("-size 10x10 xc:'rgb(200,200,200)' " + ShellQuote(single));
  // A second frame claiming 60000 x 60000 pixels, never decoded.
  std::string bytes = TestKit::ReadFile(single);
  // A GIF ends in the trailer byte 0x3B. The second frame is inserted before it, and the trailer
  // is put back after.
  ASSERT_EQ(bytes.back(), '\x3B');
  bytes.pop_back();
  // The length is given because the bytes contain zeros, which would end a C string early. The
  // frame's size is never read, so its huge claim does not trip the pixel cap.
  bytes += std::string("\x2C\x00\x00\x00\x00\x60\xEA\x60\xEA\x00\x02\x02\x44\x01\x00\x3B", 16);
  WriteFile(animated, bytes);
  GreyImage image;
  ASSERT_TRUE(LoadGreyImage(animated, image));
  EXPECT_EQ(image.width, 10);
  EXPECT_EQ(image.height, 10);
  // The result is the first frame's 10 × 10 pixels at level 200.
  EXPECT_EQ(image.pixels, std::vector<uint8_t>(100, 200));
}

}  // namespace
}  // namespace Tarnwell
