#pragma once
#include <string>
#include <vector>

#include "analysis/line_diff.h"

namespace Tarnwell::TestKit {

// The texts of the lines, in order.
std::vector<std::string> TextsOf(const std::vector<LineRecord>& lines);

// One record per text, numbered from 1.
std::vector<LineRecord> Records(const std::vector<std::string>& texts);

// The hunks tile both texts in order: starts follow on, counts match the lines, and the
// lines of every hunk are those of the texts at its starts; Equal runs alternate with gaps.
void ExpectTilesBothTexts(const std::vector<DiffHunk>& hunks, const std::vector<LineRecord>& lines1,
                          const std::vector<LineRecord>& lines2);

struct ChangeCounts {
  int removed = 0;
  int added = 0;
};

// The lines of the hunks that are not Equal, per side.
ChangeCounts CountChanges(const std::vector<DiffHunk>& hunks);

// Removed and added line counts of GNU diff --minimal on the two texts.
ChangeCounts GnuMinimalCounts(const std::string& text1, const std::string& text2);

}  // namespace Tarnwell::TestKit
