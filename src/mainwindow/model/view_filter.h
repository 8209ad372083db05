#pragma once
#include <cstdint>
#include <optional>

#include "records/comparison_result.h"

namespace Tarnwell {

// The result filter of the dual-pane toolbar.
enum class ResultFilterMode : int32_t { All = 0, Diffs = 1, Same = 2, Minor = 3 };

// The quick-filter toggles 6021 to 6024, which act as one radio group.
enum class QuickFilter : int32_t { None = 0, Differences = 1, Identical = 2, Minor = 3 };

// What the main window's view filter reads from its controls (a control that does not exist
// counts as not ticked, the tolerance as 0).
struct ViewFilterState {
  bool filtersSuppressed = false;
  QuickFilter quickFilter = QuickFilter::None;
  std::optional<ResultFilterMode> toolbarMode;  // only once the toolbar exists
  bool filterIdentical = false;
  bool filterOnlyInOne = false;
  bool showOnlyDiffs = false;
  int64_t sizeToleranceKb = 0;
  bool showLeftNewer = false;
  bool showRightNewer = false;
  size_t sourceCount = 0;  // the run's number of sources
};

// Whether the row is shown: suppression, the quick filter, the toolbar mode, then the check
// boxes, the size tolerance and the newer tests, the first deciding test ending it.
bool PassesViewFilter(const ComparisonResult& row, const ViewFilterState& state);

}  // namespace Tarnwell
