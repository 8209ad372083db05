#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/test_support.h"

namespace Tarnwell::TestKit {

// Audio files of a few seconds made by sox and ffmpeg in a folder.
struct AudioFixtures {
  std::string wav;       // 3 s, 440 Hz full-scale sine, 44100 Hz, stereo, 16 bit (sox)
  std::string flac;      // the same as FLAC (ffmpeg)
  std::string mp3;       // the same at half volume as MP3 (ffmpeg): lossy coding must not clip
  std::string ogg;       // the same at half volume as Ogg Vorbis (ffmpeg)
  std::string shortWav;  // 1 s, 440 Hz, 8000 Hz, mono (sox)
};

// Makes the fixtures in folder dir; a tool that fails fails the current test.
AudioFixtures MakeAudioFixtures(const std::string& dir);

// Runs commandLine (fixed text from a test) and expects it to succeed; its output.
std::string RunTool(const std::string& commandLine);

// A test suite whose tests share one set of fixtures, made once in a private folder.
class AudioFilesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = std::make_unique<ScopedTempDir>();
    audio = MakeAudioFixtures(dir->Path());
  }
  static void TearDownTestSuite() { dir.reset(); }

  static inline std::unique_ptr<ScopedTempDir> dir;
  static inline AudioFixtures audio;
};

}  // namespace Tarnwell::TestKit
