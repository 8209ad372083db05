/*
 * Turns comparison rows into a preview of copying one source into another. BuildSyncPlan creates
 * one SyncDestination when the destination is a local folder. PlanRow then classifies each row by
 * which side holds the file, and for copies replaces destPath with the destination's checked path.
 * SyncActionText and CountSyncPlan only read the finished items.
 */
#include "dialogs/model/sync_plan.h"

#include <optional>
#include <utility>

#include "core/nway_sync.h"

namespace Tarnwell {
namespace {

// An index past the row's instances and an instance that does not exist both count as not held.
const FileInstance* HeldInstance(const ComparisonResult& row, uint64_t index) {
  return index < row.instances.size() && row.instances[index].exists ? &row.instances[index] : nullptr;
}

SyncPlanItem PlanRow(const ComparisonResult& row, uint64_t sourceIndex, uint64_t destIndex,
                     const SyncDestination* destination) {
  const FileInstance* source = HeldInstance(row, sourceIndex);
  const FileInstance* dest = HeldInstance(row, destIndex);
  SyncPlanItem item;
  item.relativePath = row.relativePath;
  if (source) item.sourcePath = source->absolutePath;
  if (dest) item.destPath = dest->absolutePath;
  // When neither side holds the file, the default Skip with reason None stands.
  if (source && dest)
    item.action = row.contentDifferent ? SyncAction::CopyUpdate : SyncAction::Skip;
  else if (dest)
    item.action = SyncAction::Orphan;
  else if (source)
    item.action = SyncAction::CopyNew;
  // Ordinary skips return here, so their reason stays None and the destination rule is never
  // asked.
  if (item.action == SyncAction::Skip) return item;

  // Without a local destination even an Orphan becomes a Skip, since nothing can be deleted there
  // either.
  if (!destination) {
    item.action = SyncAction::Skip;
    item.skipReason = SyncSkipReason::NotLocalFolder;
  } else if (item.action != SyncAction::Orphan) {  // a copy writes where the rule says, or nowhere
    std::string checked = destination->CheckedPath(row);
    // An empty checked path means the rule refused it.
    if (checked.empty()) {
      item.action = SyncAction::Skip;
      item.skipReason = SyncSkipReason::UnsafePath;
    } else {
      item.destPath = std::move(checked);
    }
  }
  return item;
}

}  // namespace

std::vector<SyncPlanItem> BuildSyncPlan(const std::vector<ComparisonResult>& results,
                                        const std::vector<SourceLocation>& sources, uint64_t sourceIndex,
                                        uint64_t destIndex) {
  std::optional<SyncDestination> destination;
  // An out-of-range destIndex also leaves no destination, so every item that would copy or delete
  // becomes NotLocalFolder. sourceIndex is not range-checked here; HeldInstance treats an index
  // past the instances as not held.
  if (destIndex < sources.size() && sources[destIndex].type == LOCAL_PATH)
    destination.emplace(results, destIndex, sources[destIndex].location);
  std::vector<SyncPlanItem> plan;
  plan.reserve(results.size());
  for (const ComparisonResult& row : results)
    plan.push_back(PlanRow(row, sourceIndex, destIndex, destination ? &*destination : nullptr));
  return plan;
}

std::string SyncActionText(const SyncPlanItem& item) {
  switch (item.action) {
    case SyncAction::CopyNew:
      return "Copy (new)";
    case SyncAction::CopyUpdate:
      return "Copy (update)";
    case SyncAction::Orphan:
      return "Orphan";
    case SyncAction::Skip:
      switch (item.skipReason) {
        case SyncSkipReason::UnsafePath:
          return "Skip (unsafe path)";
        case SyncSkipReason::NotLocalFolder:
          return "Skip (not a local folder)";
        default:
          return "Skip";
      }
  }
  // Reached only for an action value outside the enum.
  return {};
}

SyncPlanCounts CountSyncPlan(const std::vector<SyncPlanItem>& plan) {
  SyncPlanCounts counts;
  for (const SyncPlanItem& item : plan) {
    // There is no default case, so items with out-of-range actions add to no count.
    switch (item.action) {
      case SyncAction::CopyNew:
        ++counts.copyNew;
        break;
      case SyncAction::CopyUpdate:
        ++counts.copyUpdate;
        break;
      case SyncAction::Orphan:
        ++counts.orphan;
        break;
      case SyncAction::Skip:
        ++counts.skip;
        break;
    }
  }
  return counts;
}

}  // namespace Tarnwell
