#pragma once
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/model/sync_plan.h"
#include "records/source_location.h"
#include "viewer/model/rgb_colour.h"

namespace Tarnwell {

// What the "Sync Preview" dialog shows of a plan: its texts and its rows.

// "1023 B" below 1024 bytes, "%.1f KB" (bytes / 1024) below 1048576, else "%.1f MB" (bytes /
// 1048576): there is no larger unit, 5 GiB reads "5120.0 MB".
std::string FormatSyncSize(uint64_t bytes);

// Unix seconds as local "%Y-%m-%d %H:%M" (no seconds); "" when the time cannot be converted.
std::string FormatSyncModified(std::time_t seconds);

// The "Size" and "Modified" cells of a file on disk (symbolic links followed); both empty
// when path is empty, names no regular file or cannot be read.
struct SyncFileCells {
  std::string size;
  std::string modified;
};
SyncFileCells DescribeSyncFile(const std::string& path);

// One list row: the cells of "Action", "File", "Size", "Modified" and the row's background
// (none for skips).
struct SyncPreviewRow {
  std::string action;
  std::string file;
  std::string size;
  std::string modified;
  std::optional<RgbColour> background;
};

// The background of an action's rows: CopyNew (210, 240, 210), CopyUpdate (210, 225, 255),
// Orphan (255, 225, 215); none for Skip and out of range.
std::optional<RgbColour> SyncActionColour(SyncAction action);

// The rows in list order: every CopyNew item in plan order, then every CopyUpdate, Orphan and
// Skip item likewise; items out of range are left out. Size and time describe sourcePath, or
// destPath when sourcePath is empty, as the file is on disk now. A copy from the destination
// names its file with "  (dest → source)" after the path.
std::vector<SyncPreviewRow> SyncPreviewRows(const std::vector<SyncPlanItem>& plan);

// "Sync  <source>  ->  <dest>".
std::string SyncPreviewHeader(const std::string& sourceName, const std::string& destName);
// "Copy new: %d    Update: %d    Skip (identical): %d    Orphaned in dest: %d".
std::string SyncPreviewCountsText(const SyncPlanCounts& counts);
// "Also delete %d orphaned file(s) from dest (not yet in source)".
std::string SyncPreviewOrphanText(const SyncPlanCounts& counts);
// "Sync Now", or "Nothing to sync" when nothing would be copied or deleted.
std::string SyncPreviewButtonText(const SyncPlanCounts& counts);

// The name the preview gives sources[index]: its display name, or fallback ("Source",
// "Dest") when index names no source.
std::string SyncPreviewName(const std::vector<SourceLocation>& sources, uint64_t index, const std::string& fallback);

}  // namespace Tarnwell
