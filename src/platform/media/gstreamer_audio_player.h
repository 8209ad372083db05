#pragma once
#include <map>

#include "platform/media/audio_player.h"

typedef struct _GstElement GstElement;

namespace Tarnwell {

// An AudioPlayer on GStreamer: one playbin per open file, given the file as a file:// URI.
// Its audio sink is described by the setting "Audio/Sink" in gst-launch syntax ("fakesink
// sync=true" plays in real time without a sound device); empty or missing, playbin chooses.
// Bus messages are read inside the calls on the caller's thread. Closes every file when
// destroyed.
class GstreamerAudioPlayer : public AudioPlayer {
 public:
  GstreamerAudioPlayer() = default;
  GstreamerAudioPlayer(const GstreamerAudioPlayer&) = delete;
  GstreamerAudioPlayer& operator=(const GstreamerAudioPlayer&) = delete;
  ~GstreamerAudioPlayer() override;

  int Open(const std::string& path) override;
  void Play(int number) override;
  int64_t PositionMs(int number) override;
  int64_t LengthMs(int number) override;
  bool Ended(int number) override;
  void Close(int number) override;

 private:
  struct Stream {
    GstElement* playbin = nullptr;
    bool ended = false;
  };
  // The stream opened as number after reading its bus; null for an unknown number.
  Stream* Polled(int number);

  std::map<int, Stream> streams_;
  int nextNumber_ = 0;
};

}  // namespace Tarnwell
