#pragma once
#include <string>
#include <vector>

#include "records/source_provider.h"
#include "sources/snapshot.h"

namespace Tarnwell {

// Captures, saves, lists and loads folder snapshots (".twlsnap" files). It holds no
// state; every call may run on any thread.
class FolderSnapshot {
 public:
  static FolderSnapshot& Instance();

  // <roaming app-data>/snapshots; empty when there is no per-user folder. Not created here.
  std::string GetSnapshotsDirectory() const;

  // Every file and folder below folder (not folder itself), in walk order, with its
  // "/"-separated relative path, size and mtime (links followed for both; folders 0, 0),
  // and with computeHashes each file's SHA-256. Links to folders are recorded as folders
  // but not entered; folders without permission are skipped; an error while walking ends
  // the walk with what was found. Entries whose status cannot be read are left out.
  // progress (may be empty) gets the entry's file name and k * 100 / total after every
  // 100th entry, nothing else. A missing folder logs "FolderSnapshot: path does not exist: "
  // + folder and gives no entries, as does a path that is not a folder. Any other failure
  // to test folder throws std::filesystem::filesystem_error.
  Snapshot Capture(const std::string& folder, const std::string& name, bool computeHashes,
                   ProgressCallback progress) const;

  // Writes snapshot atomically as SnapshotFileName(snapshot) into folder (empty: the
  // snapshots folder), creating it. Entries whose path holds a tab or line feed are left
  // out with a warning. The written file's path, or empty (after a warning) when the name
  // or source holds a tab or line feed, no folder is known or the write fails.
  std::string SaveSnapshot(const Snapshot& snapshot, const std::string& folder = std::string()) const;

  // The snapshot stored at path; an empty snapshot when the file cannot be opened. A
  // malformed number throws std::invalid_argument or std::out_of_range.
  Snapshot LoadSnapshot(const std::string& path) const;

  // The full paths of the ".twlsnap" files directly in the snapshots folder, in byte
  // order; empty when the folder is missing or unreadable.
  std::vector<std::string> ListSnapshots() const;

  // The SHA-256 of the file at path as 64 lower-case hex digits, or empty when it cannot
  // be read.
  std::string HashFile(const std::string& path) const;
};

}  // namespace Tarnwell
