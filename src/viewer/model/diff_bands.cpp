#include "viewer/model/diff_bands.h"

namespace Tarnwell {

std::vector<DiffBand> BuildDiffBands(const std::vector<RowClass>& firstPaneClasses) {
  std::vector<DiffBand> bands;
  const int32_t rowCount = static_cast<int32_t>(firstPaneClasses.size());
  for (int32_t row = 0; row < rowCount;) {
    if (!IsHighlightCode(firstPaneClasses[row])) {
      ++row;
      continue;
    }
    const int32_t start = row;
    while (row < rowCount && IsHighlightCode(firstPaneClasses[row])) ++row;
    bands.push_back({start, row - start});
  }
  return bands;
}

}  // namespace Tarnwell
