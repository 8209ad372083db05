/*
 * Builds the workbook size caps from the settings store; each one keeps its compiled default when
 * its setting is missing or not a positive whole number.
 */
#include "analysis/xlsx/xlsx_limits.h"

#include "analysis/size_limit_setting.h"

namespace Tarnwell {

XlsxLimits XlsxLimits::FromSettings() {
  XlsxLimits limits;
  limits.maxEntryBytes = PositiveSizeSetting("Xlsx/MaxEntryBytes", kDefaultMaxEntryBytes);
  limits.maxTotalBytes = PositiveSizeSetting("Xlsx/MaxTotalBytes", kDefaultMaxTotalBytes);
  limits.maxGridCells = PositiveSizeSetting("Xlsx/MaxGridCells", kDefaultMaxGridCells);
  return limits;
}

}  // namespace Tarnwell
