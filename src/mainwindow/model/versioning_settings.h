#pragma once
#include <cstdint>
#include <string>

#include "core/file_version_store.h"
#include "platform/settings_store.h"

namespace Tarnwell {

inline constexpr const char* kVersioningSettingsTitle = "File Versioning Settings";
inline constexpr const char* kChooseVersionsFolderPrompt = "Choose Versions Folder";
inline constexpr const char* kCleanUpTitle = "Clean Up";
inline constexpr int32_t kMaxVersionsLimit = 50;
inline constexpr int32_t kRetentionDaysLimit = 365;

// What the version store is set to: the user's choice, kept in the settings store under
// "Versioning/…", else the defaults.
struct VersioningSettings {
  bool enabled = true;
  std::string folder;          // empty: no versions are saved
  int32_t maxVersions = 10;    // per file; 0: unlimited
  int32_t retentionDays = 30;  // 0: no age limit
};

// The defaults (enabled, 10 versions, 30 days, "<LocalAppDataFolder>/versions", which is
// empty when that folder is unknown) overlaid with what settings holds; counts out of the
// dialog's ranges are clamped into them.
VersioningSettings LoadVersioningSettings(const SettingsStore& settings);
// Stores the choice for later starts of the program; false when the settings file could not
// be written.
bool SaveVersioningSettings(SettingsStore& settings, const VersioningSettings& choice);

// Sets the store in the dialog's order: enabled flag, folder (created when not empty),
// maximum versions, retention days.
void ApplyVersioningSettings(const VersioningSettings& choice, FileVersionStore& store);
VersioningSettings SettingsOfStore(const FileVersionStore& store);

// "Files with versions: %d    Total versions: %d    Total size: %.2f MB" and
// "Cleaned up %d old version(s).".
std::string VersionStatisticsText(const VersionStatistics& statistics);
std::string CleanedUpText(int32_t removed);

}  // namespace Tarnwell
