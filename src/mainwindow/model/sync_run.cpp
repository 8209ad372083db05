/*
 * Plans and runs a two-source sync from comparison rows. PlanSync builds one SyncSides, holding a
 * SyncDestination for each participating local folder, then PlanRow maps each row to one item by
 * direction, scope and path checks, setting refused when a write would target a side that is not a
 * local folder. SyncSteps filters the plan to copies and, optionally, orphans; outside a dry run,
 * ExecuteSync records each step in the undo history before touching disk, all inside one batch.
 * The remaining functions supply the boxes and texts around these calls.
 */
#include "mainwindow/model/sync_run.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "core/file_operation_history.h"
#include "core/nway_sync.h"
#include "core/safe_copy.h"
#include "platform/path_checks.h"

namespace Tarnwell {
namespace {

const FileInstance* HeldInstance(const ComparisonResult& row, uint64_t index) {
  return row.ExistsIn(index) ? &row.instances[index] : nullptr;
}

bool IsLocalFolder(const std::vector<SourceLocation>& sources, uint64_t index) {
  // An index outside the source list counts as not a local folder.
  return index < sources.size() && sources[index].type == LOCAL_PATH;
}

// Whether the scope makes a copy from `from` onto `to` (null when to lacks the file).
bool ScopeCopies(SyncScope scope, const ComparisonResult& row, const FileInstance& from, const FileInstance* to) {
  switch (scope) {
    case SyncScope::AllDiffering:
      // A present receiving file is overwritten only when the row's contents differ.
      return to == nullptr || row.contentDifferent;
    case SyncScope::MissingOnly:
      return to == nullptr;
    case SyncScope::SourceNewer:
      // Modification values are compared with >, so equal values copy nothing onto a present file.
      return to == nullptr || from.modified > to->modified;
  }
  return false;
}

// Whether the destination's copy wins over the source's under direction.
bool DestinationWins(SyncDirection direction, const FileInstance& source, const FileInstance* dest) {
  // With nothing on the destination side, the source is always the copying side.
  if (dest == nullptr) return false;
  switch (direction) {
    case SyncDirection::NewerWins:
    case SyncDirection::Bidirectional:
      return dest->modified > source.modified;
    case SyncDirection::LargerWins:
      return dest->size > source.size;
    // Any other direction keeps the source as the copying side.
    default:
      return false;
  }
}

// Where the sync may write into or delete from each side: the destination rule of a local
// folder, built once per side since it reads every row.
class SyncSides {
 public:
  SyncSides(const std::vector<ComparisonResult>& rows, const std::vector<SourceLocation>& sources, uint64_t s,
            uint64_t d)
      : s_(s) {
    // Left empty for a side that is not a local folder, so Side returns null and PlanRow sets
    // refused.
    if (IsLocalFolder(sources, s)) sourceSide_.emplace(rows, s, sources[s].location);
    if (IsLocalFolder(sources, d)) destSide_.emplace(rows, d, sources[d].location);
  }

  // Null when that side is not a local folder.
  const SyncDestination* Side(uint64_t index) const {
    // Any index other than s maps to the destination side.
    const auto& side = index == s_ ? sourceSide_ : destSide_;
    return side ? &*side : nullptr;
  }

 private:
  uint64_t s_;
  std::optional<SyncDestination> sourceSide_;
  std::optional<SyncDestination> destSide_;
};

// Turns a step into a Skip with UnsafePath.
void RefuseUnsafe(SyncPlanItem& item) {
  item.action = SyncAction::Skip;
  item.skipReason = SyncSkipReason::UnsafePath;
}

// The item of one row; sets refused when its step would write into a side that is not a
// local folder.
SyncPlanItem PlanRow(const ComparisonResult& row, uint64_t s, uint64_t d, const SyncRules& rules,
                     const SyncSides& sides, bool& refused) {
  const FileInstance* source = HeldInstance(row, s);
  const FileInstance* dest = HeldInstance(row, d);
  SyncPlanItem item;
  item.relativePath = row.relativePath;
  if (source) item.sourcePath = source->absolutePath;
  if (dest) item.destPath = dest->absolutePath;
  if (!source) {
    // With neither side holding the file, the item keeps its default action.
    if (!dest) return item;
    item.action = SyncAction::Orphan;
    const SyncDestination* side = sides.Side(d);
    // Deleting on a side that is not a local folder sets refused for the whole plan, not just this
    // item.
    if (!side) {
      refused = true;
    } else if (!IsPlainRelativePath(row.relativePath) || !IsInsideFolder(side->Root(), dest->absolutePath)) {
      RefuseUnsafe(item);
    }
    return item;
  }

  // Example under NewerWins: a destination modification value greater than the source's makes
  // reversed true, so the destination file is copied onto the source.
  const bool reversed = DestinationWins(rules.direction, *source, dest);
  const FileInstance& from = reversed ? *dest : *source;
  const FileInstance* to = reversed ? source : dest;
  // When reversed, to is the present source file, so MissingOnly never copies and AllDiffering
  // copies only when the contents differ.
  if (!ScopeCopies(rules.scope, row, from, to)) return item;

  item.action = to ? SyncAction::CopyUpdate : SyncAction::CopyNew;
  item.fromDestination = reversed;
  // sourcePath becomes the copying side's path, which is the destination's when reversed; destPath
  // is recomputed below.
  item.sourcePath = from.absolutePath;
  if (from.absolutePath.empty()) {  // an archive's, a repository's or a server's file: nothing to copy from
    item.action = SyncAction::Skip;
    item.skipReason = SyncSkipReason::NotLocalFolder;
    return item;
  }
  // The receiving side is s when reversed, else d.
  const SyncDestination* side = sides.Side(reversed ? s : d);
  if (!side) {
    refused = true;
    return item;
  }
  // A path that is not plain relative skips CheckedPath; an empty result either way refuses the
  // step.
  item.destPath = IsPlainRelativePath(row.relativePath) ? side->CheckedPath(row) : std::string();
  if (item.destPath.empty()) RefuseUnsafe(item);
  return item;
}

}  // namespace

std::optional<BoxText> SyncUnavailableBox(size_t rowCount, size_t sourceCount) {
  // Rows are checked before sources, so an empty run with one source shows the no-results box.
  if (rowCount == 0) return BoxText{"No results to sync", "Info"};
  if (sourceCount < 2) return BoxText{"Sync requires at least 2 sources.", "Sync Not Available"};
  return std::nullopt;
}

BoxText SyncNeedsLocalFoldersBox() { return {"Sync requires local folder sources.", "Sync Not Available"}; }

BoxText NothingToSyncBox() { return {"Nothing to sync - sources are already in sync.", "Sync"}; }

// Only 0 maps to 1; every other destination takes source 0.
uint64_t SyncSourceForDestination(uint64_t destIndex) { return destIndex == 0 ? 1 : 0; }

std::pair<std::string, std::string> SyncRulesDialogNames(const std::vector<SourceLocation>& sources) {
  return {sources.empty() ? "Source 1" : sources[0].displayName, sources.size() < 2 ? "Target" : sources[1].displayName};
}

std::string SyncRulesUpdatedText(const SyncRules& rules) { return "Sync rules updated: " + rules.Describe(); }

SyncRunPlan PlanSync(const std::vector<ComparisonResult>& rows, const std::vector<SourceLocation>& sources,
                     uint64_t sourceIndex, uint64_t destIndex, const SyncRules& rules) {
  const SyncSides sides(rows, sources, sourceIndex, destIndex);
  SyncRunPlan plan;
  plan.items.reserve(rows.size());
  for (const ComparisonResult& row : rows)
    plan.items.push_back(PlanRow(row, sourceIndex, destIndex, rules, sides, plan.refused));
  return plan;
}

std::vector<SyncPlanItem> SyncSteps(const std::vector<SyncPlanItem>& plan, bool deleteOrphans) {
  std::vector<SyncPlanItem> steps;
  for (const SyncPlanItem& item : plan) {
    const bool copy = item.action == SyncAction::CopyNew || item.action == SyncAction::CopyUpdate;
    if (copy || (deleteOrphans && item.action == SyncAction::Orphan)) steps.push_back(item);
  }
  return steps;
}

std::string SyncBatchDescription(const std::string& sourceName, const std::string& destName, size_t stepCount) {
  return "Sync " + sourceName + " \u2192 " + destName + " (" + std::to_string(stepCount) + " ops)";
}

std::string SyncStepMessage(const SyncPlanItem& step, int32_t number, int32_t stepCount, bool dryRun) {
  std::string prefix = "Deleting file ";
  if (step.action != SyncAction::Orphan) prefix = dryRun ? "[DRY RUN] Would copy " : "Copying file ";
  return prefix + std::to_string(number) + " of " + std::to_string(stepCount) + ": " + step.relativePath;
}

SyncCounts ExecuteSync(const std::vector<SyncPlanItem>& steps, bool dryRun, const std::string& description,
                       FileOperationHistory& history, const SyncRunCallbacks& callbacks) {
  SyncCounts counts;
  history.BeginBatch(description);
  const auto stepCount = static_cast<int32_t>(steps.size());
  // Numbers run from 1 for the messages, so the step is read at number minus 1.
  for (int32_t number = 1; number <= stepCount; ++number) {
    const SyncPlanItem& step = steps[number - 1];
    const bool deletes = step.action == SyncAction::Orphan;
    // Progress is asked before any counting, so a cancelled step is neither counted nor carried
    // out.
    if (!callbacks.progress(number, SyncStepMessage(step, number, stepCount, dryRun))) {
      counts.cancelled = true;
      break;
    }
    if (dryRun) {
      ++(deletes ? counts.wouldDelete : counts.wouldCopy);
      continue;
    }
    callbacks.status((deletes ? "Deleting " : "Copying ") + step.relativePath);
    std::error_code ec;
    // Checked before the record and the write, so backedUp reflects what was there before this
    // step; an error reads as absent.
    const bool existed = std::filesystem::exists(step.destPath, ec);
    if (!(deletes ? history.RecordDelete(step.destPath) : history.RecordCopy(step.destPath))) {
      ++counts.failed;
      continue;
    }
    if (existed) ++counts.backedUp;
    const bool done =
        deletes ? ::unlink(step.destPath.c_str()) == 0 : SafeCopyFile(step.sourcePath, step.destPath, true);
    if (!done)
      ++counts.failed;
    else
      ++(deletes ? counts.deleted : counts.copied);
  }
  // Reached after a cancel too, since the loop only breaks.
  history.EndBatch();
  return counts;
}

BoxText SyncReportBox(const SyncCounts& counts, bool dryRun) {
  if (dryRun) {
    // Dry-run totals are shown even when cancelled, since cancelled is not consulted here.
    return {"Dry run complete.\n\n" + std::to_string(counts.wouldCopy) + " file(s) would be copied/updated.\n" +
                std::to_string(counts.wouldDelete) + " file(s) would be deleted.\n\nNo changes were made.",
            "Dry Run Results"};
  }
  const std::string tally = "\n\nCopied/updated: " + std::to_string(counts.copied) +
                            "\nDeleted orphans: " + std::to_string(counts.deleted) +
                            "\nFailed: " + std::to_string(counts.failed);
  if (counts.cancelled) {
    return {"Sync cancelled." + tally + "\n\nYou can undo the changes made so far via Edit \u2192 Undo.",
            "Sync Cancelled", BoxIcon::Warning};
  }
  // A backedUp of zero means nothing was overwritten or deleted, so no undo hint is shown.
  const std::string undoHint = counts.backedUp > 0 ? "\n\nUndo available via Edit \u2192 Undo (Ctrl+Z)." : "";
  return {"Sync complete." + tally + undoHint, "Sync Results",
          counts.failed > 0 ? BoxIcon::Warning : BoxIcon::Information};
}

}  // namespace Tarnwell
