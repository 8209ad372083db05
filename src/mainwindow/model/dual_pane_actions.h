#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/nway_sync.h"
#include "mainwindow/model/dual_pane_rows.h"
#include "records/comparison_result.h"
#include "records/source_location.h"

namespace Tarnwell {

// Entries of a pane's context menu.
inline constexpr int kIdDualPaneOpen = 6199;
inline constexpr int kIdDualPaneOpenFolder = 6200;
inline constexpr int kIdDualPaneDiff = 6201;
inline constexpr int kIdDualPaneCopyToRight = 6202;
inline constexpr int kIdDualPaneCopyToLeft = 6203;

// Texts of the copy actions (UTF-8).
inline constexpr const char* kDualPaneCopyTitle = "Copy";
inline constexpr const char* kSelectLeftFirstText = "Select a file in the left pane first.";
inline constexpr const char* kSelectRightFirstText = "Select a file in the right pane first.";
inline constexpr const char* kNoLeftFileText = "No file to copy from the left pane.";
inline constexpr const char* kNoRightFileText = "No file to copy from the right pane.";
inline constexpr const char* kDualPaneCopyCompleteTitle = "Copy Complete";
inline constexpr const char* kDualPaneCopyFailedTitle = "Copy Failed";
inline constexpr const char* kDualPaneReplaceTitle = "Replace File";

// "Copied successfully:\n<source>\n→ <destination>", "Failed to copy:\n<source>", and the
// question asked before an existing destination is replaced.
std::string DualPaneCopyCompleteText(const std::string& source, const std::string& destination);
std::string DualPaneCopyFailedText(const std::string& source);
std::string DualPaneReplaceQuestion(const std::string& source, const std::string& destination);

// Where copies into each side may go: a side has a destination only when its source is a
// local folder, and then follows SyncDestination's rule (the one the sync uses).
struct DualPaneCopyTargets {
  std::optional<SyncDestination> left;
  std::optional<SyncDestination> right;

  bool Accepts(DualPaneSide side) const { return side == DualPaneSide::Left ? left.has_value() : right.has_value(); }
};
DualPaneCopyTargets MakeDualPaneCopyTargets(const std::vector<ComparisonResult>& rows,
                                            const std::vector<SourceLocation>& sources);

// The file a copy of row into side writes: the destination rule's checked path, after the row's
// relative path passed IsPlainRelativePath (and holds no NUL). Empty when the side takes no
// copies or the path is refused (outside the side's folder, symbolic links resolved).
std::string DualPaneCopyDestination(const DualPaneRow& row, DualPaneSide side, const DualPaneCopyTargets& targets);

// One entry of a pane's context menu, in order.
struct DualPaneMenuEntry {
  int id = 0;
  std::string label;  // UTF-8
  bool separatorBefore = false;
  bool enabled = true;
};

// The context menu of a row in one pane: "Open" and "Open in File Manager" when this side's path
// is set; "Diff this file\tCtrl+D" when both paths are set, the status contains "Different" and
// this side's path is no folder (enabled only when canDiff); then the copy from this side and the
// copy from the other, each only when its source file is set and enabled only when the
// destination side takes copies.
std::vector<DualPaneMenuEntry> DualPaneMenuEntries(const DualPaneRow& row, DualPaneSide side,
                                                   const DualPaneCopyTargets& targets, bool canDiff);

enum class DualPaneCopyOutcome { Copied, Failed, Declined };

// Copies source over destination (a path from DualPaneCopyDestination; empty fails). An existing
// destination is replaced only when confirmReplace says yes, and only after the undo history
// kept a backup of it (a failed backup fails the copy).
DualPaneCopyOutcome CopyDualPaneFile(const std::string& source, const std::string& destination,
                                     const std::function<bool()>& confirmReplace);

}  // namespace Tarnwell
