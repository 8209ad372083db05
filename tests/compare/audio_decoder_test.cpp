/*
 * Checks the audio decoder against outside tools, and the peak reducer on its own. DecodePeaks
 * turns a file either into per-channel lists of kPeakBinCount low/high bins with an empty message,
 * or into a message with no channels. The decoder tests compare the bins' extremes with sox's
 * reading, check that bins split time evenly, and check each failure message and the two settings
 * limits. The PeakReducer tests feed planar sample blocks through Add and read the result back
 * through Bins.
 */
#include "platform/media/audio_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>

#include "compare/audio_fixtures.h"
#include "platform/media/peak_reducer.h"
#include "support/private_user_folders.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using namespace TestKit;

// Registered once for the whole test program before any test runs; gtest takes ownership of the
// environment.
[[maybe_unused]] ::testing::Environment* const privateUserFolders =
    ::testing::AddGlobalTestEnvironment(new PrivateUserFolders);

// One step of 16-bit PCM on a scale of 1; the extremes found may differ from the expected ones by
// at most this.
constexpr float kQuantisationStep = 1.0f / 32768;

using AudioDecoderTest = AudioFilesTest;

struct Extremes {
  float low = 0;
  float high = 0;
};

Extremes ExtremesOf(const AudioPeaks& peaks) {
  // Starts outside any sample's range so the first bin sets both ends; with no bins, these
  // starting values are returned unchanged.
  Extremes extremes{1e9f, -1e9f};
  for (const auto& channel : peaks.channels)
    for (const PeakBin& bin : channel) {
      extremes.low = std::min(extremes.low, bin.low);
      extremes.high = std::max(extremes.high, bin.high);
    }
  return extremes;
}

// sox's own reading of a file's extremes ("Maximum amplitude", "Minimum amplitude").
Extremes SoxStat(const std::string& path) {
  // sox prints its stat report, and both amplitudes are parsed from it as floats.
  const std::string out = RunTool("sox " + ShellQuote(path) + " -n stat");
  std::smatch max;
  std::smatch min;
  EXPECT_TRUE(std::regex_search(out, max, std::regex(R"(Maximum amplitude:\s+(-?[0-9.]+))"))) << out;
  EXPECT_TRUE(std::regex_search(out, min, std::regex(R"(Minimum amplitude:\s+(-?[0-9.]+))"))) << out;
  return {std::strtof(min[1].str().c_str(), nullptr), std::strtof(max[1].str().c_str(), nullptr)};
}

TEST_F(AudioDecoderTest, ExtremesAgreeWithSoxForEveryFormatOfThePlugin) {
  // The lossy files' oracle is FFmpeg's own 16-bit decoding of them, as sox here reads no MP3.
  const auto decodedBySox = [&](const std::string& path) {
    // The lossy file is decoded to 16-bit WAV beside it so that sox can measure it.
    const std::string asWav = path + ".s16.wav";
    RunTool("ffmpeg -nostdin -loglevel error -y -i " + ShellQuote(path) + " -c:a pcm_s16le " + ShellQuote(asWav));
    return SoxStat(asWav);
  };
  const Extremes wav = SoxStat(audio.wav);
  EXPECT_GT(wav.high, 0.5f);
  EXPECT_LT(wav.low, -0.5f);
  const struct {
    std::string path;
    Extremes expected;
  } files[] = {{audio.wav, wav}, {audio.flac, wav}, {audio.mp3, decodedBySox(audio.mp3)},
               {audio.ogg, decodedBySox(audio.ogg)}};
  // WAV and FLAC hold the same samples, so both are held to the WAV's extremes; every file must
  // decode to two channels of kPeakBinCount bins.
  for (const auto& file : files) {
    const AudioPeaks peaks = DecodePeaks(file.path);
    EXPECT_EQ(peaks.message, "") << file.path;
    ASSERT_EQ(peaks.channels.size(), 2u) << file.path;
    for (const auto& channel : peaks.channels) EXPECT_EQ(channel.size(), kPeakBinCount);
    const Extremes found = ExtremesOf(peaks);
    EXPECT_NEAR(found.high, file.expected.high, kQuantisationStep) << file.path;
    EXPECT_NEAR(found.low, file.expected.low, kQuantisationStep) << file.path;
  }
}

TEST_F(AudioDecoderTest, BinsAreEqualSharesOfTimeAndChannelsKeepTheirOrder) {
  // 1 s of silence, then 1 s of sine; the right channel at a quarter of the left.
  const std::string path = *dir / "late.wav";
  // 8 kHz stereo: a 1 s sine remixed to the left at full level and the right at a quarter, then
  // padded with 1 s of silence before it.
  RunTool("sox -n -r 8000 -c 2 " + ShellQuote(path) + " synth 1 sine 440 remix 1 1v0.25 pad 1 0");
  const AudioPeaks peaks = DecodePeaks(path);
  ASSERT_EQ(peaks.channels.size(), 2u);
  const auto& left = peaks.channels[0];
  const auto& right = peaks.channels[1];
  const auto slice = [](const std::vector<PeakBin>& channel, size_t from, size_t to) {
    // Wraps a range of bins as a one-channel AudioPeaks with no message so that ExtremesOf can be
    // reused.
    return ExtremesOf({{std::vector<PeakBin>(channel.begin() + from, channel.begin() + to)}, ""});
  };
  // (sox's band-limited onset rings in the last few milliseconds before it)
  const Extremes silence = slice(left, 0, 1900);
  EXPECT_LE(std::max(-silence.low, silence.high), kQuantisationStep);
  // With 4000 bins over 2 s, the onset falls at bin 2000, so bins from 2001 lie wholly in the
  // sine.
  const Extremes sine = slice(left, 2001, 4000);
  EXPECT_GT(sine.high, 0.99f);
  EXPECT_LT(sine.low, -0.99f);
  // The right channel keeps its own level and its place as channel 1.
  EXPECT_NEAR(slice(right, 2001, 4000).high, 0.25f, 0.01f);

  const AudioPeaks mono = DecodePeaks(audio.shortWav);
  ASSERT_EQ(mono.channels.size(), 1u);
  EXPECT_EQ(mono.channels[0].size(), kPeakBinCount);
}

TEST_F(AudioDecoderTest, ACutFileShowsWhatCameBeforeTheCut) {
  const std::string cut = *dir / "cut.wav";
  WriteFile(cut, ReadFile(audio.wav).substr(0, 44 + 44100 * 4));  // the header and about one second
  const AudioPeaks peaks = DecodePeaks(cut);
  // Cut mid-stream, the file still decodes without a message.
  EXPECT_EQ(peaks.message, "");
  ASSERT_EQ(peaks.channels.size(), 2u);
  EXPECT_EQ(peaks.channels[0].size(), kPeakBinCount);
  EXPECT_GT(ExtremesOf(peaks).high, 0.5f);
}

TEST_F(AudioDecoderTest, FilesThatCannotBeDecodedGiveAMessage) {
  WriteFile(*dir / "text.wav", "not audio at all\n");
  WriteFile(*dir / "empty.mp3", "");
  // A valid audio file with zero frames, so it has a stream but no samples.
  RunTool("ffmpeg -nostdin -loglevel error -y -f lavfi -i anullsrc=r=8000:cl=mono -frames:a 0 " +
          ShellQuote(*dir / "nothing.wav"));
  const std::string picture = *dir / "picture.png";
  // A one-frame PNG, which has a stream but no audio stream.
  RunTool("ffmpeg -nostdin -loglevel error -y -f lavfi -i color=c=red:s=16x16 -frames:v 1 " + ShellQuote(picture));
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {*dir / "missing.wav", "Cannot decode audio: No such file or directory"},
      {dir->Path(), "Cannot decode audio: not a regular file"},
      {*dir / "text.wav", "Cannot decode audio: not a media file FFmpeg can read"},
      {*dir / "empty.mp3", "Cannot decode audio: not a media file FFmpeg can read"},
      {*dir / "nothing.wav", "Cannot decode audio: the file holds no audio samples"},
      {picture, "Cannot decode audio: no audio stream"},
  };
  // Each failure gives its own message and no channels.
  for (const auto& c : cases) {
    const AudioPeaks peaks = DecodePeaks(c.path);
    EXPECT_EQ(peaks.message, c.message) << c.path;
    EXPECT_TRUE(peaks.channels.empty()) << c.path;
  }
}

TEST_F(AudioDecoderTest, SizeAndDurationLimitsComeFromTheSettings) {
  {
    // Under a 100000-byte limit the full WAV is refused while the 16 kB mono file passes.
    ScopedSetting limit("Audio/MaxFileBytes", "100000");
    EXPECT_EQ(DecodePeaks(audio.wav).message,
              "Cannot decode audio: the file is larger than 100000 bytes (setting Audio/MaxFileBytes)");
    EXPECT_EQ(DecodePeaks(audio.shortWav).message, "");  // 16 kB
  }
  // A 2-second cap refuses the longer WAV but not the short one.
  ScopedSetting limit("Audio/MaxDurationSeconds", "2");
  const std::string tooLong = "Cannot decode audio: the audio is longer than 2 seconds (setting Audio/MaxDurationSeconds)";
  EXPECT_EQ(DecodePeaks(audio.wav).message, tooLong);
  EXPECT_EQ(DecodePeaks(audio.shortWav).message, "");
  // A stream that declares no length is stopped while it is decoded.
  const std::string raw = *dir / "raw.mp3";
  // Written to standard output with no Xing header, the MP3 carries no declared length.
  RunTool("ffmpeg -nostdin -loglevel error -y -i " + ShellQuote(audio.wav) +
          " -c:a libmp3lame -write_xing 0 -id3v2_version 0 -f mp3 - > " + ShellQuote(raw));
  EXPECT_EQ(DecodePeaks(raw).message, tooLong);
  // A missing file still reports its own error while the limit is set.
  EXPECT_EQ(DecodePeaks(*dir / "missing.wav").message, "Cannot decode audio: No such file or directory");
}

TEST(PeakReducer, ALongStreamKeepsItsExtremesInEqualShares) {
  // A rising ramp of 10 million samples: bin b spans samples b/4000 .. (b+1)/4000 of it.
  constexpr size_t kSamples = 10'000'000;
  PeakReducer reducer(2);
  std::vector<float> rising(4096);
  std::vector<float> falling(4096);
  // Fed in blocks of 4096, the last holding 10,000,000 - 2441 × 4096 = 1664 samples.
  for (size_t done = 0; done < kSamples; done += rising.size()) {
    const size_t count = std::min(rising.size(), kSamples - done);
    for (size_t i = 0; i < count; ++i) {
      rising[i] = static_cast<float>(done + i) / kSamples;
      // The second channel mirrors the first so that each channel's extremes are checked on their
      // own.
      falling[i] = -rising[i];
    }
    const float* planes[] = {rising.data(), falling.data()};
    reducer.Add(planes, count);
  }
  EXPECT_EQ(reducer.SampleCount(), kSamples);
  const auto bins = reducer.Bins();
  ASSERT_EQ(bins.size(), 2u);
  ASSERT_EQ(bins[0].size(), kPeakBinCount);
  // The first bin begins with sample 0, exactly 0, and the last bin ends with the last sample, (N
  // - 1) / N.
  EXPECT_EQ(bins[0].front().low, 0.0f);
  EXPECT_FLOAT_EQ(bins[0].back().high, static_cast<float>(kSamples - 1) / kSamples);
  EXPECT_FLOAT_EQ(bins[1].back().low, -static_cast<float>(kSamples - 1) / kSamples);
  // Each bin ends within one block (at most 1/4096 of the stream) of its share's end.
  for (size_t b = 0; b < kPeakBinCount; ++b) {
    // For b = 0 the expected high is 1/4000 = 0.00025, and the tolerance 1/4096 ≈ 0.000244 allows
    // either side.
    EXPECT_NEAR(bins[0][b].high, static_cast<float>(b + 1) / kPeakBinCount, 1.0f / 4096) << b;
    if (b > 0) {
      // The lows rise with the ramp, so no bin's low may fall below its predecessor's.
      EXPECT_GE(bins[0][b].low, bins[0][b - 1].low);
    }
  }
}

TEST(PeakReducer, AShortStreamRepeatsItsSamplesAndAnEmptyOneHasNoBins) {
  PeakReducer reducer(1);
  // Before any Add there are no bins at all.
  EXPECT_TRUE(reducer.Bins().empty());
  const float samples[] = {0.5f, -0.25f, 1.0f};
  const float* planes[] = {samples};
  // Three samples spread over 4000 bins, each filling about a third, so bins 0, 1999 and 3999 hold
  // 0.5, -0.25 and 1.0 as both low and high.
  reducer.Add(planes, 3);
  const auto bins = reducer.Bins();
  ASSERT_EQ(bins.size(), 1u);
  ASSERT_EQ(bins[0].size(), kPeakBinCount);
  EXPECT_EQ(bins[0][0], (PeakBin{0.5f, 0.5f}));
  EXPECT_EQ(bins[0][1999], (PeakBin{-0.25f, -0.25f}));
  EXPECT_EQ(bins[0][3999], (PeakBin{1.0f, 1.0f}));
}

}  // namespace
}  // namespace Tarnwell
