#include "analysis/xlsx/xlsx_limits.h"

#include "platform/settings_store.h"

namespace Tarnwell {
namespace {

size_t PositiveSetting(const SettingsStore& settings, const char* key, size_t fallback) {
  return static_cast<size_t>(settings.GetPositiveInt(key, static_cast<long long>(fallback)));
}

}  // namespace

XlsxLimits XlsxLimits::FromSettings() {
  const SettingsStore& settings = SettingsStore::Instance();
  XlsxLimits limits;
  limits.maxEntryBytes = PositiveSetting(settings, "Xlsx/MaxEntryBytes", kDefaultMaxEntryBytes);
  limits.maxTotalBytes = PositiveSetting(settings, "Xlsx/MaxTotalBytes", kDefaultMaxTotalBytes);
  limits.maxGridCells = PositiveSetting(settings, "Xlsx/MaxGridCells", kDefaultMaxGridCells);
  return limits;
}

}  // namespace Tarnwell
