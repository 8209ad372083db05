#include "compare/model/patch_file_pairs.h"

namespace Tarnwell {
namespace {

// The local path of the row's file in source index, or empty when it is not there.
std::string LocalPathIn(const ComparisonResult& row, size_t index, size_t sourceCount) {
  if (index >= sourceCount || !row.ExistsIn(index)) return {};
  return row.instances[index].absolutePath;
}

}  // namespace

std::vector<PatchFilePair> BuildFilePairs(const std::vector<ComparisonResult>& rows, size_t sourceCount) {
  std::vector<PatchFilePair> pairs;
  for (const ComparisonResult& row : rows) {
    if (row.ExistingCount() < 2) continue;
    PatchFilePair pair{row.relativePath, LocalPathIn(row, 0, sourceCount), LocalPathIn(row, 1, sourceCount)};
    if (pair.oldPath.empty() && pair.newPath.empty()) continue;
    pairs.push_back(std::move(pair));
  }
  return pairs;
}

}  // namespace Tarnwell
