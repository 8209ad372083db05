/*
 * Builds the archive size caps from the settings store, each falling back to its compiled default.
 */
#include "sources/archive_size_limits.h"

#include "platform/settings_store.h"

namespace Tarnwell {

ArchiveSizeLimits ArchiveSizeLimits::FromSettings() {
  const SettingsStore& settings = SettingsStore::Instance();
  ArchiveSizeLimits limits;
  // The entry cap and total cap are read separately, so one may be set while the other keeps its
  // default.
  limits.maxEntryBytes = settings.GetPositiveInt("Archive/MaxEntryBytes", kDefaultMaxEntryBytes);
  limits.maxTotalBytes = settings.GetPositiveInt("Archive/MaxTotalBytes", kDefaultMaxTotalBytes);
  return limits;
}

}  // namespace Tarnwell
