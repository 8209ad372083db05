#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace Tarnwell {

// The label of play button index (counted from 0): "Play Source <index + 1>".
std::string PlayButtonLabel(size_t index);
// The label of the button whose file is playing.
inline constexpr const char* kPlayingLabel = "Playing...";

// What one tick of the playback timer does, from the player's answers.
struct PlaybackStep {
  std::optional<double> cursor;  // the new play position of every track, a fraction
  bool stop = false;             // playback is over: stop it
  bool operator==(const PlaybackStep&) const = default;
};

// A known length moves the cursors to position / length; playback stops at 99.9 % of the
// length or when the player says the file ended (played out or failed).
PlaybackStep PlaybackStepOf(int64_t positionMs, int64_t lengthMs, bool ended);

}  // namespace Tarnwell
