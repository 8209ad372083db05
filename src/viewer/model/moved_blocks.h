#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "viewer/model/pane_rows.h"

namespace Tarnwell {

// True for a text of 2 bytes or more that starts with '#', '[', '=' or "---", or that holds at
// least 3 ASCII letters, all of them capitals.
bool IsHeadingLikeLine(const std::string& text);

// A range of a pane's text in display characters, [start, end).
struct TextRange {
  int32_t start = 0;
  int32_t end = 0;
  bool operator==(const TextRange&) const = default;
};

// A block of lines that one pane lacks at one place and the other pane at another.
struct MovedBlockMatch {
  TextRange from;  // in the first pane: lines it has where the second is Absent
  TextRange to;    // in the second pane: lines it has where the first is Absent
  bool operator==(const MovedBlockMatch&) const = default;
};

// The moved blocks between two panes with the same rows. Runs of at least 3 non-empty lines
// (display prefix and surrounding blanks stripped) that the other pane lacks are blocks; each
// removed block matches the first unmatched added block that shares one of its heading-like
// lines (IsHeadingLikeLine), or else of whose shorter block's lines (the removed one on a tie)
// at least half occur in the other. Each block matches at most once. starts are each pane's
// row starts with one entry past the last row.
std::vector<MovedBlockMatch> FindMovedBlocks(const PaneRows& first, const std::vector<int32_t>& firstStarts,
                                             const PaneRows& second, const std::vector<int32_t>& secondStarts);

}  // namespace Tarnwell
