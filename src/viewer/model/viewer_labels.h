#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "viewer/model/diff_bands.h"
#include "viewer/model/rgb_colour.h"

namespace Tarnwell {

struct StatisticsLabel {
  std::string text;
  RgbColour colour;
};

// What differs between files whose lines all compare equal.
enum class SameLinesDifference { None, LineEndings, Whitespace };

// Over the contents of the loaded sources: None when their bytes agree; LineEndings when they
// agree once every line end is one LF and a missing final one is added; else Whitespace (the
// comparison let white space, empty lines or layout pass).
SameLinesDifference SameLinesDifferenceOf(const std::vector<std::string>& contents);

// What the statistics label says besides the bands.
struct StatisticsFacts {
  std::vector<std::string> unavailable;  // per source without its file: FileNotFoundText or "Cannot read Source N"
  SameLinesDifference sameLines = SameLinesDifference::None;  // what differs when no band remains
};

// "  2 diff sections, 5 changed lines" (singular for 1), with " across 3 sources" for three
// or more panes, in (160, 60, 0), each unavailable source added after "; ". Without bands:
// the unavailable sources joined with "; "; else "  Files differ only in line endings" or
// "  Files differ only in whitespace", in (160, 60, 0); else "  Files are identical - no
// differences found" in (40, 140, 40).
StatisticsLabel FormatStatistics(const std::vector<DiffBand>& bands, size_t paneCount,
                                 const StatisticsFacts& facts = {});

// The statistics label of the Hex view: "  3 differing rows of 16 bytes" (singular for 1) in
// (160, 60, 0); without such rows the identical text when allEqual (every source holds the file
// and all are the same bytes), else "  No differing bytes in the first 64 KB" in (160, 60, 0).
StatisticsLabel FormatHexStatistics(size_t differingRows, bool allEqual);

// "Diff <currentDiff + 1> / <positionCount>" ("Diff 0 / N" while currentDiff is -1), or
// "Diff 0 / 0" without positions.
std::string FormatDiffCounter(int32_t currentDiff, size_t positionCount);

// The caret status after a comparison: "  <bands> diffs | Ln 1, Col 1 | loaded in <ms> ms".
std::string FormatRunCaretStatus(int32_t bandCount, int64_t elapsedMilliseconds);

}  // namespace Tarnwell
