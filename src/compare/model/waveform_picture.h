#pragma once
#include <string>
#include <vector>

#include "compare/model/audio_view.h"
#include "platform/media/audio_peaks.h"
#include "viewer/model/rgb_colour.h"

namespace Tarnwell {

// The play cursor's position when there is none.
inline constexpr double kNoPlayPosition = -1;

inline constexpr RgbColour kWaveformBackground{20, 20, 26};
inline constexpr RgbColour kWaveformMessageColour{220, 80, 80};
inline constexpr RgbColour kWaveformCentreLineColour{50, 50, 60};
inline constexpr RgbColour kWaveformLabelColour{100, 100, 110};
inline constexpr RgbColour kWaveformEvenChannelColour{80, 180, 255};
inline constexpr RgbColour kWaveformOddChannelColour{80, 255, 160};
inline constexpr RgbColour kWaveformSeparatorColour{40, 40, 50};
inline constexpr RgbColour kPlayCursorColour{255, 220, 60};
inline constexpr RgbColour kZoomLabelColour{180, 180, 100};

// One thing to draw on a waveform canvas: a solid line from (x1, y1) to (x2, y2) of the
// given pen width, or a text whose top left corner is at (x1, y1).
struct WaveformShape {
  enum class Kind { kLine, kText };
  Kind kind = Kind::kLine;
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  int penWidth = 1;
  RgbColour colour;
  std::string text;  // UTF-8, texts only
};

// What a canvas width x height shows of a track with the bins peaks (one list per channel)
// or, when message is not empty, the message instead: the canvas is cleared to
// kWaveformBackground, then the shapes are drawn in order (later ones over earlier ones). A
// track with a message shows only the message; otherwise one band per channel with its centre line, "Ch<n>" label, one
// vertical line per pixel column from the bins in view and a separator below every band but
// the last, then the play cursor when playPosition is in view and the zoom label.
std::vector<WaveformShape> DrawWaveform(const std::vector<std::vector<PeakBin>>& peaks, const std::string& message,
                                        const AudioView& view, double playPosition, int width, int height);

}  // namespace Tarnwell
