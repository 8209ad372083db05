#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "records/source_provider.h"
#include "sources/git_repository_cache.h"

namespace Tarnwell {

// The provider of Git sources (type GIT_REPO): one branch, tag or commit of a local
// repository, read without a checkout. A comparison's content check reads blobs straight
// from the object store (ReadContent); the copies viewers and reports open are extracted on
// demand into a content-addressed cache, CacheAppFolder() + "/git/<blob id>/<name>", which later runs
// reuse: a blob id names its bytes, so a cached copy never goes stale and two repositories
// or refs can never serve each other's files. Each provider trims the cache to
// CacheMaxBytes() when it is made, oldest copies first.
class GitFileProvider : public ISourceProvider {
 public:
  GitFileProvider();

  // The blobs of the source's tree that pass the filter rules, in tree order; an empty
  // list for a source of another type.
  std::vector<FileInfo> ListFiles(const SourceLocation& source, const ScanOptions& options,
                                  ProgressCallback progress) override;

  // The cached copy of relativePath, extracted first when absent; empty when the path is
  // refused, names no blob, or cannot be written. Safe to call from several threads.
  std::string GetFilePath(const SourceLocation& source, const std::string& relativePath) override;

  // The blob at relativePath read straight from the object store, with no cached copy.
  bool ReadContent(const SourceLocation& source, const std::string& relativePath, std::string& content) override;

  // The blob id at relativePath in the source's tree; empty for a path it lacks.
  std::string ContentId(const SourceLocation& source, const std::string& relativePath) override;

  bool CanCompareContent() override { return true; }
  std::string GetName() override { return "GitFileProvider"; }

  // Where relativePath's copy lives: cache folder / blob id / file name. Empty for a
  // rooted path, one with a ".." component, or one that names no blob in the tree.
  std::filesystem::path CachePath(const SourceLocation& source, const std::string& relativePath);

 private:
  GitRepositoryCache repositories_;
  std::string cacheDir_;  // empty when there is no cache folder: nothing is extracted
};

}  // namespace Tarnwell
