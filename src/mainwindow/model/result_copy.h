#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/file_operation_history.h"
#include "core/file_version_store.h"
#include "dialogs/model/box_text.h"
#include "records/comparison_result.h"
#include "records/source_location.h"

namespace Tarnwell {

// The copy commands on the selected row (Copy to Right 6026: source 1 over source 2; Copy to
// Left 6027: source 2 over source 1) and their message boxes.

// "Copy Failed" / "Source file does not exist.".
BoxText SourceMissingBox();
// "Copy Failed" / "Could not copy the file.\n\nCheck that the destination directory is writable
// and has enough space.".
BoxText CopyFailedBox();
// "Success" / "File copied successfully.\n\nUndo available via Edit → Undo (Ctrl+Z).", the
// undo sentence only when the copy replaced a file (undoable): a new file has no undo, and
// Edit → Undo would undo an older operation instead.
BoxText CopySucceededBox(bool undoable);

// What a copy command does with its row, decided before anything is written.
struct ResultCopyPlan {
  std::string source;       // the file copied
  std::string destination;  // the file written
  std::optional<BoxText> refusal;  // set: shown instead, and nothing is written
};

// The copy of row's file from source position `from` to position `to`. Nothing (nullopt) for
// a row with fewer than two instances. A source instance that does not exist or has no local
// path is refused with SourceMissingBox. The destination is written only into a local folder
// source (type LOCAL_PATH) of sources, at the path the sync's destination rule names
// (SyncDestinationPath over rows, which tell the folders alignment stripped), after the row's
// path passed IsPlainRelativePath; any other destination is refused with CopyFailedBox.
std::optional<ResultCopyPlan> PlanResultCopy(const ComparisonResult& row, const std::vector<SourceLocation>& sources,
                                             const std::vector<ComparisonResult>& rows, size_t from, size_t to);

// Before a copy replaces the file at destination: a version of it in store ("copy_overwrite",
// kept or not by the store's settings) and its backup in history (a batch "File copy" outside
// an open batch). Nothing when no file is there. False when the undo backup failed: the copy
// must not go ahead, since its success message promises an undo. *backedUp (when given) tells
// whether there was a file to back up.
bool BackUpBeforeOverwrite(const std::string& destination, FileVersionStore& store, FileOperationHistory& history,
                           bool* backedUp = nullptr);

}  // namespace Tarnwell
