#include "mainwindow/model/searchable_copies.h"

#include "mainwindow/model/resolve_local_copy.h"

namespace Tarnwell {

SearchableCopies CollectSearchableCopies(const std::vector<ComparisonResult>& rows, SourceCopies& copies) {
  SearchableCopies found;
  for (const ComparisonResult& row : rows) {
    for (size_t position = 0; position < row.instances.size(); ++position) {
      const std::string path = ResolveLocalCopy(row, position, copies);
      if (path.empty()) continue;
      found.filePaths.push_back(path);
      found.displayNames.push_back(row.relativePath);
    }
  }
  return found;
}

}  // namespace Tarnwell
