#pragma once
#include <string>

namespace Tarnwell {

// Find in a viewer pane, over the text exactly as the pane shows it (line-number prefixes
// included), in the pane's character positions. Letter case is the caller's: it folds both
// texts first for a search that ignores case.

// Where a search starts: the insertion point, or with a selection [from, to) its end for a
// downward search and its start for an upward one.
long SearchStart(long insertionPoint, long selectionFrom, long selectionTo, bool down);

// The position of the match for needle, or -1 when text holds none (or needle is empty).
// Downward: the first occurrence at or after start, else the first in the text. Upward: the
// last occurrence that begins before start, else the last in the text.
long FindInPaneText(const std::u32string& text, const std::u32string& needle, long start, bool down);

}  // namespace Tarnwell
