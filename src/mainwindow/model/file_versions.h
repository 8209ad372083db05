#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/file_version_store.h"
#include "records/comparison_result.h"

namespace Tarnwell {

// The texts of the backup-versions dialog and its boxes.
inline constexpr const char* kNoFileSelectedText = "Please select a file to view its versions";
inline constexpr const char* kNoFileSelectedTitle = "No File Selected";
inline constexpr const char* kVersionedFileMissingText = "Selected file does not exist";
inline constexpr const char* kVersionedFileMissingTitle = "File Not Found";
inline constexpr const char* kNoVersionsText =
    "No backup versions found for this file.\n\nBackups are created automatically when files are overwritten or "
    "deleted.";
inline constexpr const char* kNoVersionsTitle = "No Versions";
inline constexpr const char* kSelectVersionFirstText = "Select a version first.";
inline constexpr const char* kRestoreTitle = "Restore";
inline constexpr const char* kRestoreAsTitle = "Restore As";
inline constexpr const char* kDeleteTitle = "Delete";
inline constexpr const char* kRestoredTitle = "Restored";
inline constexpr const char* kRestoreFailedText = "Restore failed. Check that the backup file still exists.";
inline constexpr const char* kRestoreAsFailedText = "Restore failed.";
inline constexpr const char* kRestoreAsPrompt = "Restore Version As...";
inline constexpr const char* kConfirmDeleteVersionText = "Delete this backup version?";
inline constexpr const char* kConfirmDeleteTitle = "Confirm Delete";
inline constexpr const char* kDeleteFailedText = "Delete failed.";
inline constexpr const char* kVersionErrorTitle = "Error";
inline constexpr std::array<const char*, 5> kVersionColumnTitles = {"#", "Timestamp", "Operation", "Size",
                                                                    "Backup path"};
// The reason of the version saved of a file just before a restore replaces it.
inline constexpr const char* kRestoreOverwriteReason = "restore_overwrite";

// The file whose versions the row's command lists: the recorded path of the first present
// copy, in source order, that names a file on disk; empty when there is none (remote copies
// have no recorded path).
std::string VersionedFileOf(const ComparisonResult& row);

// "Backup Versions - <file name>" and "File: <path>".
std::string BackupVersionsTitle(const std::string& path);
std::string VersionedFileLabel(const std::string& path);

// The list's cells of version number index (from 0): "#", "Timestamp", "Operation", "Size",
// "Backup path".
std::array<std::string, 5> VersionRowCells(const FileVersion& version, size_t index);

// "%zu version(s) - %.1f KB total".
std::string VersionsSummaryText(const std::vector<FileVersion>& versions);

// "Version from <timestamp> restored to original location." and "Version restored to:\n<path>".
std::string RestoredToOriginalText(const FileVersion& version);
std::string RestoredToText(const std::string& path);

// Restores version over the file it was saved from. The file there now is first saved as a
// version of its own ("restore_overwrite"), so the restore can be undone; that save trims
// nothing, so the version being restored is never dropped by the store's count limit. False
// when the restore failed (the version file is gone, the copy failed).
bool RestoreOverCurrent(FileVersionStore& store, const FileVersion& version);

}  // namespace Tarnwell
