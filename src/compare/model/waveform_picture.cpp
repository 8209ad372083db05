/*
 * Turns per-channel peak bins, the current zoom view and the play position into a list of lines
 * and texts for a painter to draw, without drawing anything itself. A non-empty message replaces
 * the whole picture. Otherwise the height is split into equal bands, one per channel. Each band
 * gets a centre line, a label and one vertical peak line per pixel column. The play cursor and the
 * zoom label are then added on top.
 */
#include "compare/model/waveform_picture.h"

#include <algorithm>

namespace Tarnwell {
namespace {

// A peak of 1.0 reaches 45% of the band height from the centre, which leaves a margin inside the
// band.
constexpr float kPeakHeightShare = 0.45f;
constexpr int kPlayCursorWidth = 2;

WaveformShape Line(int x1, int y1, int x2, int y2, RgbColour colour, int penWidth = 1) {
  return {WaveformShape::Kind::kLine, x1, y1, x2, y2, penWidth, colour, {}};
}

WaveformShape Text(int x, int y, std::string text, RgbColour colour) {
  return {WaveformShape::Kind::kText, x, y, x, y, 1, colour, std::move(text)};
}

// Screen y grows downward, so a positive value is drawn above the centre: with a band of 100 and a
// value of 0.5, the point sits 22 pixels above it.
int PeakY(int centre, int bandHeight, float value) {
  return centre - static_cast<int>(static_cast<float>(bandHeight) * value * kPeakHeightShare);
}

}  // namespace

std::vector<WaveformShape> DrawWaveform(const std::vector<std::vector<PeakBin>>& peaks, const std::string& message,
                                        const AudioView& view, double playPosition, int width, int height) {
  std::vector<WaveformShape> shapes;
  if (!message.empty()) {
    shapes.push_back(Text(10, 10, message, kWaveformMessageColour));
    return shapes;
  }
  if (peaks.empty()) return shapes;

  const int channelCount = static_cast<int>(peaks.size());
  // This is integer division: with a height of 301 and two channels, each band is 150 pixels and
  // the last pixel row stays unused.
  const int bandHeight = height / channelCount;
  const int half = bandHeight / 2;
  const int bins = static_cast<int>(kPeakBinCount);
  // viewStart and viewSpan are fractions of the whole sound. The first visible bin is clamped into
  // range, and at least one bin is always counted, so a tiny span maps every column to firstBin.
  const int firstBin = std::clamp(static_cast<int>(view.viewStart * bins), 0, bins - 1);
  const int endBin = std::min(static_cast<int>((view.viewStart + view.viewSpan) * bins), bins);
  const int binsInView = std::max(firstBin + 1, endBin) - firstBin;

  for (int k = 0; k < channelCount; ++k) {
    const std::vector<PeakBin>& channel = peaks[static_cast<size_t>(k)];
    const int top = k * bandHeight;
    const int centre = top + half;
    shapes.push_back(Line(0, centre, width, centre, kWaveformCentreLineColour));
    shapes.push_back(Text(4, top + 4, "Ch" + std::to_string(k + 1), kWaveformLabelColour));
    const RgbColour colour = k % 2 == 0 ? kWaveformEvenChannelColour : kWaveformOddChannelColour;
    if (!channel.empty()) {
      const int lastBin = static_cast<int>(channel.size()) - 1;
      for (int x = 0; x < width; ++x) {
        // Columns map evenly onto the visible bins, with the multiply done in 64 bits: 200 bins
        // over 800 pixels puts four columns on each bin.
        const int column = static_cast<int>(static_cast<long long>(x) * binsInView / width);
        const int index = std::min(firstBin + column, lastBin);
        const PeakBin& bin = channel[static_cast<size_t>(index)];
        const int y1 = PeakY(centre, bandHeight, bin.low);
        const int y2 = PeakY(centre, bandHeight, bin.high);
        int low = std::min(y1, y2);
        int high = std::max(y1, y2);
        // A flat bin still draws one pixel. The line is kept one pixel inside the band's top and
        // bottom, so neighbouring channels do not touch.
        if (high == low) high = low + 1;
        high = std::min(high, top + bandHeight - 1);
        low = std::max(low, top + 1);
        shapes.push_back(Line(x, low, x, high, colour));
      }
    }
    if (k + 1 < channelCount)
      shapes.push_back(Line(0, top + bandHeight, width, top + bandHeight, kWaveformSeparatorColour));
  }

  // The cursor is drawn only while the play position lies inside the view, and a negative position
  // draws no cursor.
  if (playPosition >= 0 && playPosition >= view.viewStart && playPosition <= view.viewStart + view.viewSpan) {
    const int x = static_cast<int>((playPosition - view.viewStart) / view.viewSpan * width);
    shapes.push_back(Line(x, 0, x, height, kPlayCursorColour, kPlayCursorWidth));
  }
  if (const std::string label = ZoomLabelOf(view); !label.empty())
    shapes.push_back(Text(width - 50, 6, label, kZoomLabelColour));
  return shapes;
}

}  // namespace Tarnwell
