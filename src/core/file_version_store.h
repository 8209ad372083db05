#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace Tarnwell {

// One stored version of a file.
struct FileVersion {
  std::string filePath;     // the file whose versions were listed (empty in clean-up lists)
  std::string versionPath;  // the version file
  std::string timestamp;    // "YYYYmmdd_HHMMSS_mmm", the first 19 characters of its name
  uint64_t size = 0;
  std::string reason;  // e.g. "copy_overwrite" (empty in clean-up lists)
};

struct VersionStatistics {
  int32_t filesWithVersions = 0;
  int32_t totalVersions = 0;
  uint64_t totalBytes = 0;
  std::string oldestTimestamp;
  std::string newestTimestamp;
};

// Earlier contents of files the user overwrote. Each file with versions has a folder in
// versionsDir named by PathKey of its path; each version is a copy named
// "<YYYYmmdd_HHMMSS_mmm>_<reason>_<file name>" (local time). Nothing else is stored, so every
// call reads the folder afresh. No lock: use from one thread. Nothing is logged; failures
// come back as empty or false results and file-system errors never escape.
class FileVersionStore {
 public:
  std::string versionsDir;
  bool enabled = true;     // false: SaveVersion saves nothing
  int32_t maxVersions = 0;    // versions kept per file; 0 or less: no limit
  int32_t retentionDays = 0;  // versions older than this are cleaned up; 0 or less: no limit

  // Copies the file at path (which must exist) into the store and trims the file's versions
  // to maxVersions, dropping the oldest. Two saves within one millisecond get successive
  // timestamps, so neither replaces the other. The new version's path, or empty when nothing
  // was saved.
  std::string SaveVersion(const std::string& path, const std::string& reason);

  // The versions of the file at path, newest first.
  std::vector<FileVersion> ListVersions(const std::string& path) const;

  // Copies the version over target (empty: the version's filePath), creating its folder.
  // Neither saves a version of the file replaced nor removes the restored version.
  bool RestoreVersion(const FileVersion& version, const std::string& target) const;

  // True when something existed at the version's path and was removed.
  bool DeleteVersion(const FileVersion& version) const;

  // Removes expired versions and those beyond maxVersions of every file, and folders left
  // empty. The number of versions removed.
  int32_t CleanupExpiredVersions() const;

  VersionStatistics GetStatistics() const;

  // Sets versionsDir and creates the folder (errors ignored).
  void SetVersionsDirectory(const std::string& folder);

  // The folder name of a path: 32-bit FNV-1a of its bytes as 8 lower-case hex digits.
  static std::string PathKey(const std::string& path);
  // "YYYYmmdd_HHMMSS_mmm" of a clock reading, in local time.
  static std::string VersionTimestamp(std::chrono::system_clock::time_point when = std::chrono::system_clock::now());
  // The first 19 characters of the path's last component; empty when it is shorter.
  static std::string FileNamePart(const std::string& path);
  // True when retentionDays > 0 and the day the timestamp starts with ("YYYYmmdd", local
  // midnight without daylight saving) lies more than retentionDays whole days before now.
  bool IsExpired(const std::string& timestamp,
                 std::chrono::system_clock::time_point now = std::chrono::system_clock::now()) const;

 private:
  // The version path for a save at `when`, moved on a millisecond at a time past names taken.
  std::string BuildVersionPath(const std::string& path, const std::string& reason,
                               std::chrono::system_clock::time_point when) const;
};

}  // namespace Tarnwell
