#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/patch_reader.h"
#include "compare/model/patch_texts.h"
#include "compare/model/styled_pane_line.h"

namespace Tarnwell {

// What the patch viewer (PatchViewerDialog) shows, without a window: the folder tree of a
// patch's files and each file's hunks side by side.

inline constexpr char kViewerTitlePrefix[] = "Patch Viewer - ";
inline constexpr char kSelectFileToView[] = "Select a file to view diff";
inline constexpr char kBeforeLabel[] = "Before (removed)";
inline constexpr char kAfterLabel[] = "After (added)";
inline constexpr char kApplyToDirectoryLabel[] = "Apply to Directory...";
inline constexpr char kApplyToDirectoryPrompt[] = "Apply patch to directory";
inline constexpr char kViewerApplied[] = "Patch applied successfully.";
inline constexpr char kNothingToApply[] = "Nothing to apply.";
inline constexpr char kPatchTreeRoot[] = "Patch";
inline constexpr char kBinaryBefore[] = "[Binary file]";
inline constexpr char kBinaryAfter[] = "[Binary file changed]";

inline constexpr RgbColour kRemovedLineBackground{255, 220, 220};
inline constexpr RgbColour kAddedLineBackground{220, 255, 220};
inline constexpr RgbColour kFillerBackground{240, 240, 240};
inline constexpr RgbColour kContextLineBackground{255, 255, 255};
inline constexpr RgbColour kHunkHeaderBackground{210, 230, 255};
inline constexpr RgbColour kHunkHeaderText{50, 50, 150};

// "%zu file(s) in patch"
std::string PatchFileCountText(size_t entries);
// "Some files failed to apply:\n\n" and each message on a line of its own.
std::string ViewerApplyErrorsMessage(const std::vector<std::string>& messages);

// The path an entry is shown under: its target path, else its new path, with "\" read as "/".
std::string EntryDisplayPath(const PatchFileEntry& entry);

// The entry's added and removed lines over all its hunks.
struct ChangedLineCounts {
  int32_t added = 0;
  int32_t removed = 0;
};
ChangedLineCounts CountChangedLines(const PatchFileEntry& entry);

// "%s  |  %d hunk(s)  |  +%d -%d lines" for the entry.
std::string EntrySummaryText(const PatchFileEntry& entry);

// One item of the folder tree: the root (parent -1), a folder or a file (entry set).
struct PatchTreeNode {
  int32_t parent = -1;  // index of the parent node
  std::string label;
  int32_t entry = -1;   // index into the entries for a file item, -1 for the root and folders
  bool operator==(const PatchTreeNode&) const = default;
};

// The tree of entries: none for no entries, else the root "Patch" first, then folders and files
// in order of first appearance (each node after its parent), folders shared by the files below
// them. A file is labelled with its name and " (+A -R)", or " [binary]".
std::vector<PatchTreeNode> BuildPatchTree(const std::vector<PatchFileEntry>& entries);

// The Before and After panes of one entry, row by row: per hunk its header on both sides,
// context on both sides, each change block's removed lines beside its added lines with grey
// fillers where one side has run out, and one filler row at the end; "\" markers are left out.
// A binary entry shows "[Binary file]" beside "[Binary file changed]".
struct SideBySideLines {
  std::vector<StyledLine> before;
  std::vector<StyledLine> after;
};
SideBySideLines SideBySideOf(const PatchFileEntry& entry);

}  // namespace Tarnwell
