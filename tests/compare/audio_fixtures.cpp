/*
 * Builds the shared audio fixtures by running sox and ffmpeg through the shell. RunTool merges
 * stderr into the captured text, so a failing command's own message appears in the test failure.
 */
#include "compare/audio_fixtures.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace Tarnwell::TestKit {

std::string RunTool(const std::string& commandLine) {
  const CommandOutput result = RunShell(commandLine + " 2>&1");
  EXPECT_EQ(result.exitCode, 0) << commandLine << "\n" << result.out;
  return result.out;
}

AudioFixtures MakeAudioFixtures(const std::string& dir) {
  AudioFixtures audio{dir + "/t.wav", dir + "/t.flac", dir + "/t.mp3", dir + "/t.ogg", dir + "/short.wav"};
  const std::string ffmpeg = "ffmpeg -nostdin -loglevel error -y -i ";
  RunTool("sox -n -r 44100 -c 2 " + ShellQuote(audio.wav) + " synth 3 sine 440");
  // The FLAC, MP3 and Ogg files are encoded from t.wav, so the sox step above must run first; -y
  // lets reruns overwrite.
  RunTool(ffmpeg + ShellQuote(audio.wav) + " " + ShellQuote(audio.flac));
  RunTool(ffmpeg + ShellQuote(audio.wav) + " -af volume=0.5 -c:a libmp3lame " + ShellQuote(audio.mp3));
  RunTool(ffmpeg + ShellQuote(audio.wav) + " -af volume=0.5 -c:a libvorbis " + ShellQuote(audio.ogg));
  RunTool("sox -n -r 8000 -c 1 " + ShellQuote(audio.shortWav) + " synth 1 sine 440");
  return audio;
}

}  // namespace Tarnwell::TestKit
