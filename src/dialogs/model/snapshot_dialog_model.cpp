/*
 * Produces the texts and table rows of the snapshots window. SnapshotRows loads each file through
 * LoadSnapshotOrEmpty, which logs any std::exception and returns an empty record instead.
 * SnapshotRowOf then turns each record into four cells, so there is one row per path even when
 * files are bad.
 */
#include "dialogs/model/snapshot_dialog_model.h"

#include <exception>

#include "core/logger.h"
#include "platform/local_time.h"
#include "sources/folder_snapshot.h"

namespace Tarnwell {

std::string ScanningMessage(const std::string& file) { return "Scanning: " + file; }

std::string SnapshotTakenMessage(const std::string& name, size_t entries) {
  return "Snapshot '" + name + "' taken: " + std::to_string(entries) + " entries.";
}

std::string SnapshotCaptureFailedMessage(const std::string& what) { return "Could not take the snapshot:\n" + what; }

std::string ProposedSnapshotName(const std::string& folder) {
  size_t end = folder.size();
  while (end > 0 && folder[end - 1] == '/') --end;
  // For "/" end is 0, the search finds the slash at 0, and start 1 exceeds end, giving "". For ""
  // the search finds nothing, giving "" too.
  const size_t slash = folder.rfind('/', end == 0 ? 0 : end - 1);
  const size_t start = slash == std::string::npos ? 0 : slash + 1;
  return end > start ? folder.substr(start, end - start) : std::string();
}

Snapshot LoadSnapshotOrEmpty(const std::string& path) {
  try {
    return FolderSnapshot::Instance().LoadSnapshot(path);
  } catch (const std::exception& error) {
    Logger::Instance().Warning("Snapshot file cannot be read: " + path + ": " + error.what());
    return Snapshot{};
  }
}

SnapshotRow SnapshotRowOf(const Snapshot& snapshot) {
  // The stored time is converted to std::time_t before it is formatted as local time.
  return {snapshot.name, snapshot.source, FormatLocalTime(static_cast<std::time_t>(snapshot.taken)),
          std::to_string(snapshot.entries.size())};
}

std::vector<SnapshotRow> SnapshotRows(const std::vector<std::string>& paths) {
  std::vector<SnapshotRow> rows;
  rows.reserve(paths.size());
  for (const std::string& path : paths) rows.push_back(SnapshotRowOf(LoadSnapshotOrEmpty(path)));
  return rows;
}

}  // namespace Tarnwell
