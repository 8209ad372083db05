#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/model/box_text.h"
#include "dialogs/model/sync_plan.h"
#include "dialogs/model/sync_rules.h"
#include "records/comparison_result.h"
#include "records/source_location.h"

namespace Tarnwell {

class FileOperationHistory;

// What the main window's sync commands decide: which sides take part, the steps of a sync
// from the rows and the sync rules, carrying them out inside one undo batch, and the texts.

// The box that stops a sync command before it starts: "Info" / "No results to sync" without
// rows, "Sync Not Available" / "Sync requires at least 2 sources." with fewer than 2 sources.
std::optional<BoxText> SyncUnavailableBox(size_t rowCount, size_t sourceCount);

// "Sync Not Available" / "Sync requires local folder sources.": a step would write into a
// source that is not a local folder.
BoxText SyncNeedsLocalFoldersBox();

// "Sync" / "Nothing to sync - sources are already in sync.".
BoxText NothingToSyncBox();

// Among three or more sources, the side copied onto the chosen destination: source 1, or
// source 2 when source 1 is the destination (indexes from 0).
uint64_t SyncSourceForDestination(uint64_t destIndex);

// The names the sync rules dialog shows: source 1's display name or "Source 1", and source 2's
// or "Target".
std::pair<std::string, std::string> SyncRulesDialogNames(const std::vector<SourceLocation>& sources);

// "Sync rules updated: " and the rules' one-line summary.
std::string SyncRulesUpdatedText(const SyncRules& rules);

// The plan of a sync of source sourceIndex (s) with source destIndex (d): one item per row, in
// row order, so that the preview shows every row.
// - s lacks the file: an Orphan item (d's file, deleted only when the preview's box is ticked)
//   when d holds it, else a Skip.
// - s holds it: the copying side is s, unless direction 1 or 3 finds d's modification text
//   greater than s's, or direction 2 finds d's size greater; then d's copy goes onto s
//   (fromDestination). The scope then decides: 0 copies when the receiving side lacks the file
//   or the row's content differs, 1 only when it lacks it, 2 when it lacks it or the copying
//   side's modification text is greater; any other scope copies nothing. A copy is CopyNew or
//   CopyUpdate by whether the receiving side holds the file; everything else is a Skip.
// Every file a step writes or deletes is checked: the row's path must be a plain relative path
// and the file lie inside the receiving source's folder (SyncDestination's checked path for a
// copy); a refused step becomes a Skip with UnsafePath. A copy whose copying side has no local
// file (a source that is not a local folder) is a Skip with NotLocalFolder. refused is set when
// a step would write into a source that is not a local folder: then nothing may run.
struct SyncRunPlan {
  std::vector<SyncPlanItem> items;
  bool refused = false;
};
SyncRunPlan PlanSync(const std::vector<ComparisonResult>& rows, const std::vector<SourceLocation>& sources,
                     uint64_t sourceIndex, uint64_t destIndex, const SyncRules& rules);

// The steps to carry out, in plan order: every copy, and every orphan when deleteOrphans.
std::vector<SyncPlanItem> SyncSteps(const std::vector<SyncPlanItem>& plan, bool deleteOrphans);

// The undo batch's description, "Sync <source> → <dest> (<steps> ops)".
std::string SyncBatchDescription(const std::string& sourceName, const std::string& destName, size_t stepCount);

// The progress message of step number (from 1) of stepCount: "[DRY RUN] Would copy %d of %d:
// %s" or "Copying file %d of %d: %s" for a copy, "Deleting file %d of %d: %s" for a delete.
std::string SyncStepMessage(const SyncPlanItem& step, int32_t number, int32_t stepCount, bool dryRun);

// What a sync did.
struct SyncCounts {
  int32_t copied = 0;
  int32_t deleted = 0;
  int32_t failed = 0;
  int32_t wouldCopy = 0;    // dry run
  int32_t wouldDelete = 0;  // dry run
  int32_t backedUp = 0;     // files overwritten or deleted whose old copy the undo batch holds
  bool cancelled = false;

  bool operator==(const SyncCounts&) const = default;
};

// How a sync reports while it runs: progress is called before every step with its number
// and message and returns false when the user cancelled, which stops the sync before that
// step; status receives "Copying <path>" and "Deleting <path>".
struct SyncRunCallbacks {
  std::function<bool(int32_t number, const std::string& message)> progress;
  std::function<void(const std::string& text)> status;
};

// Carries the steps out in order inside one batch of history described by description. A
// copy first records the file it overwrites, then copies with SafeCopyFile; a delete records
// the file, then unlinks it. A step whose record fails is skipped and counted as failed, so
// nothing is changed without an undo copy; a copy or unlink that fails, or a file to delete
// that is already gone, counts as failed too. A dry run only counts and records nothing. The
// batch is closed in every case (and dropped by the history when it holds nothing).
SyncCounts ExecuteSync(const std::vector<SyncPlanItem>& steps, bool dryRun, const std::string& description,
                       FileOperationHistory& history, const SyncRunCallbacks& callbacks);

// The closing box: "Dry Run Results" for a dry run (cancelled or not), "Sync Cancelled", or
// "Sync Results" (warning icon when something failed), whose undo hint appears only when the
// undo batch holds a file.
BoxText SyncReportBox(const SyncCounts& counts, bool dryRun);

}  // namespace Tarnwell
