/*
 * Selects the rows Generate Patch offers, those present in at least two sources, and gives the box
 * shown when there are none.
 */
#include "mainwindow/model/patch_rows.h"

#include <algorithm>

namespace Tarnwell {

std::vector<ComparisonResult> PatchRowsOf(const std::vector<ComparisonResult>& rows) {
  std::vector<ComparisonResult> offered;
  for (const ComparisonResult& row : rows) {
    // Only the exists flags are counted: a row with three instances, two of them existing,
    // qualifies.
    const auto present = std::count_if(row.instances.begin(), row.instances.end(),
                                       [](const FileInstance& instance) { return instance.exists; });
    if (present >= 2) offered.push_back(row);
  }
  return offered;
}

BoxText NoPatchRowsBox() {
  return {"No differing files found in the current comparison.", "Generate Patch", BoxIcon::Information};
}

}  // namespace Tarnwell
