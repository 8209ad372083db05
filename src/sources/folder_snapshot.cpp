/*
 * Captures, writes, reads and lists folder snapshots through the stateless FolderSnapshot
 * singleton. Capture first collects every path under the folder in one recursive walk. It then
 * stats each path to record its relative path, folder flag, size, modification time and, on
 * request, a SHA-256, reporting progress every hundredth entry. SaveSnapshot formats the snapshot
 * with FormatSnapshotText and writes it atomically, by default into the per-user snapshots folder.
 * LoadSnapshot reads a file and hands it to ParseSnapshotText, and ListSnapshots gathers the files
 * carrying kSnapshotExtension in that folder.
 */
#include "sources/folder_snapshot.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "core/json_escape.h"
#include "core/logger.h"
#include "platform/atomic_file.h"
#include "platform/file_time.h"
#include "platform/path_checks.h"
#include "platform/sha256.h"
#include "platform/state_file.h"
#include "platform/user_folders.h"
#include "sources/snapshot_format.h"

namespace Tarnwell {
namespace fs = std::filesystem;
namespace {

// The paths below folder in walk order; an error ends the walk with what was found.
std::vector<fs::path> CollectPaths(const std::string& folder) {
  std::vector<fs::path> paths;
  std::error_code ec;
  // The error_code overloads keep the walk from throwing; an error in construction or in any
  // increment stops the loop, keeping the paths already collected.
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) paths.push_back(it->path());
  return paths;
}

// The entry of one collected path; false when its status cannot be read.
bool ExamineEntry(const fs::path& path, const std::string& folder, bool computeHashes, SnapshotEntry& entry) {
  struct stat st;
  // stat follows links, so a link records its target's status, and a link whose target is gone
  // fails here and is left out.
  if (::stat(path.c_str(), &st) != 0) return false;
  // generic_string gives '/' separators whatever the platform's own separator is.
  entry.path = path.lexically_relative(folder).generic_string();
  entry.isDirectory = S_ISDIR(st.st_mode);
  // Folders keep the entry's default size, mtime and hash.
  if (entry.isDirectory) return true;
  entry.size = static_cast<uint64_t>(st.st_size);
  entry.mtime = UnixSecondsFromFileTime(FileTimeFromStat(st));
  if (computeHashes) entry.hash = Sha256OfFile(path.string());
  return true;
}

}  // namespace

FolderSnapshot& FolderSnapshot::Instance() {
  static FolderSnapshot instance;
  return instance;
}

std::string FolderSnapshot::GetSnapshotsDirectory() const {
  std::string roaming = RoamingAppDataFolder();
  return roaming.empty() ? std::string() : roaming + "/snapshots";
}

Snapshot FolderSnapshot::Capture(const std::string& folder, const std::string& name, bool computeHashes,
                                 ProgressCallback progress) const {
  Snapshot snapshot;
  snapshot.name = name;
  snapshot.source = folder;
  snapshot.taken = static_cast<int64_t>(std::time(nullptr));
  snapshot.hasHashes = computeHashes;

  // Without an error_code, fs::status throws for any failure other than a missing path, which only
  // makes exists false.
  if (!fs::exists(fs::status(folder))) {  // throws for failures other than "not found"
    Logger::Instance().Warning("FolderSnapshot: path does not exist: " + folder);
    return snapshot;
  }
  // All paths are collected before any is examined so that total is known for the progress
  // percentage.
  const std::vector<fs::path> paths = CollectPaths(folder);
  const size_t total = paths.size();
  for (size_t k = 1; k <= total; ++k) {
    const fs::path& path = paths[k - 1];
    // Example: with 250 paths, progress is reported at k = 100 (40) and k = 200 (80), and never at
    // the end.
    if (progress && k % 100 == 0) progress(path.filename().string(), static_cast<int>(k * 100 / total));
    SnapshotEntry entry;
    // An entry whose status cannot be read is dropped, and the walk goes on.
    if (ExamineEntry(path, folder, computeHashes, entry)) snapshot.entries.push_back(std::move(entry));
  }
  return snapshot;
}

std::string FolderSnapshot::SaveSnapshot(const Snapshot& snapshot, const std::string& folder) const {
  if (!IsRepresentableInSnapshot(snapshot.name) || !IsRepresentableInSnapshot(snapshot.source)) {
    Logger::Instance().Warning("SaveSnapshot: the name or source folder of " + JsonQuote(snapshot.name) +
                               " holds a tab or line feed, which a snapshot file cannot hold");
    return {};
  }
  const std::string target = folder.empty() ? GetSnapshotsDirectory() : folder;
  if (target.empty()) {
    Logger::Instance().Warning("SaveSnapshot: no per-user folder for snapshots");
    return {};
  }
  // EnsureFolder's result is not checked; if the folder is missing, WriteFileAtomically fails and
  // reports it.
  EnsureFolder(target);  // a failure shows in the write below
  const std::string path = JoinPath(target, SnapshotFileName(snapshot));

  std::vector<std::string> leftOut;
  // FormatSnapshotText fills leftOut with the paths it could not store, and each is logged.
  const std::string text = FormatSnapshotText(snapshot, &leftOut);
  for (const std::string& entryPath : leftOut)
    Logger::Instance().Warning("SaveSnapshot: left out " + JsonQuote(entryPath) +
                               ": a path with a tab or line feed cannot be stored");
  std::string error;
  if (!WriteFileAtomically(path, text, &error)) {
    Logger::Instance().Warning("SaveSnapshot: cannot write " + path + " (" + error + ")");
    return {};
  }
  return path;
}

Snapshot FolderSnapshot::LoadSnapshot(const std::string& path) const {
  std::string text;
  // errno is read right after the failed read to word the warning.
  if (!ReadStateFileBytes(path, text)) {
    Logger::Instance().Warning("LoadSnapshot: cannot read " + path + " (" + StateFileReadError(errno) + ")");
    return Snapshot{};
  }
  std::istringstream in(text);
  return ParseSnapshotText(in, path);
}

std::vector<std::string> FolderSnapshot::ListSnapshots() const {
  std::vector<std::string> paths;
  const std::string folder = GetSnapshotsDirectory();
  if (folder.empty()) return paths;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec))
    if (it->path().extension() == kSnapshotExtension) paths.push_back(it->path().string());
  // Directory iteration order is unspecified, so the paths are sorted to give a stable order.
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::string FolderSnapshot::HashFile(const std::string& path) const { return Sha256OfFile(path); }

}  // namespace Tarnwell
