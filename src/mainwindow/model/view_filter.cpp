/*
 * Decides whether one comparison row is shown, from a snapshot of the window's filter controls
 * that the caller fills in. PassesViewFilter returns at the first test that hides the row. The
 * toolbar modes other than All decide the row outright, and the helpers each supply one later
 * test.
 */
#include "mainwindow/model/view_filter.h"

#include <algorithm>

#include "mainwindow/model/row_measures.h"

namespace Tarnwell {
namespace {

// The verdict of the toolbar mode, or nothing when it lets the row go on.
std::optional<bool> ToolbarVerdict(const ComparisonResult& row, ResultFilterMode mode) {
  switch (mode) {
    case ResultFilterMode::Diffs:  // as the quick filter's Differences: missing and resized rows differ too
      return RowDiffers(row) && !row.isMinorDiff;
    case ResultFilterMode::Same:
      // Same needs unchanged content and the file present in at least two sources.
      return !row.contentDifferent && row.ExistingCount() >= 2;
    case ResultFilterMode::Minor:
      return row.isMinorDiff;
    case ResultFilterMode::All:
      break;
  }
  return std::nullopt;
}

bool WithinSizeTolerance(const ComparisonResult& row, int64_t toleranceKb) {
  bool any = false;
  int64_t smallest = 0, largest = 0;
  for (const FileInstance& instance : row.instances) {
    if (!instance.exists) continue;
    smallest = any ? std::min(smallest, instance.size) : instance.size;
    largest = any ? std::max(largest, instance.size) : instance.size;
    any = true;
  }
  // A row with no existing file is never within tolerance, so this test keeps it.
  if (!any) return false;
  // The row is hidden when the spread between the largest and smallest existing size is under the
  // tolerance: sizes 1000 and 2000 with 1 KB differ by 1000, which is less than 1024.
  return static_cast<uint64_t>(largest - smallest) < static_cast<uint64_t>(toleranceKb) * 1024;
}

bool PassesNewerTest(const ComparisonResult& row, const ViewFilterState& state) {
  if (!state.showLeftNewer && !state.showRightNewer) return true;
  if (row.instances.size() < 2 || !row.instances[0].exists || !row.instances[1].exists) return false;
  // Equal times count as not left-newer. With both toggles on, no row passes.
  bool leftNewer = row.instances[0].modified > row.instances[1].modified;
  if (state.showLeftNewer && !leftNewer) return false;
  if (state.showRightNewer && leftNewer) return false;
  return true;
}

}  // namespace

bool PassesViewFilter(const ComparisonResult& row, const ViewFilterState& state) {
  // Suppression shows every row, whatever the other controls say.
  if (state.filtersSuppressed) return true;
  switch (state.quickFilter) {
    case QuickFilter::Differences:
      if (!RowDiffers(row) || row.isMinorDiff) return false;
      break;
    case QuickFilter::Identical:
      if (RowDiffers(row) || row.isMinorDiff) return false;
      break;
    case QuickFilter::Minor:
      if (!row.isMinorDiff) return false;
      break;
    case QuickFilter::None:
      break;
  }
  if (state.toolbarMode) {
    if (std::optional<bool> verdict = ToolbarVerdict(row, *state.toolbarMode)) return *verdict;
  }
  size_t present = row.ExistingCount();
  // Hides rows present in every source with equal content and agreeing sizes.
  if (state.filterIdentical && !row.contentDifferent && present == state.sourceCount && ExistingSizesAgree(row)) {
    return false;
  }
  if (state.filterOnlyInOne && present == 1) return false;
  if (state.showOnlyDiffs && row.status == "Identical") return false;
  if (state.sizeToleranceKb > 0 && WithinSizeTolerance(row, state.sizeToleranceKb)) {
    return false;
  }
  return PassesNewerTest(row, state);
}

}  // namespace Tarnwell
