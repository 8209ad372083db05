/*
 * Builds media test files by running ffmpeg and sox through the shell, each command writing one
 * file into the given folder, and makes cut copies of files. Made merges a command's error output
 * into its output and records a non-zero exit as a failure of the running test, with the command
 * and that output. It returns the path either way, so the test goes on with a file that may be
 * missing or partial.
 */
#include "compare/media_fixtures.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace Tarnwell::TestKit {
namespace {

std::string Made(const std::string& commandLine, const std::string& path) {
  const CommandOutput result = RunShell(commandLine + " 2>&1");
  EXPECT_EQ(result.exitCode, 0) << commandLine << "\n" << result.out;
  return path;
}

// ffmpeg reading lavfi's input, then the output options, writing path.
std::string Ffmpeg(const std::string& input, const std::string& output, const std::string& path) {
  return Made("ffmpeg -nostdin -loglevel error -y " + input + " " + output + " " + ShellQuote(path), path);
}

// Two-second lavfi sources: a 440 Hz sine, and a 320x240 test picture at 30000/1001 frames per
// second.
const std::string kSine = "-f lavfi -i sine=frequency=440:duration=2";
const std::string kPicture = "-f lavfi -i testsrc=size=320x240:rate=30000/1001:duration=2";

}  // namespace

MediaFixtures MakeMediaFixtures(const std::string& dir) {
  MediaFixtures media;
  media.wav = Ffmpeg(kSine, "-ac 2 -ar 44100 -c:a pcm_s16le", dir + "/tone.wav");
  media.flac = Ffmpeg(kSine, "-ac 1 -ar 48000 -c:a flac", dir + "/tone.flac");
  media.mp3 = Ffmpeg(kSine, "-ac 2 -c:a libmp3lame -b:a 128k", dir + "/tone.mp3");
  media.opus = Ffmpeg(kSine, "-ac 2 -c:a libopus -b:a 64k", dir + "/tone.opus");
  media.mp4 = Ffmpeg(kPicture + " " + kSine, "-c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -b:a 96k",
                     dir + "/clip.mp4");
  media.webm = Ffmpeg(kPicture, "-c:v libvpx-vp9 -deadline realtime -cpu-used 8 -b:v 200k", dir + "/clip.webm");
  media.sox = Made("sox -n -r 22050 -c 1 -b 8 -e unsigned-integer " + ShellQuote(dir + "/sox.wav") + " synth 1 sine 300",
                   dir + "/sox.wav");
  return media;
}

// substr clamps the length, so asking for more bytes than the file holds copies the whole file.
void CopyPrefix(const std::string& from, const std::string& to, size_t bytes) {
  WriteFile(to, ReadFile(from).substr(0, bytes));
}

}  // namespace Tarnwell::TestKit
