#pragma once
#include <string>

namespace Tarnwell::TestKit {

// Media files made by the ffmpeg command line (and one by sox) in a folder, seconds long.
struct MediaFixtures {
  std::string wav;   // 2 s sine, PCM 16 bit, 44100 Hz, stereo
  std::string flac;  // 2 s sine, 48000 Hz, mono
  std::string mp3;   // 2 s sine, 128 kbps
  std::string opus;  // 2 s sine in Ogg
  std::string mp4;   // 2 s testsrc 320x240 at 30000/1001 fps, H.264, with AAC audio
  std::string webm;  // 2 s testsrc 320x240 at 30000/1001 fps, VP9, no audio
  std::string sox;   // 1 s sine made by sox: 8-bit unsigned PCM, 22050 Hz, mono
};

// Makes the fixtures in folder dir; a tool that fails fails the current test.
MediaFixtures MakeMediaFixtures(const std::string& dir);

// Writes the first `bytes` bytes of file `from` to `to` (a cut file).
void CopyPrefix(const std::string& from, const std::string& to, size_t bytes);

}  // namespace Tarnwell::TestKit
