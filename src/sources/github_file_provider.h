#pragma once
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "records/source_provider.h"
#include "sources/github_client.h"

namespace Tarnwell {

// The provider of GitHub sources (types GITHUB_REPO and GITHUB_URL): the recursive tree of
// a branch, listed without downloading; a file is downloaded on demand into a cache below
// the working directory, "./github_cache/<owner>/<repo>/<blob sha>", which later runs
// reuse. The blob SHA names the bytes, so a branch that moved on never serves a stale copy,
// and a download whose bytes are not that blob is never stored. One provider may serve
// several branches of a repository.
class GitHubFileProvider : public ISourceProvider {
 public:
  // A client with the token (none when empty) and the cache folder "./github_cache".
  explicit GitHubFileProvider(const std::string& token = std::string());

  // The files of the source's branch that pass the filter rules, in tree order. The blob
  // SHAs of the whole listing are kept for GetFilePath.
  std::vector<FileInfo> ListFiles(const SourceLocation& source, const ScanOptions& options,
                                  ProgressCallback progress) override;

  // The cached copy of relativePath, downloaded first when nothing exists at its cache
  // path; empty when the path is refused or the file cannot be fetched. A path that was not
  // listed has its blob SHA asked from the contents API once. Safe to call from several
  // threads.
  std::string GetFilePath(const SourceLocation& source, const std::string& relativePath) override;

  // The blob SHA that the listing gave relativePath; empty for a path it did not list.
  std::string ContentId(const SourceLocation& source, const std::string& relativePath) override;

  bool CanCompareContent() override { return true; }
  std::string GetName() override { return "GitHubFileProvider"; }

  // Where relativePath's copy lives: cache folder / owner / repo / blob SHA. Empty when
  // owner or repo is not a valid GitHub name, the path is empty, rooted or has a ".."
  // component, or no blob SHA is known for it.
  std::filesystem::path CachePath(const SourceLocation& source, const std::string& relativePath);

 private:
  struct CachedFile {
    std::filesystem::path path;
    std::string blobSha;
  };

  std::optional<CachedFile> Locate(const SourceLocation& source, const std::string& relativePath);
  bool DownloadToCache(const SourceLocation& source, const std::string& relativePath, const CachedFile& target);
  std::string ListingKey(const SourceLocation& source);

  GitHubClient client_;
  std::string cacheDir_ = "./github_cache";
  std::mutex mutex_;  // guards blobShas_
  std::map<std::string, std::map<std::string, std::string>> blobShas_;  // listing key -> path -> blob SHA
};

}  // namespace Tarnwell
