/*
 * Picks where a pane search starts and finds the next or previous match, wrapping around the
 * text's ends.
 */
#include "viewer/model/pane_search.h"

#include <algorithm>

namespace Tarnwell {

long SearchStart(long insertionPoint, long selectionFrom, long selectionTo, bool down) {
  if (selectionFrom == selectionTo) return insertionPoint;
  return down ? std::max(selectionFrom, selectionTo) : std::min(selectionFrom, selectionTo);
}

long FindInPaneText(const std::u32string& text, const std::u32string& needle, long start, bool down) {
  if (needle.empty()) return -1;
  // start is clamped to [0, text length], so any out-of-range start still searches.
  const size_t from = static_cast<size_t>(std::clamp(start, 0L, static_cast<long>(text.size())));
  size_t found = std::u32string::npos;
  if (down) {
    found = text.find(needle, from);
    // With nothing at or after start, the search wraps to the first match in the text.
    if (found == std::u32string::npos) found = text.find(needle);
  } else {
    // Searching from from - 1 means the match must begin before start; at 0 it goes straight to
    // the wrap.
    if (from > 0) found = text.rfind(needle, from - 1);
    if (found == std::u32string::npos) found = text.rfind(needle);
  }
  return found == std::u32string::npos ? -1 : static_cast<long>(found);
}

}  // namespace Tarnwell
