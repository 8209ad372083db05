#pragma once
#include <string>
#include <vector>

#include "records/comparison_result.h"
#include "support/file_trees.h"

namespace Tarnwell::TestKit {

// Two small source trees for the patch windows: changed, identical, added and removed files,
// CR LF lines, a last line without a line feed, a name with a blank and a nested folder.
const FileTree& PatchOldTree();
const FileTree& PatchNewTree();

// The rows of a comparison of the local folders roots (source i is roots[i]; an empty root has
// no files): one row per path that any of them holds, in path order.
std::vector<ComparisonResult> RowsOf(const std::vector<std::string>& roots);

// A patch that reaches outside the folder it is applied to: "../evil" and the absolute path
// outside, each creating a file, and "inside.txt" created beside them.
std::string EscapingPatch(const std::string& outside);

}  // namespace Tarnwell::TestKit
