/*
 * Turns a sync plan and its counts into what the sync preview dialog shows. SyncPreviewRows walks
 * the plan once for each action in a fixed list order. For each matching item it reads the file's
 * size and time from disk through DescribeSyncFile, and colours the row through SyncActionColour.
 * The remaining functions build fixed-format texts from SyncPlanCounts or from source names. No
 * state is kept between calls, so every call reads the disk anew.
 */
#include "dialogs/model/sync_preview_model.h"

#include <sys/stat.h>

#include <array>
#include <cstdio>

#include "platform/local_time.h"

namespace Tarnwell {
namespace {

// Formats one double into a 64-byte buffer; snprintf cuts off anything longer and always ends the
// text, so the returned string is at most 63 characters.
std::string Printed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

std::string FormatSyncSize(uint64_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + " B";
  // Rounding can show the next unit's threshold in this unit. For example, 1536 bytes gives 1.5,
  // so "1.5 KB", but 1048575 bytes gives 1023.999…, which "%.1f" prints as "1024.0 KB".
  if (bytes < 1048576) return Printed("%.1f KB", static_cast<double>(bytes) / 1024.0);
  return Printed("%.1f MB", static_cast<double>(bytes) / 1048576.0);
}

std::string FormatSyncModified(std::time_t seconds) { return FormatLocalTime(seconds, "%Y-%m-%d %H:%M"); }

SyncFileCells DescribeSyncFile(const std::string& path) {
  struct stat st {};
  // stat follows symbolic links, and S_ISREG turns away folders and devices. A failure of any of
  // the three tests yields the empty cells.
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  return {FormatSyncSize(static_cast<uint64_t>(st.st_size)), FormatSyncModified(st.st_mtime)};
}

std::optional<RgbColour> SyncActionColour(SyncAction action) {
  switch (action) {
    case SyncAction::CopyNew:
      return RgbColour{210, 240, 210};
    case SyncAction::CopyUpdate:
      return RgbColour{210, 225, 255};
    case SyncAction::Orphan:
      return RgbColour{255, 225, 215};
    default:
      return std::nullopt;
  }
}

std::vector<SyncPreviewRow> SyncPreviewRows(const std::vector<SyncPlanItem>& plan) {
  // The position in this array, not the enum's value, sets the order of the groups in the list.
  constexpr std::array kListOrder{SyncAction::CopyNew, SyncAction::CopyUpdate, SyncAction::Orphan, SyncAction::Skip};
  std::vector<SyncPreviewRow> rows;
  for (SyncAction action : kListOrder) {
    // The plan is scanned once per listed action, so an item whose action is none of the four
    // matches no pass and gets no row.
    for (const SyncPlanItem& item : plan) {
      if (item.action != action) continue;
      // The source file is preferred; the destination path is used only when the item has no
      // source path.
      SyncFileCells cells = DescribeSyncFile(item.sourcePath.empty() ? item.destPath : item.sourcePath);
      std::string file = item.fromDestination ? item.relativePath + "  (dest \u2192 source)" : item.relativePath;
      rows.push_back({SyncActionText(item), std::move(file), std::move(cells.size), std::move(cells.modified),
                      SyncActionColour(action)});
    }
  }
  return rows;
}

std::string SyncPreviewHeader(const std::string& sourceName, const std::string& destName) {
  return "Sync  " + sourceName + "  ->  " + destName;
}

std::string SyncPreviewCountsText(const SyncPlanCounts& counts) {
  return "Copy new: " + std::to_string(counts.copyNew) + "    Update: " + std::to_string(counts.copyUpdate) +
         "    Skip (identical): " + std::to_string(counts.skip) +
         "    Orphaned in dest: " + std::to_string(counts.orphan);
}

std::string SyncPreviewOrphanText(const SyncPlanCounts& counts) {
  return "Also delete " + std::to_string(counts.orphan) + " orphaned file(s) from dest (not yet in source)";
}

std::string SyncPreviewButtonText(const SyncPlanCounts& counts) {
  // Skips are left out of the test, so a plan that holds only identical files still reads "Nothing
  // to sync".
  return counts.copyNew == 0 && counts.copyUpdate == 0 && counts.orphan == 0 ? "Nothing to sync" : "Sync Now";
}

std::string SyncPreviewName(const std::vector<SourceLocation>& sources, uint64_t index, const std::string& fallback) {
  // index is unsigned, so only the upper bound needs checking; an index equal to sources.size()
  // already takes the fallback.
  return index < sources.size() ? sources[index].displayName : fallback;
}

}  // namespace Tarnwell
