#pragma once
#include <set>
#include <string>
#include <vector>

#include "records/comparison_result.h"
#include "records/filter_rule.h"
#include "records/source_location.h"

namespace Tarnwell {

// The folders offered for exclusion, sorted byte by byte.
using FolderSet = std::set<std::string>;

// The folder of every row: its path before the last "/" or "\" (rows without one add nothing).
FolderSet FoldersOfResultRows(const std::vector<ComparisonResult>& rows);

// Every folder below the local-folder sources, relative to its source ("a", "a/b"). Symbolic
// links are not followed, unreadable folders are skipped and the walk goes at most
// kMaxExclusionWalkDepth levels down; an error ends the walk of that source only.
FolderSet FoldersOfSourceTrees(const std::vector<SourceLocation>& sources);
inline constexpr int kMaxExclusionWalkDepth = 64;

// One node of the exclusion tree: the folder path it stands for, its label and its parent's
// index in the node list (-1: under the hidden root).
struct ExclusionTreeNode {
  std::string key;
  std::string label;
  int parent = -1;
};

// The tree of the folder set, parents before children: each path split at "/" into its
// non-empty parts, a node per new prefix; a path whose parts do not give back the whole path
// (empty parts, or "\" separators) is split again at "\" from the root.
std::vector<ExclusionTreeNode> BuildExclusionTree(const FolderSet& folders);

// Appends "<key>/*" as an exclude wildcard for every key that no exclude rule has as its
// pattern yet; the number appended.
int AddFolderExclusions(std::vector<FilterRule>& filters, const std::vector<std::string>& keys);

// Which suggested patterns start checked: those that some rule already has as its pattern.
std::vector<bool> SuggestionsAlreadyPresent(const std::vector<FilterRule>& filters,
                                            const std::vector<std::string>& patterns);

// Appends each pattern that no rule has yet as an exclude wildcard; the number appended.
int AddSuggestedPatterns(std::vector<FilterRule>& filters, const std::vector<std::string>& patterns);

// The status after a suggestion was taken: none added, or how many.
std::string SuggestedPatternsStatusText(int added);

// "%d folder exclusion(s) added. Run comparison to apply."
std::string FolderExclusionsAddedText(int added);
// "%zu folders found"
std::string FoldersFoundText(size_t count);

inline constexpr const char* kExcludeFoldersTitle = "Exclude Folders";
inline constexpr const char* kNoFoldersFoundText =
    "No folders found. Configure source paths first or run a comparison.";
inline constexpr const char* kSelectFoldersTitle = "Select Folders to Exclude";
inline constexpr const char* kSelectFoldersText =
    "Click folders to select/deselect. Selected folders will be excluded from comparison.";
inline constexpr const char* kSuggestPatternsTitle = "Suggest Ignore Patterns";
inline constexpr const char* kNoSuggestionsText =
    "No pattern suggestions yet.\n\nSave and run a few sessions with exclude filters configured, and Tarnwell will "
    "suggest the most commonly used patterns here.";
inline constexpr const char* kSuggestPatternsText =
    "Select patterns to add to your current exclude filters.\n(These are the most frequently used patterns across "
    "all your saved sessions.)";
inline constexpr int kMaxSuggestedPatterns = 20;

}  // namespace Tarnwell
