#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/model/box_text.h"
#include "records/comparison_result.h"
#include "records/source_location.h"

namespace Tarnwell {

// What the main window's rename command decides: which files of a row it renames, whether a
// typed name is usable, the renames themselves and what they change in the row.

// The instances a rename changes, in source order: those that exist, have an absolute path and
// belong to a local-folder source.
std::vector<size_t> RenameTargets(const ComparisonResult& row, const std::vector<SourceLocation>& sources);

// What the typed name asks for, white space trimmed at both ends: nothing (empty, or the
// current name exactly), a refused name (one holding '/', '\' or ':'), or this rename.
enum class NewNameVerdict { Unchanged, Invalid, Rename };
struct NewFileName {
  NewNameVerdict verdict = NewNameVerdict::Unchanged;
  std::string name;  // trimmed
};
NewFileName CheckNewFileName(const std::string& typed, const std::string& currentName);

// The renames of one row: each target's file renamed in its own folder, never replacing a
// file of the new name.
struct RenameOutcome {
  std::string newName;
  std::vector<std::pair<size_t, std::string>> renamed;  // instance index and its new path
  std::vector<std::string> failedSources;               // display names, "Source <n>" for none
};
RenameOutcome RenameInSources(const ComparisonResult& row, const std::vector<SourceLocation>& sources,
                              const std::vector<size_t>& targets, const std::string& newName);

// Applies outcome to a copy of the row: the renamed instances' paths (absolute and listed), and
// the row's relative path when no source failed, so the row never names a file some source
// still holds under the old name.
void ApplyRename(ComparisonResult& row, const RenameOutcome& outcome);

// The texts of the command.
inline constexpr const char* kSelectFileToRename = "Select a file to rename.";
BoxText RenameLocalOnlyBox();
BoxText InvalidFileNameBox();
// "Rename failed in:\n" and one line "  <name>\n" per failed source.
BoxText RenameFailedBox(const RenameOutcome& outcome);
std::string RenamedStatusText(const std::string& newName);
inline constexpr size_t kMaxFileNameLength = 260;

}  // namespace Tarnwell
