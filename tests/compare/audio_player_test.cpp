/*
 * Exercises GstreamerAudioPlayer through the numbers returned by Open, which gives -1 for a file
 * or sink it cannot use. LengthMs, PositionMs, Ended, Play and Close each take that number. Each
 * test sets the Audio/Sink setting to a clock-synced fakesink, so playback takes real time without
 * a sound device. The tests poll with WaitFor because the length and the end are not expected to
 * be ready at once.
 */
#include "platform/media/gstreamer_audio_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "compare/audio_fixtures.h"
#include "support/private_user_folders.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using namespace TestKit;
using namespace std::chrono_literals;

// No sound device here: a sink that keeps the clock, so playing takes real time.
constexpr const char* kNullSink = "fakesink sync=true";

// Asks done() every 20 ms until it holds or timeout passes; whether it held.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = 5000ms) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    // The deadline is checked only after done() fails, so a condition that already holds succeeds
    // even with a zero timeout.
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

TEST(GstreamerAudioPlayer, PlaysAFileToItsEndInRealTime) {
  ScopedTempDir dir;
  ScopedSetting sink("Audio/Sink", kNullSink);
  // A name that a URI must escape: spaces, "#", "?" and "%".
  const std::string path = dir / "take #1? 100%.wav";
  // One second of 8000 Hz mono tone, hence the expected length of 1000 ms within 5 ms.
  RunTool("sox -n -r 8000 -c 1 " + ShellQuote(path) + " synth 1 sine 440");
  GstreamerAudioPlayer player;
  const int number = player.Open(path);
  ASSERT_GE(number, 0);
  ASSERT_TRUE(WaitFor([&] { return player.LengthMs(number) > 0; }));
  EXPECT_NEAR(player.LengthMs(number), 1000, 5);
  EXPECT_EQ(player.PositionMs(number), 0);
  EXPECT_FALSE(player.Ended(number));

  // Taken before Play: since the sink keeps the clock, reaching the end of the 1000 ms tone must
  // take at least 900 ms.
  const auto started = std::chrono::steady_clock::now();
  player.Play(number);
  ASSERT_TRUE(WaitFor([&] { return player.PositionMs(number) > 200; }));
  EXPECT_FALSE(player.Ended(number));
  ASSERT_TRUE(WaitFor([&] { return player.Ended(number); }));
  EXPECT_GE(std::chrono::steady_clock::now() - started, 900ms);
  // At the end the position is expected to equal the length exactly.
  EXPECT_EQ(player.PositionMs(number), player.LengthMs(number));

  player.Close(number);
  // A closed number answers like one never opened: zero length, and not ended.
  EXPECT_EQ(player.LengthMs(number), 0);
  EXPECT_FALSE(player.Ended(number));
  player.Close(number);  // twice is harmless
}

TEST(GstreamerAudioPlayer, KnowsTheLengthOfEveryFormatOfThePlugin) {
  ScopedTempDir dir;
  ScopedSetting sink("Audio/Sink", kNullSink);
  const AudioFixtures audio = MakeAudioFixtures(dir.Path());
  GstreamerAudioPlayer player;
  for (const std::string& path : {audio.wav, audio.flac, audio.mp3, audio.ogg}) {
    const int number = player.Open(path);
    ASSERT_GE(number, 0) << path;
    ASSERT_TRUE(WaitFor([&] { return player.LengthMs(number) > 0; })) << path;
    EXPECT_NEAR(player.LengthMs(number), 3000, 60) << path;  // lossy coders pad a little
    player.Close(number);
  }
}

TEST(GstreamerAudioPlayer, FilesItCannotPlayAreRefusedOrEnd) {
  ScopedTempDir dir;
  ScopedSetting sink("Audio/Sink", kNullSink);
  GstreamerAudioPlayer player;
  EXPECT_EQ(player.Open(dir / "missing.wav"), -1);
  EXPECT_EQ(player.Open(dir.Path()), -1);
  WriteFile(dir / "text.wav", "not audio at all\n");
  const int number = player.Open(dir / "text.wav");
  // Text named .wav may be refused at Open or accepted. Only when it is accepted must playing it
  // still reach Ended, with zero length.
  if (number >= 0) {
    player.Play(number);
    EXPECT_TRUE(WaitFor([&] { return player.Ended(number); })) << "a failed file ends playing";
    EXPECT_EQ(player.LengthMs(number), 0);
  }
  // Numbers never opened answer nothing.
  EXPECT_EQ(player.PositionMs(42), 0);
  EXPECT_FALSE(player.Ended(42));
  player.Play(42);
}

TEST(GstreamerAudioPlayer, TheSinkComesFromTheSetting) {
  ScopedTempDir dir;
  const std::string path = dir / "tone.wav";
  RunTool("sox -n -r 8000 -c 1 " + ShellQuote(path) + " synth 0.2 sine 440");
  GstreamerAudioPlayer player;
  {
    ScopedSetting sink("Audio/Sink", "no_such_element_here");
    // An element name the pipeline cannot build makes Open return -1.
    EXPECT_EQ(player.Open(path), -1);
  }
  ScopedSetting sink("Audio/Sink", kNullSink);
  const int first = player.Open(path);
  const int second = player.Open(path);
  EXPECT_GE(first, 0);
  EXPECT_NE(first, second);
  // Destroying the player closes both.
}

}  // namespace
}  // namespace Tarnwell
