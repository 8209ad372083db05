/*
 * Names the play buttons and turns the player's position, length and end flag into one timer
 * tick's cursor and stop decision.
 */
#include "compare/model/audio_playback.h"

namespace Tarnwell {
namespace {

constexpr double kPlayedOutFraction = 0.999;

}  // namespace

std::string PlayButtonLabel(size_t index) { return "Play Source " + std::to_string(index + 1); }

PlaybackStep PlaybackStepOf(int64_t positionMs, int64_t lengthMs, bool ended) {
  PlaybackStep step;
  step.stop = ended;
  // A length of zero or less sets no cursor and leaves only ended to stop playback, and it also
  // keeps the division below from dividing by zero.
  if (lengthMs <= 0) return step;
  const double fraction = static_cast<double>(positionMs) / static_cast<double>(lengthMs);
  step.cursor = fraction;
  step.stop = step.stop || fraction >= kPlayedOutFraction;
  return step;
}

}  // namespace Tarnwell
