/*
 * Keeps what stacked colour layers leave as sorted spans that do not overlap. Lay merges a new
 * layer over the stored spans, and Within reads back a clipped stretch. Lay drops empty spans and
 * sorts by start; the first layer is only joined, and later layers are merged in one pass.
 */
#include "viewer/model/layered_colours.h"

#include <algorithm>
#include <limits>

namespace Tarnwell {
namespace {

// Drops empty pieces and extends the last span when a piece touches it with the same colour, so
// touching spans of one colour stay joined.
void Append(std::vector<ColourSpan>& spans, const ColourSpan& span) {
  if (span.start >= span.end) return;
  if (!spans.empty() && spans.back().end == span.start && spans.back().colour == span.colour)
    spans.back().end = span.end;
  else
    spans.push_back(span);
}

}  // namespace

void LayeredColours::Lay(std::vector<ColourSpan> spans) {
  std::erase_if(spans, [](const ColourSpan& span) { return span.start >= span.end; });
  auto byStart = [](const ColourSpan& a, const ColourSpan& b) { return a.start < b.start; };
  if (!std::is_sorted(spans.begin(), spans.end(), byStart)) std::sort(spans.begin(), spans.end(), byStart);
  if (spans_.empty()) {  // joined where they stand: a pane's first layer may hold a span per token
    size_t kept = 0;
    for (const ColourSpan& span : spans) {
      if (kept > 0 && spans[kept - 1].end == span.start && spans[kept - 1].colour == span.colour)
        spans[kept - 1].end = span.end;
      else
        spans[kept++] = span;
    }
    spans.resize(kept);
    spans_ = std::move(spans);
    return;
  }
  // One pass over both: the new spans go in whole, the old ones keep what the new leave free.
  std::vector<ColourSpan> laid;
  laid.reserve(spans_.size() + 2 * spans.size());
  // covered is the end of what has been written; each old span is clipped to start there, so an
  // old span under a new one keeps only its uncovered part.
  int32_t covered = std::numeric_limits<int32_t>::min();  // everything before it is decided
  size_t old = 0, next = 0;
  while (old < spans_.size() || next < spans.size()) {
    // A new span goes in when it starts at or before the old span's uncovered start. Example: old
    // [0,10) red, new [3,5) blue: red [0,3) is cut at 3, then blue [3,5) is laid, then red [5,10).
    if (next < spans.size() && (old == spans_.size() || spans[next].start <= std::max(spans_[old].start, covered))) {
      Append(laid, spans[next]);
      covered = spans[next++].end;
      continue;
    }
    ColourSpan rest = spans_[old];
    rest.start = std::max(rest.start, covered);
    const int32_t free = next < spans.size() ? spans[next].start : std::numeric_limits<int32_t>::max();
    if (rest.end <= free) {
      Append(laid, rest);
      // The max keeps covered from moving back when an old span lies wholly under a new one; its
      // clipped piece is empty and Append drops it.
      covered = std::max(covered, rest.end);
      ++old;
    } else {
      Append(laid, {rest.start, free, rest.colour});
      covered = free;
    }
  }
  spans_ = std::move(laid);
}

std::vector<ColourSpan> LayeredColours::Within(int32_t from, int32_t to) const {
  std::vector<ColourSpan> within;
  // Because the spans are sorted and do not overlap, their ends rise with their starts, so
  // partition_point finds the first span ending after from.
  auto span = std::partition_point(spans_.begin(), spans_.end(), [&](const ColourSpan& s) { return s.end <= from; });
  for (; span != spans_.end() && span->start < to; ++span)
    within.push_back({std::max(span->start, from), std::min(span->end, to), span->colour});
  return within;
}

}  // namespace Tarnwell
