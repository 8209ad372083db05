/*
 * Finds a local file for one source's copy of a row: the recorded path when usable, else what the
 * provider fetches.
 */
#include "mainwindow/model/resolve_local_copy.h"

#include <sys/stat.h>

namespace Tarnwell {

namespace {

bool IsFileAt(const std::string& path) {
  struct stat info {};
  // A failed stat and a directory both count as no file, so the caller falls through to the
  // provider.
  return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

}  // namespace

std::string ResolveLocalCopy(const ComparisonResult& row, size_t position, SourceCopies& providers) {
  if (!row.ExistsIn(position)) return {};
  const FileInstance& instance = row.instances[position];
  if (!instance.absolutePath.empty() && IsFileAt(instance.absolutePath)) return instance.absolutePath;
  return providers.LocalPath(position, instance);
}

}  // namespace Tarnwell
