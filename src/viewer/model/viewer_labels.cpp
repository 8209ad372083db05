#include "viewer/model/viewer_labels.h"

namespace Tarnwell {
namespace {

std::string Counted(int64_t count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace

StatisticsLabel FormatStatistics(const std::vector<DiffBand>& bands, size_t paneCount) {
  if (bands.empty()) return {"  Files are identical - no differences found", {40, 140, 40}};
  int64_t changedLines = 0;
  for (const DiffBand& band : bands) changedLines += band.rowCount;
  std::string text = "  " + Counted(static_cast<int64_t>(bands.size()), "diff section") + ", " +
                     Counted(changedLines, "changed line");
  if (paneCount >= 3) text += " across " + std::to_string(paneCount) + " sources";
  return {text, {160, 60, 0}};
}

std::string FormatDiffCounter(int32_t currentDiff, size_t positionCount) {
  if (positionCount == 0) return "Diff 0 / 0";
  const int32_t shown = currentDiff >= 0 ? currentDiff + 1 : 0;
  return "Diff " + std::to_string(shown) + " / " + std::to_string(positionCount);
}

std::string FormatRunCaretStatus(int32_t bandCount, int64_t elapsedMilliseconds) {
  return "  " + std::to_string(bandCount) + " diffs | Ln 1, Col 1 | loaded in " + std::to_string(elapsedMilliseconds) +
         " ms";
}

}  // namespace Tarnwell
