#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cli/source_copies.h"
#include "dialogs/model/box_text.h"
#include "records/comparison_result.h"
#include "records/source_location.h"

namespace Tarnwell {

// The merge commands on the selected row: Three-Way Merge (6029) of its first two present
// versions against a BASE file the user picks, and N-Way Merge (6030) of every source's version.

inline constexpr const char* kSelectBaseFileMessage = "Select BASE file (common ancestor)";
inline constexpr const char* kSaveMergedResultMessage = "Save merged result";
inline constexpr const char* kMergeFileWildcard = "All files (*.*)|*.*";

// "Error" / "Need at least 2 file versions for merge.".
BoxText TooFewVersionsBox();
// "Error" / "N-Way Merge requires at least 2 sources.".
BoxText TooFewSourcesBox();
// "Success" / "Merge completed successfully!".
BoxText ThreeWayMergeDoneBox();
// "Success" / "N-Way Merge completed successfully!\n\nMerged <count> sources into: <path>".
BoxText NWayMergeDoneBox(size_t count, const std::string& path);
// "Error" / "Failed to save merged file".
BoxText MergeSaveFailedBox();

// The two versions a three-way merge takes: in source order, the first two instances that
// exist and whose local copy (ResolveLocalCopy through providers) is a file; later ones are
// ignored and missing ones skipped. Nothing when there are fewer than two.
struct ThreeWayVersions {
  std::string left;
  std::string right;
};
std::optional<ThreeWayVersions> PickThreeWayVersions(const ComparisonResult& row, SourceCopies& providers);

// What a merge dialog is given: one label, path and whole text (bytes as read) per version.
struct MergeInputs {
  std::vector<std::string> labels;
  std::vector<std::string> paths;
  std::vector<std::string> texts;
  std::optional<BoxText> refusal;  // set: shown instead of the merge
};

// BASE, LEFT and RIGHT, labelled "Base", "Left" and "Right", read in that order; the first that
// cannot be read refuses with "File Access Error" / "Could not open the BASE file." (LEFT,
// RIGHT).
MergeInputs ReadThreeWayInputs(const std::string& base, const ThreeWayVersions& versions);

// One version per source of sources, labelled by its display name: a source without the file
// takes part as an empty text with an empty path; a source whose instance exists but whose copy
// cannot be had or read refuses with "File Access Error" / "Could not read the version of source
// <n>." (n from 1), so that no version is ever merged as empty by mistake.
MergeInputs GatherNWayInputs(const ComparisonResult& row, const std::vector<SourceLocation>& sources,
                             SourceCopies& providers);

// The file a merge saves: the merge's text (LF line ends), with CR LF line ends when one of the
// versions it merged takes them, so CR LF files come back as they were.
std::string MergedFileBytes(const std::string& merged, const std::vector<std::string>& versions);

// Writes bytes over path atomically; success when written, else MergeSaveFailedBox.
BoxText SaveMergedFile(const std::string& path, const std::string& bytes, const BoxText& success);

}  // namespace Tarnwell
