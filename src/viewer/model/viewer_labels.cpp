/*
 * Turns comparison results into the viewer's status texts: the statistics label and colour, its
 * Hex-view form, the diff counter and the caret status. SameLinesDifferenceOf is computed on its
 * own and reaches FormatStatistics through StatisticsFacts, choosing the wording when no band
 * remains.
 */
#include "viewer/model/viewer_labels.h"

#include <algorithm>
#include <functional>

#include "analysis/line_endings.h"

namespace Tarnwell {
namespace {

std::string Counted(int64_t count, const char* noun) {
  // Adds "s" for every count but 1, so 0 gives "0 diff sections".
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace

SameLinesDifference SameLinesDifferenceOf(const std::vector<std::string>& contents) {
  // No adjacent unequal pair means all contents are byte-equal; an empty list also returns here,
  // before front() is used.
  if (std::adjacent_find(contents.begin(), contents.end(), std::not_equal_to<>()) == contents.end())
    return SameLinesDifference::None;
  auto lines = [](const std::string& content) {
    std::string text = NormalizeLineEndings(content);
    // Adding a missing final LF makes "a\r\nb" and "a\nb\n" both "a\nb\n", giving LineEndings.
    if (!text.empty() && text.back() != '\n') text += '\n';
    return text;
  };
  const std::string first = lines(contents.front());
  for (const std::string& content : contents)
    if (lines(content) != first) return SameLinesDifference::Whitespace;
  return SameLinesDifference::LineEndings;
}

StatisticsLabel FormatStatistics(const std::vector<DiffBand>& bands, size_t paneCount, const StatisticsFacts& facts) {
  constexpr RgbColour kDiffering{160, 60, 0};
  std::string unavailable;
  for (const std::string& note : facts.unavailable) unavailable += (unavailable.empty() ? "" : "; ") + note;
  // Without bands, unavailable sources take precedence over the same-lines wording.
  if (bands.empty()) {
    if (!unavailable.empty()) return {"  " + unavailable, kDiffering};
    if (facts.sameLines == SameLinesDifference::LineEndings) return {"  Files differ only in line endings", kDiffering};
    if (facts.sameLines == SameLinesDifference::Whitespace) return {"  Files differ only in whitespace", kDiffering};
    return {"  Files are identical - no differences found", {40, 140, 40}};
  }
  int64_t changedLines = 0;
  // Changed lines are the summed row counts: bands of 2 and 3 rows give "2 diff sections, 5
  // changed lines".
  for (const DiffBand& band : bands) changedLines += band.rowCount;
  std::string text = "  " + Counted(static_cast<int64_t>(bands.size()), "diff section") + ", " +
                     Counted(changedLines, "changed line");
  if (paneCount >= 3) text += " across " + std::to_string(paneCount) + " sources";
  if (!unavailable.empty()) text += "; " + unavailable;
  return {text, kDiffering};
}

StatisticsLabel FormatHexStatistics(size_t differingRows, bool allEqual) {
  constexpr RgbColour kDiffering{160, 60, 0};
  if (differingRows > 0)
    return {"  " + Counted(static_cast<int64_t>(differingRows), "differing row") + " of 16 bytes", kDiffering};
  // Reuses the no-band branch with default facts, which yields the identical-files text in green.
  if (allEqual) return FormatStatistics({}, 0);
  return {"  No differing bytes in the first 64 KB", kDiffering};
}

std::string FormatDiffCounter(int32_t currentDiff, size_t positionCount) {
  if (positionCount == 0) return "Diff 0 / 0";
  // A currentDiff of -1 shows as 0, giving "Diff 0 / 4" before the first move.
  const int32_t shown = currentDiff >= 0 ? currentDiff + 1 : 0;
  return "Diff " + std::to_string(shown) + " / " + std::to_string(positionCount);
}

std::string FormatRunCaretStatus(int32_t bandCount, int64_t elapsedMilliseconds) {
  return "  " + std::to_string(bandCount) + " diffs | Ln 1, Col 1 | loaded in " + std::to_string(elapsedMilliseconds) +
         " ms";
}

}  // namespace Tarnwell
