#pragma once
#include <string>
#include <vector>

#include "engine/alignment_result.h"

namespace Tarnwell {

// The BEFORE and AFTER trees of the alignment dialog: sample folders of the proposal drawn
// as a tree, with the folder levels a source strips marked in its BEFORE tree.

inline constexpr size_t kMaxTreeSamples = 15;

// One item of a sample tree.
struct SampleTreeItem {
  std::string text;          // one folder name
  bool highlighted = false;  // one of the stripped levels: drawn red and bold
  std::vector<SampleTreeItem> children;
  bool operator==(const SampleTreeItem&) const = default;
};

// The paths every tree shows: the first kMaxTreeSamples of the proposal's sample folders.
std::vector<std::string> TreeSamplePaths(const AlignmentResult& proposal);

// How many leading levels a strip prefix removes: its '/' plus one, so "main/" counts two
// (a backslash belongs to a name); 0 for an empty prefix.
size_t StripLevels(const std::string& prefix);

// The items below the tree's hidden root. Each path is split at '/' (a backslash belongs to
// a name; empty parts dropped, empty paths skipped) and merged into the items made so far, matching names
// exactly; an item made at a level below highlightDepth is highlighted, and an item that a
// later path reaches again keeps the look it was made with.
std::vector<SampleTreeItem> BuildSampleTree(const std::vector<std::string>& paths, size_t highlightDepth);

}  // namespace Tarnwell
