#pragma once
#include <cstdint>
#include <string>

namespace Tarnwell {

// Plays audio files, each opened under a number of its own. Every call is made on the
// user-interface thread; an implementation reads its library's messages inside these calls,
// never from a thread of its own.
class AudioPlayer {
 public:
  virtual ~AudioPlayer() = default;

  // Opens the local file at path for playing, paused at its start; the number it is known by
  // from now on, or -1 when it cannot be opened.
  virtual int Open(const std::string& path) = 0;
  // Starts playing the file opened as number; nothing happens for an unknown number.
  virtual void Play(int number) = 0;
  // The play position and the length, in milliseconds; 0 while unknown.
  virtual int64_t PositionMs(int number) = 0;
  virtual int64_t LengthMs(int number) = 0;
  // True once the file has played to its end or playing it failed.
  virtual bool Ended(int number) = 0;
  // Stops and forgets number; nothing happens for an unknown number.
  virtual void Close(int number) = 0;
};

}  // namespace Tarnwell
