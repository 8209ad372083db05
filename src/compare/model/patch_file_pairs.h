#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "records/comparison_result.h"

namespace Tarnwell {

// One file of a comparison that the patch generator diffs: source 1's copy against source 2's.
struct PatchFilePair {
  std::string relativePath;  // the row's path, UTF-8
  std::string oldPath;       // the file in source 1; empty when source 1 lacks it
  std::string newPath;       // the file in source 2; empty when source 2 lacks it
  bool operator==(const PatchFilePair&) const = default;
};

// One pair per row that at least two sources hold and whose source 1 or source 2 copy is a
// local file, in row order. Sources after the second never take part: a row held only by
// sources 3 and 4 gives no pair, one held by sources 1 and 3 a pair without newPath.
std::vector<PatchFilePair> BuildFilePairs(const std::vector<ComparisonResult>& rows, size_t sourceCount);

}  // namespace Tarnwell
