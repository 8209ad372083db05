#pragma once
#include <string>

namespace Tarnwell {

// The narrowest view of a waveform: a thousandth of the file.
inline constexpr double kMinViewSpan = 0.001;
// The scroll bar of a track counts the file in this many steps.
inline constexpr int kAudioScrollRange = 4000;

// The part of an audio file a track shows: from viewStart, viewSpan wide, both fractions of
// the file (viewSpan within kMinViewSpan..1, viewStart within 0..1 - viewSpan).
struct AudioView {
  double viewStart = 0;
  double viewSpan = 1;
  bool operator==(const AudioView&) const = default;
};

// The fraction of the width under the pointer at x: x / width, or 0.5 when width is not
// positive.
double WheelAnchor(int x, int width);

// The view after one wheel step with the point at anchor (a fraction of the width) kept in
// place: zoomIn (the wheel turned forwards) shows 0.75 of the span, otherwise 4/3 of it,
// within kMinViewSpan..1 and inside the file.
AudioView ZoomedView(const AudioView& view, double anchor, bool zoomIn);

// The view after the pointer was dragged dx pixels across a canvas width wide: the file moves
// with the pointer, so a drag to the right shows earlier audio; the view stays inside the
// file. Unchanged when width is not positive.
AudioView PannedView(const AudioView& view, int dx, int width);

// The view with its start at a scroll bar position (0..kAudioScrollRange), inside the file.
AudioView ScrolledView(const AudioView& view, int position);

// How a track's scroll bar shows its view.
struct AudioScrollbar {
  int position = 0;
  int thumbSize = kAudioScrollRange;
  int range = kAudioScrollRange;
  int pageSize = kAudioScrollRange;
  bool enabled = false;  // only while a part of the file is out of view
  bool operator==(const AudioScrollbar&) const = default;
};
AudioScrollbar ScrollbarOf(const AudioView& view);

// The zoom factor shown on a zoomed waveform ("4.0x"); empty while the view is (nearly) the
// whole file.
std::string ZoomLabelOf(const AudioView& view);

}  // namespace Tarnwell
