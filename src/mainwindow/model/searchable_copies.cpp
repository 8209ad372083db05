#include "mainwindow/model/searchable_copies.h"

#include <filesystem>
#include <system_error>
#include <unordered_set>

#include "mainwindow/model/resolve_local_copy.h"

namespace Tarnwell {
namespace {

// A local source answers with its own path whether or not a file is still there.
bool IsReadableFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

SearchableCopies CollectSearchableCopies(const std::vector<ComparisonResult>& rows, SourceCopies& copies) {
  SearchableCopies found;
  std::unordered_set<std::string> collected;
  for (const ComparisonResult& row : rows) {
    for (size_t position = 0; position < row.instances.size(); ++position) {
      const std::string path = ResolveLocalCopy(row, position, copies);
      if (!IsReadableFile(path) || !collected.insert(path).second) continue;
      found.filePaths.push_back(path);
      found.displayNames.push_back(row.relativePath);
    }
  }
  return found;
}

}  // namespace Tarnwell
