/*
 * Compares the sizes of a row's present copies and decides whether a row shows any difference.
 */
#include "mainwindow/model/row_measures.h"

namespace Tarnwell {

bool ExistingSizesAgree(const ComparisonResult& row) {
  const FileInstance* first = nullptr;
  for (const FileInstance& instance : row.instances) {
    if (!instance.exists) continue;
    // Absent instances are skipped, so sizes 10, missing, 10 agree.
    if (first != nullptr && instance.size != first->size) return false;
    if (first == nullptr) first = &instance;
  }
  return true;
}

bool RowDiffers(const ComparisonResult& row) {
  return !(row.ExistingCount() >= row.instances.size() && !row.contentDifferent && ExistingSizesAgree(row));
}

}  // namespace Tarnwell
