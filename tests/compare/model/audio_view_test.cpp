/*
 * Checks the pure arithmetic behind an audio waveform view. An AudioView is a start and a span,
 * both fractions of the whole file. ZoomedView, PannedView and ScrolledView turn wheel, drag and
 * scrollbar input into a new view that stays inside [0, 1], and WheelAnchor supplies the pointer
 * fraction that zooming keeps fixed. ScrollbarOf and ZoomLabelOf derive what the controls show
 * from a view, and PlaybackStepOf maps the player's position to a cursor fraction plus a stop
 * flag.
 */
#include "compare/model/audio_view.h"

#include <gtest/gtest.h>

#include "compare/model/audio_playback.h"

namespace Tarnwell {
namespace {

TEST(AudioView, WheelZoomKeepsThePointUnderThePointerInsideTheFile) {
  struct Case {
    const char* what;
    AudioView from;
    double anchor;
    bool zoomIn;
    AudioView expected;
  };
  // Zooming in multiplies the span by 0.75 and zooming out divides by it, while the file point at
  // the anchor stays put. At anchor 0.5 the point 0.5 gives a start of 0.5 − 0.5 × 0.75 = 0.125.
  // Zooming out from {0.7, 0.3} at anchor 1.0 widens the span to 0.4 and ends it at 1.0, so the
  // start is 0.6. The last case clamps 0.000825 up to 0.001, around the point 0.50055.
  const Case cases[] = {
      {"zoom in at the left edge keeps the start", {0, 1}, 0.0, true, {0, 0.75}},
      {"zoom in at the middle keeps the middle", {0, 1}, 0.5, true, {0.125, 0.75}},
      {"zoom in at the right edge ends at the end", {0, 1}, 1.0, true, {0.25, 0.75}},
      {"zoom out from 0.9 gives the whole file", {0.05, 0.9}, 0.3, false, {0, 1}},
      {"zoom out near the end stays inside", {0.7, 0.3}, 1.0, false, {0.6, 0.4}},
      {"never narrower than a thousandth", {0.5, 0.0011}, 0.5, true, {0.50005, 0.001}},
  };
  for (const Case& c : cases) {
    const AudioView view = ZoomedView(c.from, c.anchor, c.zoomIn);
    EXPECT_NEAR(view.viewStart, c.expected.viewStart, 1e-12) << c.what;
    EXPECT_NEAR(view.viewSpan, c.expected.viewSpan, 1e-12) << c.what;
  }

  // The sample under the pointer at a quarter of the width stays under it, step after step.
  AudioView view;
  // A default AudioView is the whole file, {0, 1}, as the checks below show.
  for (int step = 0; step < 10; ++step) {
    const AudioView next = ZoomedView(view, 0.25, true);
    EXPECT_NEAR(next.viewStart + 0.25 * next.viewSpan, view.viewStart + 0.25 * view.viewSpan, 1e-12);
    view = next;
  }
  // After 50 steps in total, 0.75^50 would be far below a thousandth, so the span sits at
  // kMinViewSpan. The label then reads 1/0.001 as 1000.0x.
  for (int step = 0; step < 40; ++step) view = ZoomedView(view, 0.25, true);
  EXPECT_EQ(view.viewSpan, kMinViewSpan);
  EXPECT_EQ(ZoomLabelOf(view), "1000.0x");
  // Zooming out the same number of steps returns exactly to the whole file with no drift.
  for (int step = 0; step < 40; ++step) view = ZoomedView(view, 0.9, false);
  EXPECT_EQ(view, (AudioView{0, 1}));
}

TEST(AudioView, WheelAnchorIsTheFractionOfTheWidth) {
  // The anchor is x divided by the width: 200/800 = 0.25. A width of zero or less falls back to
  // the middle.
  EXPECT_EQ(WheelAnchor(200, 800), 0.25);
  EXPECT_EQ(WheelAnchor(10, 0), 0.5);
  EXPECT_EQ(WheelAnchor(10, -5), 0.5);
}

TEST(AudioView, DragMovesTowardsTheStartAndNeverPastEitherEnd) {
  const AudioView half{0.25, 0.5};
  // The start moves by −dx/width × span: 100/1000 × 0.5 = 0.05, so 0.25 becomes 0.2. The result is
  // clamped to [0, 1 − span].
  EXPECT_DOUBLE_EQ(PannedView(half, 100, 1000).viewStart, 0.2);   // to the right: earlier audio
  EXPECT_DOUBLE_EQ(PannedView(half, -100, 1000).viewStart, 0.3);  // to the left: later audio
  EXPECT_EQ(PannedView(half, 5000, 1000), (AudioView{0, 0.5}));
  EXPECT_EQ(PannedView(half, -5000, 1000), (AudioView{0.5, 0.5}));
  // A zero width leaves the view unchanged, and a view of the whole file has nothing to pan.
  EXPECT_EQ(PannedView(half, 100, 0), half);
  EXPECT_EQ(PannedView(AudioView{}, -300, 1000), (AudioView{0, 1}));
}

TEST(AudioView, ScrollbarShowsTheViewInFourThousandSteps) {
  struct Case {
    AudioView view;
    AudioScrollbar expected;
  };
  // Each field is the view scaled to 4000 steps and truncated: 0.1234567 × 4000 = 493.8 gives 493,
  // and 0.75 × 4000 gives 3000. The flag is set only when the span is below 0.999.
  const Case cases[] = {
      {{0, 1}, {0, 4000, 4000, 4000, false}},
      {{0.0005, 0.9991}, {2, 3996, 4000, 3996, false}},  // 0.999 and above: nothing to scroll
      {{0.25, 0.5}, {1000, 2000, 4000, 2000, true}},
      {{0.99975, 0.0001}, {3999, 1, 4000, 1, true}},    // a thumb is at least one step
      {{0.1234567, 0.75}, {493, 3000, 4000, 3000, true}},  // truncated, not rounded
  };
  for (const Case& c : cases) EXPECT_EQ(ScrollbarOf(c.view), c.expected) << c.view.viewStart << " " << c.view.viewSpan;
  // The position is divided by 4000, so 1000 gives a start of 0.25. A position of 4000 is clamped
  // to 1 − 0.5.
  EXPECT_EQ(ScrolledView({0.1, 0.5}, 1000), (AudioView{0.25, 0.5}));
  EXPECT_EQ(ScrolledView({0.1, 0.5}, 4000), (AudioView{0.5, 0.5}));
}

// The label is 1/span with one decimal, and it is empty at 0.99 and above: 1/0.989 ≈ 1.01 gives
// "1.0x", and 1/0.5625 ≈ 1.78 gives "1.8x".
TEST(AudioView, ZoomLabelOnlyBelowNinetyNinePercent) {
  EXPECT_EQ(ZoomLabelOf({0, 1}), "");
  EXPECT_EQ(ZoomLabelOf({0, 0.99}), "");
  EXPECT_EQ(ZoomLabelOf({0, 0.989}), "1.0x");
  EXPECT_EQ(ZoomLabelOf({0, 0.75 * 0.75}), "1.8x");
}

TEST(AudioPlayback, TimerStepFollowsThePlayerAndStopsAtTheEnd) {
  // The fraction is position over length: 500/2000 = 0.25. Playback stops when the player reports
  // its end or when the fraction reaches 0.999, which 1998/2000 does and 1997/2000 does not.
  EXPECT_EQ(PlaybackStepOf(500, 2000, false), (PlaybackStep{0.25, false}));
  EXPECT_EQ(PlaybackStepOf(1997, 2000, false), (PlaybackStep{0.9985, false}));
  EXPECT_EQ(PlaybackStepOf(1998, 2000, false), (PlaybackStep{0.999, true}));
  EXPECT_EQ(PlaybackStepOf(2000, 2000, true), (PlaybackStep{1.0, true}));
  // An unknown length moves no cursor; a failed file still ends playback.
  EXPECT_EQ(PlaybackStepOf(300, 0, false), (PlaybackStep{std::nullopt, false}));
  EXPECT_EQ(PlaybackStepOf(0, 0, true), (PlaybackStep{std::nullopt, true}));
  // Sources are numbered from 1, so index 11 is shown as Source 12.
  EXPECT_EQ(PlayButtonLabel(0), "Play Source 1");
  EXPECT_EQ(PlayButtonLabel(11), "Play Source 12");
}

}  // namespace
}  // namespace Tarnwell
