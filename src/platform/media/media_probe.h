#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/media/media_subtype.h"

namespace Tarnwell {

// The first audio stream of a file; a number that the stream does not carry is 0.
struct MediaAudioStream {
  MediaSubtype subtype;
  uint32_t sampleRate = 0;             // samples per second
  uint32_t channels = 0;
  uint32_t bitsPerSample = 0;
  uint32_t averageBytesPerSecond = 0;  // the stream's bit rate / 8
};

// The first video stream of a file; a number that the stream does not carry is 0.
struct MediaVideoStream {
  MediaSubtype subtype;
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t frameRateNumerator = 0;
  uint32_t frameRateDenominator = 0;
  uint32_t averageBitRate = 0;  // bits per second
};

// What the media reader found in one file.
struct MediaProbe {
  bool opened = false;              // the reader opened the file and read its streams
  std::optional<uint64_t> duration;  // in units of 100 ns
  std::optional<MediaAudioStream> audio;
  std::optional<MediaVideoStream> video;
};

// Reads the container and the first audio and video stream of the local file at path with
// FFmpeg (libavformat). The path is opened as a file, never as a URL or another protocol, and
// no other file or address that the media names is followed; probing reads a bounded amount
// and stops after a fixed time, so a cut, garbage or hostile file gives opened == false (or
// what could be read) and never hangs. FFmpeg's own log output is silenced. Never throws.
MediaProbe ProbeMedia(const std::string& path);

}  // namespace Tarnwell
