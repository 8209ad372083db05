/*
 * Holds the state of one three-way folder merge. ScanAndClassify has to run first. It gathers
 * every relative path found under the three roots into a std::set, which removes duplicates and
 * sorts them. It then classifies each path and records which rows are conflicts. AutoResolve,
 * navigation and the texts then read items, conflictRows and currentConflict. The detail and
 * file-merge helpers build paths with PathUnder and look at the disk at the time of the call.
 */
#include "dialogs/model/three_way_folder_merge_model.h"

#include <algorithm>
#include <set>
#include <utility>

#include "dialogs/model/three_way_merge_files.h"
#include "viewer/model/line_end_style.h"

namespace Tarnwell {

// The parameters are moved into the members; outputDir stays empty until the caller sets it.
ThreeWayFolderMergeModel::ThreeWayFolderMergeModel(std::string basePath, std::string oursPath, std::string theirsPath,
                                                   std::string baseLabel, std::string oursLabel,
                                                   std::string theirsLabel)
    : basePath(std::move(basePath)),
      oursPath(std::move(oursPath)),
      theirsPath(std::move(theirsPath)),
      baseLabel(std::move(baseLabel)),
      oursLabel(std::move(oursLabel)),
      theirsLabel(std::move(theirsLabel)) {}

void ThreeWayFolderMergeModel::ScanAndClassify() {
  // Because the set removes duplicates and sorts, a file present under all three roots becomes one
  // item, and the rows keep the same order on each scan.
  std::set<std::string> paths;
  // Problems are cleared first, so after the scan they describe only this scan.
  scanProblems.clear();
  for (const std::string* root : {&basePath, &oursPath, &theirsPath}) CollectFiles(paths, *root, &scanProblems);
  items.clear();
  items.reserve(paths.size());
  for (const std::string& path : paths)
    items.push_back({path, ClassifyPath(path, basePath, oursPath, theirsPath), ThreeWayResolution::Unresolved, {}});
  conflictRows.clear();
  // Rows are visited in ascending order, so conflictRows stays sorted. That order is what
  // navigation positions count through.
  for (size_t row = 0; row < items.size(); ++row)
    if (IsConflictState(items[row].state)) conflictRows.push_back(static_cast<int32_t>(row));
}

void ThreeWayFolderMergeModel::AutoResolve() {
  for (ThreeWayMergeItem& item : items)
    if (item.resolution == ThreeWayResolution::Unresolved) item.resolution = AutomaticResolution(item.state);
}

int32_t ThreeWayFolderMergeModel::ConflictPositionOf(int32_t row) const {
  // Linear search; the result is a position in conflictRows, not a row.
  const auto found = std::find(conflictRows.begin(), conflictRows.end(), row);
  return found == conflictRows.end() ? -1 : static_cast<int32_t>(found - conflictRows.begin());
}

int32_t ThreeWayFolderMergeModel::NextUnresolvedConflict() const {
  // Starting at currentConflict + 1 clamped to 0 makes the initial -1 start at position 0. For
  // example, with currentConflict 2 and 5 conflicts, only positions 3 and 4 are checked, and an
  // earlier unresolved conflict is not wrapped to.
  for (int32_t position = std::max(currentConflict + 1, 0); position < static_cast<int32_t>(conflictRows.size());
       ++position)
    if (items[conflictRows[position]].resolution == ThreeWayResolution::Unresolved) return position;
  return -1;
}

int32_t ThreeWayFolderMergeModel::UnresolvedConflictCount() const {
  // Rows in conflictRows come from the last scan, so they index items directly.
  return static_cast<int32_t>(std::count_if(conflictRows.begin(), conflictRows.end(), [this](int32_t row) {
    return items[row].resolution == ThreeWayResolution::Unresolved;
  }));
}

std::string ThreeWayFolderMergeModel::HeaderText() const {
  return "BASE: " + basePath + "   |   OURS: " + oursPath + "   |   THEIRS: " + theirsPath;
}

std::string ThreeWayFolderMergeModel::SummaryText() const {
  // Auto-merged counts items by their classified state, whatever their current resolution is.
  const auto autoMerged = std::count_if(items.begin(), items.end(), [](const ThreeWayMergeItem& item) {
    return item.state == ThreeWayMergeState::AutoOurs || item.state == ThreeWayMergeState::AutoTheirs ||
           item.state == ThreeWayMergeState::AddedBothSame;
  });
  return std::to_string(items.size()) + " files  |  " + std::to_string(conflictRows.size()) + " conflict(s)  |  " +
         std::to_string(UnresolvedConflictCount()) + " unresolved  |  " + std::to_string(autoMerged) +
         " auto-merged";
}

ThreeWayMergeNavigation ThreeWayFolderMergeModel::Navigation() const {
  if (conflictRows.empty()) return {"No conflicts", false, false};
  const auto count = static_cast<int32_t>(conflictRows.size());
  // For example, with 3 conflicts and currentConflict -1 the text is "Conflict 0 of 3" with Prev
  // off and Next on. With currentConflict 2 it is "Conflict 3 of 3" with Prev on and Next off.
  return {"Conflict " + std::to_string(std::max(currentConflict + 1, 0)) + " of " + std::to_string(count),
          currentConflict > 0, currentConflict < count - 1};
}

ThreeWayMergeDetail ThreeWayFolderMergeModel::DetailOf(int32_t row) const {
  ThreeWayMergeDetail detail;
  // An invalid row leaves status empty and every button off.
  if (!IsRow(row)) {
    detail.title = "(nothing selected)";
    return detail;
  }
  const ThreeWayMergeItem& item = items[row];
  detail.title = item.relativePath;
  detail.status = item.StatusText() + "   Resolution: " + ResolutionText(item.resolution);
  // Each "use" button is enabled only when that side's file exists on disk now; Skip is always
  // enabled.
  detail.useOurs = IsExistingFile(PathUnder(oursPath, row));
  detail.useTheirs = IsExistingFile(PathUnder(theirsPath, row));
  detail.useBase = IsExistingFile(PathUnder(basePath, row));
  detail.skip = true;
  detail.openMerge = IsConflictState(item.state);
  return detail;
}

std::string ThreeWayFolderMergeModel::PathUnder(const std::string& root, int32_t row) const {
  // items.at throws std::out_of_range for a row outside the items.
  return root + "/" + items.at(row).relativePath;
}

std::vector<std::string> ThreeWayFolderMergeModel::FileMergeTexts(int32_t row) const {
  std::vector<std::string> texts;
  // Texts come out in BASE, OURS, THEIRS order; AcceptFileMerge relies on that order when it reads
  // texts[1] and texts[2].
  for (const std::string* root : {&basePath, &oursPath, &theirsPath}) {
    const std::string path = PathUnder(*root, row);
    texts.push_back(IsExistingFile(path) ? ReadFileText(path) : std::string());
  }
  return texts;
}

void ThreeWayFolderMergeModel::AcceptFileMerge(int32_t row, const std::string& merged,
                                               const std::vector<std::string>& texts) {
  // The merge compares lines without their CR; the result takes CR LF when a changed side has them.
  const bool crLf = texts.size() == 3 && (TakesCrLfLineEnds(texts[1]) || TakesCrLfLineEnds(texts[2]));
  ThreeWayMergeItem& item = items.at(row);
  item.mergedText = crLf ? WithCrLf(merged) : merged;
  item.resolution = ThreeWayResolution::Merged;
}

}  // namespace Tarnwell
