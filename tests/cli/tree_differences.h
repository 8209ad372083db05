#pragma once
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Tarnwell::TestKit {

// The paths two sources hold differently, with how: 'M' both hold it and their copies
// differ, 'A' only the second holds it, 'D' only the first.
using TreeDifferences = std::set<std::pair<std::string, char>>;

// What the built tarnwell-cli finds: "compare <sources>" then "export csv" at its prompt,
// in the working directory; every row that is not identical. Fails the test when the
// comparison fails.
TreeDifferences ConsoleDifferences(const std::vector<std::string>& sources);

// What `diff -rq left right` finds (no folder may exist on one side only).
TreeDifferences DiffRqDifferences(const std::string& left, const std::string& right);

// What `git diff --name-status from to` finds in the repository at workTree.
TreeDifferences GitNameStatusDifferences(const std::string& workTree, const std::string& from, const std::string& to);

}  // namespace Tarnwell::TestKit
