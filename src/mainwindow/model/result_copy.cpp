/*
 * Plans the copy of one row's file between two source positions, and backs up any file the copy
 * would replace. PlanResultCopy checks the source instance and derives a destination only inside a
 * local folder source; a set refusal box means nothing is written. BackUpBeforeOverwrite runs
 * after planning and before the write, saving a version and an undo backup of the existing
 * destination.
 */
#include "mainwindow/model/result_copy.h"

#include <filesystem>
#include <system_error>

#include "core/logger.h"
#include "core/nway_sync.h"
#include "platform/path_checks.h"

namespace Tarnwell {
namespace {

constexpr const char* kCopyFailedCaption = "Copy Failed";

// The checked destination of row in source `to`; empty when that source takes no copies or
// the path is refused.
std::string DestinationOf(const ComparisonResult& row, const std::vector<SourceLocation>& sources,
                          const std::vector<ComparisonResult>& rows, size_t to) {
  // Only a local folder source with a location takes copies; any other type, or an empty location,
  // gives no destination.
  if (to >= sources.size() || sources[to].type != LOCAL_PATH || sources[to].location.empty()) return {};
  // A path that is not plain relative or that holds a NUL byte is refused before it is joined to
  // the folder.
  if (!IsPlainRelativePath(row.relativePath) || row.relativePath.find('\0') != std::string::npos) return {};
  return SyncDestinationPath(rows, row, to, sources[to].location);
}

}  // namespace

BoxText SourceMissingBox() { return {"Source file does not exist.", kCopyFailedCaption, BoxIcon::Error}; }

BoxText CopyFailedBox() {
  return {"Could not copy the file.\n\nCheck that the destination directory is writable and has enough space.",
          kCopyFailedCaption, BoxIcon::Error};
}

BoxText CopySucceededBox(bool undoable) {
  const char* undoHint = undoable ? "\n\nUndo available via Edit \xE2\x86\x92 Undo (Ctrl+Z)." : "";
  return {std::string("File copied successfully.") + undoHint, "Success", BoxIcon::Information};
}

std::optional<ResultCopyPlan> PlanResultCopy(const ComparisonResult& row, const std::vector<SourceLocation>& sources,
                                             const std::vector<ComparisonResult>& rows, size_t from, size_t to) {
  // Both positions must index the row's instances; out of range gives nullopt rather than a
  // refusal box.
  if (row.instances.size() < 2 || from >= row.instances.size() || to >= row.instances.size()) return std::nullopt;
  ResultCopyPlan plan;
  const FileInstance& source = row.instances[from];
  if (!source.exists || source.absolutePath.empty()) {
    plan.refusal = SourceMissingBox();
    return plan;
  }
  plan.source = source.absolutePath;
  plan.destination = DestinationOf(row, sources, rows, to);
  // An empty destination is logged and turned into a refusal, but the plan still carries the
  // source path.
  if (plan.destination.empty()) {
    Logger::Instance().Error("MainFrame: copy destination refused for " + row.relativePath);
    plan.refusal = CopyFailedBox();
  }
  return plan;
}

bool BackUpBeforeOverwrite(const std::string& destination, FileVersionStore& store, FileOperationHistory& history,
                           bool* backedUp) {
  std::error_code ec;
  // symlink_status does not follow links, so a link at the destination, even a dangling one,
  // counts as a file to back up.
  const bool exists = std::filesystem::exists(std::filesystem::symlink_status(destination, ec));
  if (backedUp) *backedUp = exists;
  if (!exists) return true;
  store.SaveVersion(destination, "copy_overwrite");
  return history.RecordCopy(destination);
}

}  // namespace Tarnwell
