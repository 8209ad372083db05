/*
 * Keeps earlier copies of files on disk: under versionsDir, each file gets a folder named by the
 * hash of its path, and each copy is named by a timestamp, a reason and the file name. SaveVersion
 * picks a free timestamped name, copies the file atomically, then trims the oldest copies through
 * ListVersions and DeleteVersion. ListVersions, CleanupExpiredVersions and GetStatistics all scan
 * those folders with ReadVersionFolder, which takes each timestamp from the first 19 characters of
 * the file name. Newest-first order and oldest/newest both come from comparing those fixed-width
 * timestamps as text. The only state is the public settings; nothing is cached between calls.
 */
#include "core/file_version_store.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/file_copy.h"
#include "platform/local_time.h"

namespace fs = std::filesystem;

namespace Tarnwell {
namespace {

// Length of "YYYYmmdd_HHMMSS_mmm": 8 + 1 + 6 + 1 + 3 = 19.
constexpr size_t kTimestampLength = 19;

// The regular files of folder (links followed) as versions with path, timestamp and size.
// False on a file-system error, with the versions read until then.
bool ReadVersionFolder(const fs::path& folder, std::vector<FileVersion>& versions) {
  std::error_code ec;
  // The error_code overloads keep exceptions out; the loop leaves on the first error, and the
  // final !ec tells a finished scan from a broken one.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // is_regular_file follows links, so a link to a file counts as a version; folders and other
    // entries are skipped, but an error while checking one ends the scan.
    if (!it->is_regular_file(ec) || ec) {
      if (ec) return false;
      continue;
    }
    FileVersion version;
    version.versionPath = it->path().string();
    // A name shorter than 19 characters gets an empty timestamp, which sorts after every real one
    // in newest-first order.
    version.timestamp = FileVersionStore::FileNamePart(version.versionPath);
    version.size = it->file_size(ec);
    if (ec) return false;
    versions.push_back(std::move(version));
  }
  return !ec;
}

// Zero-padded fixed-width timestamps compare as text in time order; stable_sort keeps directory
// order among equal timestamps.
void SortNewestFirst(std::vector<FileVersion>& versions) {
  std::stable_sort(versions.begin(), versions.end(),
                   [](const FileVersion& a, const FileVersion& b) { return a.timestamp > b.timestamp; });
}

// The reason between the timestamp and "_" + fileName; empty when the name has another form.
std::string ReasonOf(const std::string& versionName, const std::string& fileName) {
  // Example: file "a.txt" and version name of 19 timestamp characters + "_copy_overwrite_a.txt"
  // (40 characters): suffix "_a.txt" is 6 long, prefix is 20, so the reason is substr(20, 40 - 20
  // - 6 = 14) = "copy_overwrite". Measuring the suffix from the end lets the reason itself hold
  // '_'.
  const std::string suffix = "_" + fileName;
  const size_t prefix = kTimestampLength + 1;
  if (versionName.size() < prefix + suffix.size() || versionName[kTimestampLength] != '_') return {};
  if (versionName.compare(versionName.size() - suffix.size(), suffix.size(), suffix) != 0) return {};
  return versionName.substr(prefix, versionName.size() - prefix - suffix.size());
}

// The decimal number the text starts with, if it starts with a digit.
std::optional<int> LeadingNumber(const std::string& text) {
  // Only called on 4- and 2-character slices, so the value cannot overflow; digits are read up to
  // the first non-digit, so "1a" gives 1.
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return std::nullopt;
  int value = 0;
  for (size_t i = 0; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    value = value * 10 + (text[i] - '0');
  return value;
}

// Whether anything, a link included, is at path; ec is set only for errors other than absence.
bool ExistsAnything(const std::string& path, std::error_code& ec) {
  // symlink_status does not follow links, so a dangling link still counts as present; a not-found
  // status is absence, not an error, hence the clear.
  fs::file_status status = fs::symlink_status(path, ec);
  if (status.type() == fs::file_type::not_found) ec.clear();
  return fs::exists(status);
}

}  // namespace

std::string FileVersionStore::PathKey(const std::string& path) {
  // The same path text always maps to the same folder; two spellings of one file (relative and
  // absolute) get different folders.
  uint32_t hash = 2166136261u;
  for (unsigned char byte : path) {
    hash ^= byte;
    hash *= 16777619u;
  }
  // Eight hex digits plus the terminating NUL.
  char text[9];
  std::snprintf(text, sizeof text, "%08x", hash);
  return text;
}

std::string FileVersionStore::VersionTimestamp(std::chrono::system_clock::time_point when) {
  using namespace std::chrono;
  auto sinceEpoch = when.time_since_epoch();
  // floor, not duration_cast, keeps the millisecond part within 0..999 for clock readings before
  // the epoch. Example: 1234567 ms since epoch gives 1234 s and "_567".
  auto seconds = floor<std::chrono::seconds>(sinceEpoch);
  auto millis = duration_cast<milliseconds>(sinceEpoch - seconds).count();
  char suffix[8];
  std::snprintf(suffix, sizeof suffix, "_%03d", static_cast<int>(millis));
  return FormatLocalTime(static_cast<std::time_t>(seconds.count()), "%Y%m%d_%H%M%S") + suffix;
}

std::string FileVersionStore::FileNamePart(const std::string& path) {
  std::string name = fs::path(path).filename().string();
  return name.size() < kTimestampLength ? std::string() : name.substr(0, kTimestampLength);
}

std::string FileVersionStore::BuildVersionPath(const std::string& path, const std::string& reason,
                                               std::chrono::system_clock::time_point when) const {
  const fs::path folder = fs::path(versionsDir) / PathKey(path);
  const std::string tail = "_" + reason + "_" + fs::path(path).filename().string();
  fs::path versionPath = folder / (VersionTimestamp(when) + tail);
  std::error_code ec;
  // Anything at the name, a dangling link included, moves the save on 1 ms and the name is
  // rebuilt; a status error ends the search with the current candidate.
  while (fs::symlink_status(versionPath, ec).type() != fs::file_type::not_found && !ec) {
    when += std::chrono::milliseconds(1);
    versionPath = folder / (VersionTimestamp(when) + tail);
  }
  return versionPath.string();
}

std::string FileVersionStore::SaveVersion(const std::string& path, const std::string& reason) {
  // Empty result means nothing was saved: disabled, no folder, source absent, folder creation or
  // copy failed.
  if (!enabled || versionsDir.empty()) return {};
  std::error_code ec;
  if (!ExistsAnything(path, ec) || ec) return {};
  fs::create_directories(versionsDir, ec);
  if (ec) return {};
  std::string versionPath = BuildVersionPath(path, reason, std::chrono::system_clock::now());
  fs::create_directories(fs::path(versionPath).parent_path(), ec);
  if (ec) return {};
  if (!CopyFileAtomically(path, versionPath, true)) return {};

  // ListVersions returns newest first, so back() is the oldest. Example: maxVersions 3 and four
  // versions after this save deletes one, the oldest.
  if (maxVersions > 0) {
    std::vector<FileVersion> versions = ListVersions(path);
    while (versions.size() > static_cast<size_t>(maxVersions)) {
      DeleteVersion(versions.back());
      versions.pop_back();
    }
  }
  return versionPath;
}

std::vector<FileVersion> FileVersionStore::ListVersions(const std::string& path) const {
  std::vector<FileVersion> versions;
  if (versionsDir.empty()) return versions;
  fs::path folder = fs::path(versionsDir) / PathKey(path);
  std::error_code ec;
  if (!fs::exists(folder, ec)) return versions;
  // When the folder read fails part-way, the versions read so far come back unsorted.
  bool complete = ReadVersionFolder(folder, versions);
  const std::string fileName = fs::path(path).filename().string();
  for (FileVersion& version : versions) {
    version.filePath = path;
    // The reason is recovered from the version name against this path's file name, so a listing
    // asked with another file name leaves it empty.
    version.reason = ReasonOf(fs::path(version.versionPath).filename().string(), fileName);
  }
  if (complete) SortNewestFirst(versions);
  return versions;
}

bool FileVersionStore::RestoreVersion(const FileVersion& version, const std::string& target) const {
  // The caller's target wins; otherwise the version must carry the file it was listed for.
  const std::string& destination = target.empty() ? version.filePath : target;
  if (destination.empty()) return false;
  std::error_code ec;
  if (!fs::exists(version.versionPath, ec)) return false;
  fs::path parent = fs::path(destination).parent_path();
  // A bare file name has no parent, so no folder is created for it.
  if (!parent.empty()) {
    fs::create_directories(parent, ec);
    if (ec) return false;
  }
  return CopyFileAtomically(version.versionPath, destination, true);
}

bool FileVersionStore::DeleteVersion(const FileVersion& version) const {
  std::error_code ec;
  if (!ExistsAnything(version.versionPath, ec)) return false;
  return fs::remove(version.versionPath, ec) && !ec;
}

bool FileVersionStore::IsExpired(const std::string& timestamp, std::chrono::system_clock::time_point now) const {
  // Only the first 8 characters (the day) are read; hours and minutes in the timestamp do not
  // count.
  if (retentionDays <= 0 || timestamp.size() < 8) return false;
  std::optional<int> year = LeadingNumber(timestamp.substr(0, 4));
  std::optional<int> month = LeadingNumber(timestamp.substr(4, 2));
  std::optional<int> day = LeadingNumber(timestamp.substr(6, 2));
  if (!year || !month || !day || *year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > 31) return false;

  std::tm midnight{};
  midnight.tm_year = *year - 1900;
  midnight.tm_mon = *month - 1;
  midnight.tm_mday = *day;
  // Midnight is taken as standard time; mktime may still adjust it for the local zone.
  midnight.tm_isdst = 0;
  std::time_t start = std::mktime(&midnight);
  if (start == static_cast<std::time_t>(-1)) return false;
  auto age = now - std::chrono::system_clock::from_time_t(start);
  // Whole days, rounded down. Example: retentionDays 30; an age of 30 days 23 hours gives 30, not
  // expired; 31 days gives 31, expired.
  auto days = std::chrono::duration_cast<std::chrono::hours>(age).count() / 24;
  return days > retentionDays;
}

int32_t FileVersionStore::CleanupExpiredVersions() const {
  int32_t removed = 0;
  std::error_code ec;
  if (!fs::exists(versionsDir, ec)) return 0;
  for (fs::directory_iterator it(versionsDir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kindError;
    if (!it->is_directory(kindError)) continue;
    std::vector<FileVersion> versions;
    // Without the whole folder the newest-first positions, and with them the surplus count, cannot
    // be known, so the clean-up stops here.
    if (!ReadVersionFolder(it->path(), versions)) return removed;  // positions would be wrong
    SortNewestFirst(versions);
    for (size_t i = 0; i < versions.size(); ++i) {
      bool expired = retentionDays > 0 && IsExpired(versions[i].timestamp);
      // Example: maxVersions 2 and five versions: indices 2, 3 and 4 are surplus and removed, the
      // two newest stay.
      bool surplus = maxVersions > 0 && i >= static_cast<size_t>(maxVersions);
      if ((expired || surplus) && DeleteVersion(versions[i])) ++removed;
    }
    // A folder whose versions were all removed is deleted too; an error stops the clean-up with
    // the count so far.
    bool empty = fs::is_empty(it->path(), ec);
    if (ec) return removed;
    if (empty && (!fs::remove(it->path(), ec) || ec)) return removed;
  }
  return removed;
}

VersionStatistics FileVersionStore::GetStatistics() const {
  VersionStatistics statistics;
  std::error_code ec;
  if (!fs::exists(versionsDir, ec)) return statistics;
  std::string oldest;
  std::string newest;
  // Scans every path folder; entries that are not folders, or whose kind cannot be read, are
  // skipped.
  for (fs::directory_iterator folder(versionsDir, ec), end; !ec && folder != end; folder.increment(ec)) {
    std::error_code kindError;
    if (!folder->is_directory(kindError)) continue;
    std::vector<FileVersion> versions;
    bool complete = ReadVersionFolder(folder->path(), versions);
    for (const FileVersion& version : versions) {
      ++statistics.totalVersions;
      statistics.totalBytes += version.size;
      if (oldest.empty() || version.timestamp < oldest) oldest = version.timestamp;
      if (newest.empty() || version.timestamp > newest) newest = version.timestamp;
    }
    if (!versions.empty()) ++statistics.filesWithVersions;
    // A failed folder read or iteration returns the counts gathered so far, without oldest and
    // newest timestamps.
    if (!complete) return statistics;
  }
  if (ec) return statistics;
  statistics.oldestTimestamp = oldest;
  statistics.newestTimestamp = newest;
  return statistics;
}

void FileVersionStore::SetVersionsDirectory(const std::string& folder) {
  versionsDir = folder;
  if (folder.empty()) return;
  std::error_code ec;
  fs::create_directories(folder, ec);
}

}  // namespace Tarnwell
