/*
 * Supports the backup-versions dialog. It picks the copy of a result row whose versions are listed
 * and formats the dialog's title, rows and summary. It also restores a version over the current
 * file, saving that file first.
 */
#include "mainwindow/model/file_versions.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace Tarnwell {
namespace {

std::string FileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

std::string VersionedFileOf(const ComparisonResult& row) {
  for (const FileInstance& instance : row.instances) {
    // Copies flagged absent or with no recorded path are skipped. The exists check takes an
    // error_code, so a path that cannot be checked counts as missing instead of throwing.
    if (!instance.exists || instance.absolutePath.empty()) continue;
    std::error_code ec;
    if (std::filesystem::exists(instance.absolutePath, ec)) return instance.absolutePath;
  }
  return {};
}

std::string BackupVersionsTitle(const std::string& path) { return "Backup Versions - " + FileNameOf(path); }

std::string VersionedFileLabel(const std::string& path) { return "File: " + path; }

std::array<std::string, 5> VersionRowCells(const FileVersion& version, size_t index) {
  return {std::to_string(index + 1), version.timestamp, version.reason, std::to_string(version.size) + " B",
          version.versionPath};
}

std::string VersionsSummaryText(const std::vector<FileVersion>& versions) {
  uint64_t bytes = 0;
  for (const FileVersion& version : versions) bytes += version.size;
  // Example: sizes of 1024 and 512 bytes total 1536, which prints as "2 version(s) - 1.5 KB
  // total".
  char text[96];
  std::snprintf(text, sizeof text, "%zu version(s) - %.1f KB total", versions.size(),
                static_cast<double>(bytes) / 1024.0);
  return text;
}

std::string RestoredToOriginalText(const FileVersion& version) {
  return "Version from " + version.timestamp + " restored to original location.";
}

std::string RestoredToText(const std::string& path) { return "Version restored to:\n" + path; }

bool RestoreOverCurrent(FileVersionStore& store, const FileVersion& version) {
  std::error_code ec;
  // A missing backup file fails at once, before the current file is saved as a version.
  if (!std::filesystem::exists(version.versionPath, ec)) return false;
  FileVersionStore untrimmed = store;  // the count limit applies again at the next save
  // Only the copy's limit is zeroed, so this save cannot trim away the version about to be
  // restored, and store keeps its own limit.
  untrimmed.maxVersions = 0;
  untrimmed.SaveVersion(version.filePath, kRestoreOverwriteReason);  // nothing when the file is gone
  return store.RestoreVersion(version, "");
}

}  // namespace Tarnwell
