/*
 * Moves the versioning choice between three places: the settings store (load and save), the live
 * FileVersionStore (apply and read back) and the statistics and clean-up messages. Loading starts
 * from the struct defaults plus a folder under the local application-data folder, then overlays
 * each stored key that can be read.
 */
#include "mainwindow/model/versioning_settings.h"

#include <algorithm>
#include <cstdio>

#include "platform/user_folders.h"

namespace Tarnwell {
namespace {

constexpr const char* kEnabledKey = "Versioning/Enabled";
constexpr const char* kFolderKey = "Versioning/Folder";
constexpr const char* kMaxVersionsKey = "Versioning/MaxVersions";
constexpr const char* kRetentionDaysKey = "Versioning/RetentionDays";

// A missing or unreadable key keeps fallback. A stored value is forced into 0..limit, so 80
// maximum versions become 50 and -5 becomes 0.
int32_t ClampedCount(const SettingsStore& settings, const char* key, int32_t fallback, int32_t limit) {
  const std::optional<long long> value = settings.GetInt(key);
  if (!value) return fallback;
  return static_cast<int32_t>(std::clamp<long long>(*value, 0, limit));
}

}  // namespace

VersioningSettings LoadVersioningSettings(const SettingsStore& settings) {
  VersioningSettings choice;
  const std::string appData = LocalAppDataFolder();
  if (!appData.empty()) choice.folder = appData + "/versions";
  if (std::optional<bool> enabled = settings.GetBool(kEnabledKey)) choice.enabled = *enabled;
  // An empty stored folder does not replace the default folder.
  if (std::optional<std::string> folder = settings.Get(kFolderKey); folder && !folder->empty()) choice.folder = *folder;
  choice.maxVersions = ClampedCount(settings, kMaxVersionsKey, choice.maxVersions, kMaxVersionsLimit);
  choice.retentionDays = ClampedCount(settings, kRetentionDaysKey, choice.retentionDays, kRetentionDaysLimit);
  return choice;
}

bool SaveVersioningSettings(SettingsStore& settings, const VersioningSettings& choice) {
  // The four keys are handed over in one call, with the flag as "1" or "0".
  return settings.SetMany({{kEnabledKey, choice.enabled ? "1" : "0"},
                           {kFolderKey, choice.folder},
                           {kMaxVersionsKey, std::to_string(choice.maxVersions)},
                           {kRetentionDaysKey, std::to_string(choice.retentionDays)}});
}

void ApplyVersioningSettings(const VersioningSettings& choice, FileVersionStore& store) {
  store.enabled = choice.enabled;
  // The folder is created before the store is pointed at it; an empty folder is passed on without
  // creating anything.
  if (!choice.folder.empty()) EnsureFolder(choice.folder);  // a new folder is the user's alone (0700)
  store.SetVersionsDirectory(choice.folder);
  store.maxVersions = choice.maxVersions;
  store.retentionDays = choice.retentionDays;
}

VersioningSettings SettingsOfStore(const FileVersionStore& store) {
  return {store.enabled, store.versionsDir, store.maxVersions, store.retentionDays};
}

std::string VersionStatisticsText(const VersionStatistics& statistics) {
  char text[160];
  // Bytes are shown in units of 1048576, so 5242880 bytes reads as 5.00 MB. snprintf cuts the text
  // to fit the 160-byte buffer.
  std::snprintf(text, sizeof text, "Files with versions: %d    Total versions: %d    Total size: %.2f MB",
                statistics.filesWithVersions, statistics.totalVersions,
                static_cast<double>(statistics.totalBytes) / 1048576.0);
  return text;
}

std::string CleanedUpText(int32_t removed) { return "Cleaned up " + std::to_string(removed) + " old version(s)."; }

}  // namespace Tarnwell
