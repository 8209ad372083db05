/*
 * DrawWaveform turns per-channel peak bins, an optional message, a view of the track, a play
 * position and a pixel size into a list of coloured lines and texts. The tests pick shapes out by
 * colour to check them: one band per channel, with labels, a separator only between bands and a
 * centre line. Peaks are scaled to 0.45 of the band height, cut to the band, and mapped from the
 * bins in view to pixel columns. A message replaces the whole waveform, and the play cursor and a
 * zoom label depend on the view.
 */
#include "compare/model/waveform_picture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Tarnwell {
namespace {

using Kind = WaveformShape::Kind;

// Every bin has the same low and high value.
std::vector<PeakBin> Flat(float low, float high) { return std::vector<PeakBin>(kPeakBinCount, PeakBin{low, high}); }

// copy_if keeps the drawing order, so index i of a line colour is pixel column i.
std::vector<WaveformShape> Coloured(const std::vector<WaveformShape>& shapes, const RgbColour& colour) {
  std::vector<WaveformShape> found;
  std::copy_if(shapes.begin(), shapes.end(), std::back_inserter(found),
               [&](const WaveformShape& shape) { return shape.colour == colour; });
  return found;
}

std::vector<std::string> Texts(const std::vector<WaveformShape>& shapes) {
  std::vector<std::string> texts;
  for (const WaveformShape& shape : shapes)
    if (shape.kind == Kind::kText) texts.push_back(shape.text);
  return texts;
}

// With one channel, neither the separator colour nor the second channel's colour is ever used.
TEST(WaveformPicture, MonoHasOneBandAndNoSeparator) {
  const auto shapes = DrawWaveform({Flat(-0.5f, 0.5f)}, "", AudioView{}, kNoPlayPosition, 200, 100);
  EXPECT_EQ(Texts(shapes), (std::vector<std::string>{"Ch1"}));
  EXPECT_TRUE(Coloured(shapes, kWaveformSeparatorColour).empty());
  EXPECT_TRUE(Coloured(shapes, kWaveformOddChannelColour).empty());
  const auto columns = Coloured(shapes, kWaveformEvenChannelColour);
  ASSERT_EQ(columns.size(), 200u);  // one line per pixel column
  // centre 50; 100 x 0.5 x 0.45 = 22.5, truncated to 22 either way.
  EXPECT_EQ(columns[7].x1, 7);
  EXPECT_EQ(columns[7].y1, 28);
  EXPECT_EQ(columns[7].y2, 72);
  const auto centre = Coloured(shapes, kWaveformCentreLineColour);
  ASSERT_EQ(centre.size(), 1u);
  EXPECT_EQ(centre[0].y1, 50);
}

TEST(WaveformPicture, StereoHasTwoBandsInAlternatingColoursWithASeparator) {
  // At height 101 the separator lies at 50 and band 1's centre at 75, so both bands are 50 pixels.
  // Silence in band 0 still gives a line one pixel long.
  const auto shapes = DrawWaveform({Flat(0, 0), Flat(-1, 1)}, "", AudioView{}, kNoPlayPosition, 50, 101);
  EXPECT_EQ(Texts(shapes), (std::vector<std::string>{"Ch1", "Ch2"}));
  const auto first = Coloured(shapes, kWaveformEvenChannelColour);
  const auto second = Coloured(shapes, kWaveformOddChannelColour);
  ASSERT_EQ(first.size(), 50u);
  ASSERT_EQ(second.size(), 50u);
  // Silence: a line one pixel long on the centre of band 0 (0..49, centre 25).
  EXPECT_EQ(first[0].y1, 25);
  EXPECT_EQ(first[0].y2, 26);
  // Full scale: 50 x 0.45 = 22 pixels either side of band 1's centre 75, inside the band.
  EXPECT_EQ(second[0].y1, 53);
  EXPECT_EQ(second[0].y2, 97);
  const auto separators = Coloured(shapes, kWaveformSeparatorColour);
  ASSERT_EQ(separators.size(), 1u);
  EXPECT_EQ(separators[0].y1, 50);
  // The label sits inside its band.
  EXPECT_EQ(std::find_if(shapes.begin(), shapes.end(), [](const auto& s) { return s.text == "Ch2"; })->y1, 54);
}

TEST(WaveformPicture, PeaksAreCutToTheirBand) {
  // Values beyond full scale (a decoder's overshoot) stay between band top + 1 and bottom - 1.
  const auto shapes = DrawWaveform({Flat(-3, 3)}, "", AudioView{}, kNoPlayPosition, 10, 100);
  const auto columns = Coloured(shapes, kWaveformEvenChannelColour);
  EXPECT_EQ(columns[0].y1, 1);
  EXPECT_EQ(columns[0].y2, 99);
}

TEST(WaveformPicture, ATrackWithAMessageShowsOnlyTheMessage) {
  // A message gives exactly one text at (10, 10), and the in-view cursor at 0.3 is not drawn. With
  // no channels the list is empty.
  const auto shapes =
      DrawWaveform({Flat(-1, 1)}, "Cannot decode audio: no audio stream", AudioView{0.2, 0.5}, 0.3, 300, 100);
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0].kind, Kind::kText);
  EXPECT_EQ(shapes[0].text, "Cannot decode audio: no audio stream");
  EXPECT_EQ(shapes[0].colour, kWaveformMessageColour);
  EXPECT_EQ(shapes[0].x1, 10);
  EXPECT_EQ(shapes[0].y1, 10);
  EXPECT_TRUE(DrawWaveform({}, "", AudioView{}, 0.5, 300, 100).empty());  // no channels: only the background
}

TEST(WaveformPicture, ColumnsShowTheBinsInView) {
  std::vector<PeakBin> ramp;
  // Bin i has high value i / kPeakBinCount. The expectations below divide bin 2995 by 4000.
  for (size_t i = 0; i < kPeakBinCount; ++i) ramp.push_back({0, static_cast<float>(i) / kPeakBinCount});
  // Bins 1000..2999 across 400 columns: column x shows bin 1000 + 5x.
  const auto shapes = DrawWaveform({ramp}, "", AudioView{0.25, 0.5}, kNoPlayPosition, 400, 1000);
  const auto columns = Coloured(shapes, kWaveformEvenChannelColour);
  ASSERT_EQ(columns.size(), 400u);
  // Column 0 shows bin 1000 with high 0.25. The centre 500 minus 1000 × 0.25 × 0.45 = 112.5,
  // truncated to 112, gives 388.
  EXPECT_EQ(columns[0].y1, 500 - static_cast<int>(1000.0f * 0.25f * 0.45f));
  EXPECT_EQ(columns[399].y1, 500 - static_cast<int>(1000.0f * (2995.0f / 4000) * 0.45f));
  // A short channel repeats its last bin past the end.
  const auto cut = DrawWaveform({{PeakBin{-1, 1}}}, "", AudioView{0.5, 0.5}, kNoPlayPosition, 20, 100);
  EXPECT_EQ(Coloured(cut, kWaveformEvenChannelColour).size(), 20u);
}

TEST(WaveformPicture, CursorAndZoomLabel) {
  // The cursor at 0.5 of 400 pixels is drawn at x 200, two pixels wide and full height. The whole
  // view shows no zoom label.
  const auto whole = DrawWaveform({Flat(0, 0)}, "", AudioView{}, 0.5, 400, 100);
  const auto cursor = Coloured(whole, kPlayCursorColour);
  ASSERT_EQ(cursor.size(), 1u);
  EXPECT_EQ(cursor[0].x1, 200);
  EXPECT_EQ(cursor[0].penWidth, 2);
  EXPECT_EQ(cursor[0].y2, 100);
  EXPECT_TRUE(Coloured(whole, kZoomLabelColour).empty());

  // The view from 0.6 with width 0.25 leaves the cursor at 0.5 out of view. The label reads 1 /
  // 0.25 = "4.0x" at x 350, 50 pixels in from the right edge.
  const auto zoomed = DrawWaveform({Flat(0, 0)}, "", AudioView{0.6, 0.25}, 0.5, 400, 100);
  EXPECT_TRUE(Coloured(zoomed, kPlayCursorColour).empty());  // out of view
  const auto label = Coloured(zoomed, kZoomLabelColour);
  ASSERT_EQ(label.size(), 1u);
  EXPECT_EQ(label[0].text, "4.0x");
  EXPECT_EQ(label[0].x1, 350);
  EXPECT_EQ(label[0].y1, 6);
  // kNoPlayPosition draws no cursor even in the whole view.
  EXPECT_TRUE(Coloured(DrawWaveform({Flat(0, 0)}, "", AudioView{}, kNoPlayPosition, 400, 100), kPlayCursorColour).empty());
}

}  // namespace
}  // namespace Tarnwell
