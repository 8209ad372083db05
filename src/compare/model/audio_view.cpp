/*
 * Builds track views from wheel, drag and scroll bar input, with StartInside keeping each result
 * inside the file, and maps a view back to its scroll bar and zoom label.
 */
#include "compare/model/audio_view.h"

#include <algorithm>
#include <cstdio>

namespace Tarnwell {
namespace {

constexpr double kZoomInFactor = 0.75;
constexpr double kZoomOutFactor = 4.0 / 3.0;
constexpr double kZoomLabelBelowSpan = 0.99;
constexpr double kScrollbarBelowSpan = 0.999;

// Clamps start to 0..1 - span, the upper bound first, so a span of 1 always gives start 0.
double StartInside(double start, double span) { return std::max(std::min(start, 1 - span), 0.0); }

}  // namespace

double WheelAnchor(int x, int width) { return width > 0 ? static_cast<double>(x) / width : 0.5; }

AudioView ZoomedView(const AudioView& view, double anchor, bool zoomIn) {
  const double span = std::max(std::min(view.viewSpan * (zoomIn ? kZoomInFactor : kZoomOutFactor), 1.0), kMinViewSpan);
  // Keeps the file point under the anchor in place: start + span * anchor is the same before and
  // after. Example: view 0..1, anchor 0.5 and a zoom in give span 0.75 and start 0.125.
  const double start = view.viewStart + view.viewSpan * anchor - span * anchor;
  return {StartInside(start, span), span};
}

AudioView PannedView(const AudioView& view, int dx, int width) {
  if (width <= 0) return view;
  // A drag across the full width moves the view by one span; a positive dx moves the start
  // earlier.
  const double start = view.viewStart - static_cast<double>(dx) / width * view.viewSpan;
  return {StartInside(start, view.viewSpan), view.viewSpan};
}

AudioView ScrolledView(const AudioView& view, int position) {
  return {StartInside(static_cast<double>(position) / kAudioScrollRange, view.viewSpan), view.viewSpan};
}

AudioScrollbar ScrollbarOf(const AudioView& view) {
  AudioScrollbar bar;
  bar.position = static_cast<int>(view.viewStart * kAudioScrollRange);
  bar.thumbSize = std::max(1, static_cast<int>(view.viewSpan * kAudioScrollRange));
  bar.pageSize = bar.thumbSize;
  bar.enabled = view.viewSpan < kScrollbarBelowSpan;
  return bar;
}

std::string ZoomLabelOf(const AudioView& view) {
  if (view.viewSpan >= kZoomLabelBelowSpan) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%.1fx", 1 / view.viewSpan);
  return text;
}

}  // namespace Tarnwell
