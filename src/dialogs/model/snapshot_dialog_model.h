#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "sources/snapshot.h"

namespace Tarnwell {

// What the "Folder Snapshots" window shows of the stored snapshots, and its texts.

inline constexpr const char* kSnapshotsTitle = "Folder Snapshots";
inline constexpr const char* kSnapshotsIntro =
    "Snapshots capture a folder's state (file names, sizes, timestamps).\n"
    "Compare a snapshot against the live folder later to see what changed.";
inline constexpr const char* kSnapshotFolderPrompt = "Select folder to snapshot";
inline constexpr const char* kNameSnapshotCaption = "Name Snapshot";
inline constexpr const char* kNameSnapshotPrompt = "Snapshot name:";
inline constexpr const char* kDeepSnapshotQuestion =
    "Include SHA-256 hashes for each file?\n(Slower but detects content changes, not just size/time.)";
inline constexpr const char* kDeepSnapshotCaption = "Deep Snapshot?";
inline constexpr const char* kTakingSnapshotTitle = "Taking Snapshot";
inline constexpr const char* kTakingSnapshotStart = "Scanning...";
inline constexpr const char* kSnapshotTakenCaption = "Done";
inline constexpr const char* kSnapshotSaveFailed = "Could not write the snapshot file.";
inline constexpr const char* kSnapshotFailedCaption = "Snapshot Failed";
inline constexpr const char* kSelectSnapshotFirst = "Select a snapshot first.";
inline constexpr const char* kNoSelectionCaption = "No Selection";
inline constexpr const char* kLiveFolderPrompt = "Select live folder to compare against";
inline constexpr const char* kDeleteSnapshotQuestion = "Delete this snapshot?";
inline constexpr const char* kDeleteSnapshotCaption = "Confirm";

// "Scanning: <file>": the progress text while a capture reports file.
std::string ScanningMessage(const std::string& file);

// "Snapshot '<name>' taken: <entries> entries."
std::string SnapshotTakenMessage(const std::string& name, size_t entries);

// "Could not take the snapshot:\n<what>".
std::string SnapshotCaptureFailedMessage(const std::string& what);

// The name proposed for a snapshot of folder: its last component; empty for "/".
std::string ProposedSnapshotName(const std::string& folder);

// The snapshot stored at path; an empty record when the file cannot be opened or read (a
// malformed number in it), so one bad file never keeps the list from filling.
Snapshot LoadSnapshotOrEmpty(const std::string& path);

// The cells "Name", "Source", "Taken" (local "%Y-%m-%d %H:%M:%S") and "Files" (the number
// of entries: files and folders) of one snapshot.
using SnapshotRow = std::array<std::string, 4>;
SnapshotRow SnapshotRowOf(const Snapshot& snapshot);

// The rows of the snapshot files at paths, one per path in the same order.
std::vector<SnapshotRow> SnapshotRows(const std::vector<std::string>& paths);

}  // namespace Tarnwell
