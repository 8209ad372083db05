#include "sources/local_file_provider.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "core/logger.h"
#include "core/thread_pool.h"
#include "platform/path_checks.h"
#include "sources/filter_rules.h"
#include "sources/local_folder_walk.h"

namespace Tarnwell {
namespace {

[[noreturn]] void ThrowWalkError(const std::string& what, const std::string& path, int error) {
  throw std::filesystem::filesystem_error("LocalFileProvider: " + what, path,
                                          std::error_code(error, std::generic_category()));
}

// Threads of its own that one listing may use beside the calling one: sources are listed
// side by side on the pool, so each takes a share of it.
size_t WalkHelpers() {
  constexpr size_t kMostHelpers = 3;
  return std::min(kMostHelpers, ThreadPool::Instance()->WorkerCount() / 3);
}

// True when location is a folder (links followed), false when it is missing or not a
// folder; any other failure of the test throws.
bool IsExistingFolder(const std::string& location) {
  struct stat st;
  if (::stat(location.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  if (errno == ENOENT || errno == ENOTDIR) return false;
  ThrowWalkError("cannot test folder", location, errno);
}

// The folder path with trailing slashes removed ("/" stays "/").
std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::vector<FileInfo> LocalFileProvider::ListFiles(const SourceLocation& source, const ScanOptions& options,
                                                   ProgressCallback progress) {
  if (source.type != LOCAL_PATH) return {};
  if (!IsExistingFolder(source.location)) {
    Logger::Instance().Warning("LocalFileProvider: Directory not found: " + source.location);
    Report(progress, "Directory not found: " + source.location, 0);
    return {};
  }
  Report(progress, "Scanning: " + source.displayName, 10);
  std::vector<FileInfo> files;
  ScanFolder(WithoutTrailingSlashes(source.location), files, CompiledFilterRules(options.filters), options.recursive,
             progress, options.cancel);
  Report(progress, "Found " + std::to_string(files.size()) + " files", 100);
  return files;
}

void LocalFileProvider::ScanFolder(const std::string& root, std::vector<FileInfo>& files,
                                   const CompiledFilterRules& rules, bool recursive,
                                   const ProgressCallback& progress, const std::atomic<char>* cancel) {
  WalkLocalFolder(root, files, rules, recursive, progress, cancel, WalkHelpers());
}

std::string LocalFileProvider::GetFilePath(const SourceLocation& source, const std::string& relativePath) {
  const std::string& root = source.location;
  // The listed case, joined without parsing both into path components (the content check
  // asks once per file); anything else as std::filesystem::path joins it.
  if (root.empty() || relativePath.empty() || relativePath.front() == '/')
    return (std::filesystem::path(root) / relativePath).string();
  return JoinPath(root, relativePath);
}

}  // namespace Tarnwell
