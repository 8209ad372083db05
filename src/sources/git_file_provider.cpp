/*
 * Serves GIT_REPO sources. Listing goes through the GitRepositoryCache and then the filter rules.
 * Content reads take blobs straight from the object store. File paths point into a cache folder of
 * extracted blobs, laid out by blob id. The constructor sets cacheDir_, which CachePath needs.
 * GetFilePath extracts a blob only when its cached copy is absent.
 */
#include "sources/git_file_provider.h"

#include "core/logger.h"
#include "platform/cache_trim.h"
#include "platform/path_checks.h"
#include "platform/user_folders.h"
#include "sources/filter_rules.h"

namespace Tarnwell {

std::vector<FileInfo> GitFileProvider::ListFiles(const SourceLocation& source, const ScanOptions& options,
                                                 ProgressCallback progress) {
  if (source.type != GIT_REPO) return {};
  if (progress) progress("Reading Git repository: " + source.displayName, 10);
  std::vector<FileInfo> listed = repositories_.ListTree(source, progress);
  CompiledFilterRules rules(options.filters);
  std::vector<FileInfo> kept;
  kept.reserve(listed.size());
  // Files are filtered on relativePath. A kept record is moved out of listed, which is discarded
  // afterwards.
  for (FileInfo& file : listed)
    if (rules.Passes(file.relativePath)) kept.push_back(std::move(file));
  if (progress) progress("Found " + std::to_string(kept.size()) + " files", 100);
  return kept;
}

GitFileProvider::GitFileProvider() {
  const std::string caches = CacheAppFolder();
  // Without a cache folder, cacheDir_ stays empty, the trim is skipped, and CachePath later
  // returns nothing.
  if (caches.empty()) return;
  cacheDir_ = caches + "/git";
  TrimCacheFolder(cacheDir_, CacheMaxBytes());
}

std::filesystem::path GitFileProvider::CachePath(const SourceLocation& source, const std::string& relativePath) {
  // The path check comes before any repository lookup, so a rooted or ".." path never reaches the
  // tree.
  if (cacheDir_.empty() || !IsSafeRelativePath(relativePath)) return {};
  std::string blobId = repositories_.FindBlobId(source, relativePath);
  if (blobId.empty()) return {};
  size_t slash = relativePath.rfind('/');
  // Only the last component is kept. For example, "src/a.c" with blob id B maps to
  // cacheDir_/B/a.c.
  std::string name = slash == std::string::npos ? relativePath : relativePath.substr(slash + 1);
  return std::filesystem::path(cacheDir_) / blobId / name;
}

bool GitFileProvider::ReadContent(const SourceLocation& source, const std::string& relativePath,
                                  std::string& content) {
  return source.type == GIT_REPO && IsSafeRelativePath(relativePath) &&
         repositories_.ReadBlob(source, relativePath, content);
}

std::string GitFileProvider::ContentId(const SourceLocation& source, const std::string& relativePath) {
  if (source.type != GIT_REPO) return std::string();
  return repositories_.FindBlobId(source, relativePath);
}

std::string GitFileProvider::GetFilePath(const SourceLocation& source, const std::string& relativePath) {
  std::filesystem::path path = CachePath(source, relativePath);
  if (path.empty()) return std::string();
  std::error_code ec;
  std::filesystem::file_status status = std::filesystem::symlink_status(path, ec);
  // Only a real inspection error aborts. A not_found status falls through to extraction.
  if (ec && status.type() != std::filesystem::file_type::not_found) {
    Logger::Instance().Warning("GitFileProvider: cannot inspect " + path.string() + ": " + ec.message());
    return std::string();
  }
  // Any existing entry is reused as is, because its blob id fixes its bytes.
  if (std::filesystem::exists(status)) return path.string();
  return repositories_.WriteBlobToFile(source, relativePath, path.string()) ? path.string() : std::string();
}

}  // namespace Tarnwell
