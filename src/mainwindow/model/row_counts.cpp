/*
 * Puts every row of a finished run into exactly one class and tallies the classes into the run's
 * counts.
 */
#include "mainwindow/model/row_counts.h"

#include "mainwindow/model/row_measures.h"

namespace Tarnwell {

RowClass ClassifyRow(const ComparisonResult& row) {
  // Presence is checked before any flag: with three instances and two present the row is missing
  // even when its minor flag is set.
  if (row.ExistingCount() < 2 || row.ExistingCount() < row.instances.size()) return RowClass::Missing;
  if (row.isMinorDiff) return RowClass::Minor;
  if (row.contentDifferent || row.GetStatusText().starts_with("Different") || !ExistingSizesAgree(row)) {
    return RowClass::Different;
  }
  return RowClass::Identical;
}

ComparisonCounts CountRows(const std::vector<ComparisonResult>& rows) {
  ComparisonCounts counts;
  // Each row lands in one case, so total equals the sum of the four class counts.
  counts.total = static_cast<int32_t>(rows.size());
  for (const ComparisonResult& row : rows) {
    switch (ClassifyRow(row)) {
      case RowClass::Missing:
        ++counts.missing;
        break;
      case RowClass::Minor:
        ++counts.minor;
        break;
      case RowClass::Different:
        ++counts.different;
        break;
      case RowClass::Identical:
        ++counts.identical;
        break;
    }
  }
  return counts;
}

}  // namespace Tarnwell
