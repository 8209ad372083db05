// The media records over real files made by ffmpeg and sox: our rows against ffprobe's view of
// the same files, the codec names, missing properties, and files the reader cannot open
// (text, garbage, cut, missing, oddly named).
#include "compare/media_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "compare/media_fixtures.h"
#include "compare/model/media_format.h"
#include "core/json_reader.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::MediaFixtures;

// The value of key, or "(not found)" as the grid shows a missing one.
std::string Cell(const MediaRecord& record, const std::string& key) {
  // A key missing from the record's fields yields the same "(not found)" text the grid shows.
  const auto found = record.fields.find(key);
  return found == record.fields.end() ? "(not found)" : found->second;
}

// What ffprobe reports of path: its format and its first audio and video stream.
struct ProbeOracle {
  // Each member stays a Null value when ffprobe lists no such stream, and the tests branch on that
  // kind.
  JsonValue format;
  JsonValue audio;
  JsonValue video;
};

// Runs ffprobe with JSON output and keeps the format block plus the first audio and the first
// video stream, in listed order. A later stream of the same type is ignored, because a slot is
// filled only while it is still Null.
ProbeOracle Ffprobe(const std::string& path) {
  const TestKit::CommandOutput result =
      TestKit::RunShell("ffprobe -v error -show_streams -show_format -of json " + TestKit::ShellQuote(path));
  // A failing ffprobe fails the test, but parsing still goes on with whatever it printed.
  EXPECT_EQ(result.exitCode, 0) << path;
  const JsonValue document = ParseJson(result.out);
  ProbeOracle oracle;
  oracle.format = document.Get("format");
  for (const JsonValue& stream : document.Get("streams").items) {
    const std::string type = stream.Get("codec_type").AsString();
    if (type == "audio" && oracle.audio.kind == JsonKind::Null) oracle.audio = stream;
    if (type == "video" && oracle.video.kind == JsonKind::Null) oracle.video = stream;
  }
  return oracle;
}

// "a/b" as ffprobe prints a rational, formatted as the grid's frame rate ("" for 0/0).
std::string FrameRateOf(const std::string& rational) {
  // Splits at the first '/'. For example, "30000/1001" becomes FormatFrameRate(30000, 1001), which
  // the grid shows as "30 fps", while "0/0" gives "" so the caller can fall back.
  const auto slash = rational.find('/');
  const uint32_t numerator = std::stoul(rational.substr(0, slash));
  const uint32_t denominator = std::stoul(rational.substr(slash + 1));
  return numerator == 0 || denominator == 0 ? "" : FormatFrameRate(numerator, denominator);
}

class MediaRecordTest : public ::testing::Test {
 protected:
  // The fixtures are built once for the whole suite and shared by its tests. Files that tests
  // write into *dir stay there until TearDownTestSuite resets dir.
  static void SetUpTestSuite() {
    dir = std::make_unique<TestKit::ScopedTempDir>();
    media = TestKit::MakeMediaFixtures(dir->Path());
  }
  static void TearDownTestSuite() { dir.reset(); }

  static std::unique_ptr<TestKit::ScopedTempDir> dir;
  static MediaFixtures media;
};

std::unique_ptr<TestKit::ScopedTempDir> MediaRecordTest::dir;
MediaFixtures MediaRecordTest::media;

TEST_F(MediaRecordTest, AgreesWithFfprobeOnEveryFile) {
  for (const std::string& path : {media.wav, media.flac, media.mp3, media.opus, media.mp4, media.webm, media.sox}) {
    SCOPED_TRACE(path);
    const MediaRecord record = ReadMediaRecord(path);
    const ProbeOracle oracle = Ffprobe(path);
    EXPECT_TRUE(record.loaded);
    EXPECT_EQ(record.error, "");
    EXPECT_EQ(record.path, path);
    EXPECT_EQ(record.fileName, std::filesystem::path(path).filename().string());
    // Each key in the record must be one of MediaFieldNames; no extra field is allowed.
    for (const auto& [key, value] : record.fields)
      EXPECT_NE(std::find(MediaFieldNames.begin(), MediaFieldNames.end(), key), MediaFieldNames.end()) << key;

    // ffprobe prints the size as a string of bytes.
    EXPECT_EQ(Cell(record, "File Size"), FormatMediaSize(std::stoull(oracle.format.Get("size").AsString())));
    const double seconds = std::stod(oracle.format.Get("duration").AsString());
    // Seconds times 1e6, rounded, then times 10 gives units of 100 ns. For example, 2.002 s
    // becomes 2002000 µs, then 20020000, which is the value handed to FormatDuration.
    EXPECT_EQ(Cell(record, "Duration"), FormatDuration(static_cast<uint64_t>(std::llround(seconds * 1e6)) * 10));
    if (oracle.audio.kind != JsonKind::Null) {
      EXPECT_EQ(Cell(record, "Sample Rate"), oracle.audio.Get("sample_rate").AsString() + " Hz");
      EXPECT_EQ(Cell(record, "Channels"), std::to_string(oracle.audio.Get("channels").AsInt64()));
      // An empty bit_rate from ffprobe means the record must show the field as missing.
      const std::string bitRate = oracle.audio.Get("bit_rate").AsString();
      EXPECT_EQ(Cell(record, "Audio Bitrate"),
                bitRate.empty() ? "(not found)" : FormatBitrate(static_cast<uint32_t>(std::stoull(bitRate) / 8 * 8)));
    }
    if (oracle.video.kind != JsonKind::Null) {
      EXPECT_EQ(Cell(record, "Resolution"), std::to_string(oracle.video.Get("width").AsInt64()) + " x " +
                                                std::to_string(oracle.video.Get("height").AsInt64()));
      // avg_frame_rate is tried first, and r_frame_rate is used only when the average is 0/0.
      std::string rate = FrameRateOf(oracle.video.Get("avg_frame_rate").AsString());
      if (rate.empty()) rate = FrameRateOf(oracle.video.Get("r_frame_rate").AsString());
      EXPECT_EQ(Cell(record, "Frame Rate"), rate);
    }
  }
}

TEST_F(MediaRecordTest, NamesTheCodecsAndLeavesOutWhatAStreamDoesNotCarry) {
  struct Case {
    std::string path;
    std::vector<std::pair<std::string, std::string>> cells;
  };
  const std::string none = "(not found)";
  // Only the listed keys are checked for each file. The WAV bitrate is 44100 × 2 channels × 16
  // bits = 1,411,200 bit/s, shown as "1.4 Mbps". The sox file gives 22050 × 1 × 8 = 176,400 bit/s,
  // shown as "176 kbps".
  const std::vector<Case> cases{
      {media.wav, {{"Format", "WAV"}, {"Audio Codec", "PCM"}, {"Sample Rate", "44100 Hz"}, {"Channels", "2"},
                   {"Bits Per Sample", "16 bit"}, {"Audio Bitrate", "1.4 Mbps"}, {"Video Codec", none},
                   {"Resolution", none}, {"Frame Rate", none}, {"Video Bitrate", none}}},
      {media.flac, {{"Format", "FLAC"}, {"Audio Codec", "FLAC"}, {"Sample Rate", "48000 Hz"}, {"Channels", "1"},
                    {"Bits Per Sample", "16 bit"}, {"Video Codec", none}}},
      // Compressed audio has no bits per sample.
      {media.mp3, {{"Format", "MP3"}, {"Audio Codec", "MP3"}, {"Bits Per Sample", none}, {"Audio Bitrate", "128 kbps"},
                   {"Video Codec", none}}},
      {media.opus, {{"Format", "OPUS"}, {"Audio Codec", "Opus"}, {"Sample Rate", "48000 Hz"}, {"Video Codec", none}}},
      {media.mp4, {{"Format", "MP4"}, {"Duration", "0:02.002"}, {"Audio Codec", "AAC"}, {"Video Codec", "H.264"},
                   {"Resolution", "320 x 240"}, {"Frame Rate", "30 fps"}}},
      // A video without an audio stream.
      {media.webm, {{"Format", "WEBM"}, {"Video Codec", "VP9"}, {"Resolution", "320 x 240"}, {"Frame Rate", "30 fps"},
                    {"Audio Codec", none}, {"Sample Rate", none}, {"Channels", none}, {"Bits Per Sample", none},
                    {"Audio Bitrate", none}}},
      {media.sox, {{"Audio Codec", "PCM"}, {"Sample Rate", "22050 Hz"}, {"Channels", "1"}, {"Bits Per Sample", "8 bit"},
                   {"Audio Bitrate", "176 kbps"}, {"Duration", "0:01.000"}}},
  };
  for (const Case& c : cases) {
    const MediaRecord record = ReadMediaRecord(c.path);
    for (const auto& [key, value] : c.cells) EXPECT_EQ(Cell(record, key), value) << c.path << " " << key;
  }
}

// A file the reader cannot open gives loaded false and the fixed error text. Its fields hold
// nothing but Format, taken from the extension, and File Size, present only when the file exists.
TEST_F(MediaRecordTest, FilesTheReaderCannotOpenKeepTheirSizeAndFormat) {
  const std::string text = (*dir) / "notes.txt";
  TestKit::WriteFile(text, std::string(3000, 'x'));
  const std::string nfo = (*dir) / "release.nfo";
  TestKit::WriteFile(nfo, std::string(500, '#'));
  // Subtitles open as a container, but with neither audio nor video in it.
  const std::string subtitles = (*dir) / "film.srt";
  TestKit::WriteFile(subtitles, "1\n00:00:01,000 --> 00:00:02,000\nHello\n\n2\n00:00:03,000 --> 00:00:04,000\nBye\n");
  const std::string garbage = (*dir) / "garbage.mp4";
  std::string noise(200'000, '\0');
  // A fixed byte pattern, so the garbage file is the same on every run.
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
  TestKit::WriteFile(garbage, noise);
  const std::string empty = (*dir) / "empty.wav";
  TestKit::WriteFile(empty, "");
  // ffmpeg writes an MP4's index at its end: cut in half, nothing can be read.
  const std::string cut = (*dir) / "cut.mp4";
  // Half of the MP4; the expected size is read back from the cut file at run time.
  TestKit::CopyPrefix(media.mp4, cut, std::filesystem::file_size(media.mp4) / 2);
  const std::string header = (*dir) / "header.webm";
  // Only the first 40 bytes of the WEBM are kept.
  TestKit::CopyPrefix(media.webm, header, 40);

  struct Case {
    std::string path;
    std::string size;    // "" when the file has none
    std::string format;
  };
  // Sizes are whole kilobytes of 1024 bytes, rounded down: 3000 gives "2 KB", 500 gives "0 KB",
  // and 200000 gives "195 KB". An empty file still gets "0 KB".
  const std::vector<Case> cases{
      {text, "2 KB", "TXT"},
      {nfo, "0 KB", "NFO"},
      {subtitles, "0 KB", "SRT"},
      {garbage, "195 KB", "MP4"},
      {empty, "0 KB", "WAV"},
      {cut, FormatMediaSize(std::filesystem::file_size(cut)), "MP4"},
      {header, "0 KB", "WEBM"},
      {(*dir) / "missing.flac", "", "FLAC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const MediaRecord record = ReadMediaRecord(c.path);
    EXPECT_FALSE(record.loaded);
    EXPECT_EQ(record.error, "Cannot open file with the media reader");
    PropertyFields expected{{"Format", c.format}};
    if (!c.size.empty()) expected.emplace("File Size", c.size);
    // The map must match exactly, so a missing file has no File Size entry at all rather than an
    // empty one.
    EXPECT_EQ(record.fields, expected);
  }
}

// For each cut file, either outcome passes. A file that loads must still name an audio codec, and
// one that does not must carry the standard reader error.
TEST_F(MediaRecordTest, CutOrEmptyAudioReadsWhatIsThereWithoutFailing) {
  // Audio cut mid-stream mostly still opens; what it reports comes from what is left. 30 MB
  // of zeros named as MP3 is scanned only as far as the probe limits allow.
  std::vector<std::string> paths;
  for (const std::string& source : {media.wav, media.flac, media.mp3, media.opus}) {
    paths.push_back((*dir) / ("cut-" + std::filesystem::path(source).filename().string()));
    // Each copy keeps a third of its source file.
    TestKit::CopyPrefix(source, paths.back(), std::filesystem::file_size(source) / 3);
  }
  paths.push_back((*dir) / "zeros.mp3");
  TestKit::WriteFile(paths.back(), std::string(30'000'000, '\0'));
  for (const std::string& cut : paths) {
    const MediaRecord record = ReadMediaRecord(cut);
    if (record.loaded) EXPECT_NE(Cell(record, "Audio Codec"), "(not found)") << cut;
    else EXPECT_EQ(record.error, "Cannot open file with the media reader") << cut;
  }
}

// The Format comes from the extension and ignores case, so "Mixed.WaV" gives "WAV". A trailing dot
// gives "", while no extension or a leading-dot name gives "(not found)". Names that look like
// FFmpeg protocols are still read as the plain files they are.
TEST_F(MediaRecordTest, TheFormatComesFromTheNameAndTheNameIsNeverAnAddress) {
  const std::string wav = TestKit::ReadFile(media.wav);
  TestKit::WriteFile((*dir) / "trailing.", wav);
  TestKit::WriteFile((*dir) / "no-extension", wav);
  TestKit::WriteFile((*dir) / ".hidden", wav);
  TestKit::WriteFile((*dir) / "Mixed.WaV", wav);
  // Taken as a protocol, these names would make FFmpeg read other files (here missing ones).
  TestKit::WriteFile((*dir) / "concat:missing.wav", wav);
  TestKit::WriteFile((*dir) / "subfile,,start,0,end,0,,:missing.wav", wav);
  // A symlink is read through to the WAV it points at; its name supplies the format, and its
  // target supplies the size.
  std::filesystem::create_symlink(media.wav, (*dir) / "link.wav");

  // The working directory moves into dir, so each case uses a relative name, and fileName must
  // equal that name unchanged.
  TestKit::ScopedWorkingDirectory inDir(dir->Path());
  struct Case {
    std::string path;
    std::string format;  // "(not found)" when there is none
  };
  const std::vector<Case> cases{
      {"trailing.", ""}, {"no-extension", "(not found)"}, {".hidden", "(not found)"}, {"Mixed.WaV", "WAV"},
      {"concat:missing.wav", "WAV"}, {"subfile,,start,0,end,0,,:missing.wav", "WAV"}, {"link.wav", "WAV"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const MediaRecord record = ReadMediaRecord(c.path);
    // Every case loads, because the content is a real WAV whatever the name is.
    EXPECT_TRUE(record.loaded);
    EXPECT_EQ(record.fileName, c.path);
    EXPECT_EQ(Cell(record, "Format"), c.format);
    EXPECT_EQ(Cell(record, "Audio Codec"), "PCM");
    EXPECT_EQ(Cell(record, "File Size"), FormatMediaSize(wav.size()));
  }
}

TEST(MediaGridBaseKeysTest, AreTheTwelveFieldNamesInOrder) {
  // This order is the grid's row order: the dialog tests index row 0 as Format through row 11 as
  // Video Bitrate.
  EXPECT_EQ(MediaGridBaseKeys(), (std::vector<std::string>{"Format", "Duration", "File Size", "Audio Codec", "Sample Rate",
                                                          "Channels", "Bits Per Sample", "Audio Bitrate", "Video Codec",
                                                          "Resolution", "Frame Rate", "Video Bitrate"}));
}

}  // namespace
}  // namespace Tarnwell
