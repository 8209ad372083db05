#include "sources/archive_size_limits.h"

#include "platform/settings_store.h"

namespace Tarnwell {
namespace {

int64_t PositiveSetting(const char* key, int64_t fallback) {
  auto value = SettingsStore::Instance().GetInt(key);
  return value && *value > 0 ? *value : fallback;
}

}  // namespace

ArchiveSizeLimits ArchiveSizeLimits::FromSettings() {
  ArchiveSizeLimits limits;
  limits.maxEntryBytes = PositiveSetting("Archive/MaxEntryBytes", kDefaultMaxEntryBytes);
  limits.maxTotalBytes = PositiveSetting("Archive/MaxTotalBytes", kDefaultMaxTotalBytes);
  return limits;
}

}  // namespace Tarnwell
