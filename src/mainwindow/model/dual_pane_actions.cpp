/*
 * Supports the two-pane view's file actions: its context menu, where a copy to the other side
 * lands, and the copy itself. MakeDualPaneCopyTargets builds one SyncDestination per side, only
 * for local sources that have a location. DualPaneCopyDestination turns a row into a two-source
 * result and asks that side's destination for a checked path. CopyDualPaneFile then copies, asking
 * before it replaces an existing file, and DualPaneMenuEntries offers open, diff and copy entries
 * by which paths the row has.
 */
#include "mainwindow/model/dual_pane_actions.h"

#include <sys/stat.h>

#include "core/file_operation_history.h"
#include "core/logger.h"
#include "core/safe_copy.h"
#include "platform/path_checks.h"

namespace Tarnwell {
namespace {

std::optional<SyncDestination> TargetOf(const std::vector<ComparisonResult>& rows,
                                        const std::vector<SourceLocation>& sources, size_t index) {
  // Only a local source with a non-empty location can receive copies; an index beyond the sources,
  // as in a one-source run, yields no target.
  if (index >= sources.size() || sources[index].type != LOCAL_PATH || sources[index].location.empty()) {
    return std::nullopt;
  }
  return SyncDestination(rows, index, sources[index].location);
}

// The row as a two-source result, which is what the destination rule reads.
ComparisonResult ResultOfRow(const DualPaneRow& row) {
  ComparisonResult result;
  result.relativePath = row.relativePath;
  result.status = row.status;
  result.instances.resize(2);
  const std::string* paths[] = {&row.leftPath, &row.rightPath};
  for (size_t i = 0; i < 2; ++i) {
    result.instances[i].sourceIndex = i;
    // An empty path stands for a copy absent from that side, both for existence and for locality.
    result.instances[i].exists = !paths[i]->empty();
    result.instances[i].isLocal = !paths[i]->empty();
    result.instances[i].absolutePath = *paths[i];
  }
  return result;
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path) {
  struct stat st {};
  // lstat, unlike the stat in IsFolder, sees a dangling symbolic link at the destination as
  // existing, so it still brings up the replace question.
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::string DualPaneCopyCompleteText(const std::string& source, const std::string& destination) {
  return "Copied successfully:\n" + source + "\n\xE2\x86\x92 " + destination;
}

std::string DualPaneCopyFailedText(const std::string& source) { return "Failed to copy:\n" + source; }

std::string DualPaneReplaceQuestion(const std::string& source, const std::string& destination) {
  return "Replace the existing file?\n\n" + destination + "\n\nIt is overwritten by a copy of\n" + source;
}

DualPaneCopyTargets MakeDualPaneCopyTargets(const std::vector<ComparisonResult>& rows,
                                            const std::vector<SourceLocation>& sources) {
  return {TargetOf(rows, sources, 0), TargetOf(rows, sources, 1)};
}

std::string DualPaneCopyDestination(const DualPaneRow& row, DualPaneSide side, const DualPaneCopyTargets& targets) {
  const std::optional<SyncDestination>& target = side == DualPaneSide::Left ? targets.left : targets.right;
  if (!target) return {};
  std::string destination;
  // A relative path that is not plain, or that holds a NUL byte, is refused before the destination
  // rule is asked, which leaves destination empty.
  if (IsPlainRelativePath(row.relativePath) && row.relativePath.find('\0') == std::string::npos) {
    destination = target->CheckedPath(ResultOfRow(row));
  }
  if (destination.empty()) Logger::Instance().Warning("DualPaneView: copy destination refused for " + row.relativePath);
  return destination;
}

std::vector<DualPaneMenuEntry> DualPaneMenuEntries(const DualPaneRow& row, DualPaneSide side,
                                                   const DualPaneCopyTargets& targets, bool canDiff) {
  const bool left = side == DualPaneSide::Left;
  const std::string& thisPath = left ? row.leftPath : row.rightPath;
  const std::string& otherPath = left ? row.rightPath : row.leftPath;
  const DualPaneMenuEntry toRight{kIdDualPaneCopyToRight, "Copy to right \xE2\x86\x92", false,
                                  targets.Accepts(DualPaneSide::Right)};
  const DualPaneMenuEntry toLeft{kIdDualPaneCopyToLeft, "\xE2\x86\x90 Copy to left", false,
                                 targets.Accepts(DualPaneSide::Left)};

  std::vector<DualPaneMenuEntry> entries;
  if (!thisPath.empty()) {
    entries.push_back({kIdDualPaneOpen, "Open"});
    entries.push_back({kIdDualPaneOpenFolder, "Open in File Manager"});
  }
  // Diff is offered only when both sides have a path, the status text contains "Different" and
  // this side is not a folder.
  if (!row.leftPath.empty() && !row.rightPath.empty() && row.status.find("Different") != std::string::npos &&
      !IsFolder(thisPath)) {
    entries.push_back({kIdDualPaneDiff, "Diff this file\tCtrl+D", true, canDiff});
  }
  // The first copy entry gets the separator: the copy away from this side when this side has a
  // file, otherwise the copy toward it.
  bool separated = false;
  if (!thisPath.empty()) {
    entries.push_back(left ? toRight : toLeft);
    entries.back().separatorBefore = separated = true;
  }
  if (!otherPath.empty()) {
    entries.push_back(left ? toLeft : toRight);
    entries.back().separatorBefore = !separated;
  }
  return entries;
}

DualPaneCopyOutcome CopyDualPaneFile(const std::string& source, const std::string& destination,
                                     const std::function<bool()>& confirmReplace) {
  if (source.empty() || destination.empty()) return DualPaneCopyOutcome::Failed;
  // An existing destination needs the caller's confirmation, and an unset confirmReplace counts as
  // a refusal.
  if (Exists(destination)) {
    if (!confirmReplace || !confirmReplace()) return DualPaneCopyOutcome::Declined;
    // The existing file is recorded before it is overwritten; if recording fails, nothing is
    // copied.
    if (!FileOperationHistory::Instance().RecordCopy(destination)) return DualPaneCopyOutcome::Failed;
  }
  return SafeCopyFile(source, destination, true) ? DualPaneCopyOutcome::Copied : DualPaneCopyOutcome::Failed;
}

}  // namespace Tarnwell
