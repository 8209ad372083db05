/*
 * Decides which rows each select command picks, from the row's difference flags and which sources
 * hold the file, and words the selection count line.
 */
#include "mainwindow/model/result_selection.h"

#include <algorithm>

namespace Tarnwell {

bool IsOfKind(const ComparisonResult& row, ResultKind kind) {
  switch (kind) {
    case ResultKind::Different:
      return row.contentDifferent && !row.isMinorDiff;
    case ResultKind::Identical:
      // Without the emptiness check a row with no instances would count as Identical, since all_of
      // is true on an empty range.
      return !row.contentDifferent && !row.instances.empty() &&
             std::all_of(row.instances.begin(), row.instances.end(), [](const FileInstance& i) { return i.exists; });
    case ResultKind::OnlyInOne:
      return row.ExistingCount() == 1;
    case ResultKind::Minor:
      return row.isMinorDiff;
  }
  return false;
}

std::string SelectionStatusText(size_t count) { return std::to_string(count) + " item(s) selected."; }

}  // namespace Tarnwell
