/*
 * Serves GitHub files through a cache addressed by content. ListFiles records each listed path's
 * blob SHA under a key made of owner/repo plus the resolved branch. Locate turns a path into
 * cacheDir/owner/repo/sha, asking the contents API once for a SHA the listing lacked. GetFilePath
 * returns that path when something already exists there, and otherwise downloads into it while the
 * client checks the bytes against the SHA. blobShas_ is shared between threads and is only touched
 * under mutex_; the network calls run outside the lock.
 */
#include "sources/github_file_provider.h"

#include "core/logger.h"
#include "platform/ascii_text.h"
#include "platform/git_blob_id.h"
#include "platform/path_checks.h"
#include "sources/filter_rules.h"
#include "sources/github_url.h"

namespace Tarnwell {

GitHubFileProvider::GitHubFileProvider(const std::string& token) {
  if (!token.empty()) client_.SetToken(token);
}

// The newline separates repository from branch, so owner "a", repo "b" on branch "main" gives
// "a/b\nmain"; ResolveBranch may ask the API once for the default branch.
std::string GitHubFileProvider::ListingKey(const SourceLocation& source) {
  return source.owner + "/" + source.repo + "\n" + client_.ResolveBranch(source);
}

std::vector<FileInfo> GitHubFileProvider::ListFiles(const SourceLocation& source, const ScanOptions& options,
                                                    ProgressCallback progress) {
  std::vector<FileInfo> listed = client_.ListRepositoryFiles(source, progress);
  // An empty listing, from a failure or an empty tree, leaves any earlier SHA map for this key in
  // place instead of clearing it.
  if (!listed.empty()) {
    std::map<std::string, std::string> shas;
    for (const FileInfo& file : listed) shas[file.relativePath] = file.hash;
    const std::string key = ListingKey(source);
    std::lock_guard<std::mutex> guard(mutex_);
    blobShas_[key] = std::move(shas);
  }
  // Filtering runs after the SHAs are stored, so files the filters drop still have a known SHA for
  // later lookups.
  CompiledFilterRules rules(options.filters);
  std::vector<FileInfo> kept;
  kept.reserve(listed.size());
  for (FileInfo& file : listed)
    if (rules.Passes(file.relativePath)) kept.push_back(std::move(file));
  return kept;
}

std::string GitHubFileProvider::ContentId(const SourceLocation& source, const std::string& relativePath) {
  const std::string key = ListingKey(source);
  std::lock_guard<std::mutex> guard(mutex_);
  auto listing = blobShas_.find(key);
  if (listing == blobShas_.end()) return std::string();
  auto found = listing->second.find(relativePath);
  // Only a hash that passes IsGitObjectId is reported, and it is lower-cased; anything else reads
  // as empty, like an unlisted path, and no contents-API request is made for it.
  if (found == listing->second.end() || !IsGitObjectId(found->second)) return std::string();
  return AsciiLower(found->second);
}

std::optional<GitHubFileProvider::CachedFile> GitHubFileProvider::Locate(const SourceLocation& source,
                                                                         const std::string& relativePath) {
  // Owner and repo become directories of the cache path and relativePath goes into API requests,
  // so all three are checked before anything else.
  if (!ValidateGitHubName(source.owner, nullptr) || !ValidateGitHubName(source.repo, nullptr) ||
      !IsSafeRelativePath(relativePath))
    return std::nullopt;
  const std::string key = ListingKey(source);
  std::string sha;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    auto listing = blobShas_.find(key);
    if (listing != blobShas_.end()) {
      auto found = listing->second.find(relativePath);
      if (found != listing->second.end()) sha = found->second;
    }
  }
  // A path missing from the listing costs one contents-API request; a valid answer is stored so
  // later calls skip it, while a failed one is not stored and is asked again next time.
  if (sha.empty()) {
    sha = client_.GetFileSHA(source.owner, source.repo, relativePath, client_.ResolveBranch(source));
    if (IsGitObjectId(sha)) {
      std::lock_guard<std::mutex> guard(mutex_);
      blobShas_[key][relativePath] = sha;
    }
  }
  if (!IsGitObjectId(sha)) return std::nullopt;
  // The file is named by the blob SHA, so a path whose content changed maps to a new file, and
  // identical content under two paths of one repository shares a file.
  return CachedFile{std::filesystem::path(cacheDir_) / source.owner / source.repo / sha, sha};
}

std::filesystem::path GitHubFileProvider::CachePath(const SourceLocation& source, const std::string& relativePath) {
  std::optional<CachedFile> file = Locate(source, relativePath);
  return file ? file->path : std::filesystem::path();
}

bool GitHubFileProvider::DownloadToCache(const SourceLocation& source, const std::string& relativePath,
                                         const CachedFile& target) {
  std::error_code ec;
  // create_directories reports no error when the folders already exist, so only a real failure
  // stops the download.
  std::filesystem::create_directories(target.path.parent_path(), ec);
  if (ec) {
    Logger::Instance().Error("GitHubFileProvider: cannot create " + target.path.parent_path().string() + ": " +
                             ec.message());
    return false;
  }
  // Passing the blob SHA makes DownloadFile reject bytes whose Git blob id differs, so nothing is
  // stored under a wrong name.
  return client_.DownloadFile(source, relativePath, target.path.string(), target.blobSha);
}

std::string GitHubFileProvider::GetFilePath(const SourceLocation& source, const std::string& relativePath) {
  std::optional<CachedFile> file = Locate(source, relativePath);
  if (!file) return std::string();
  std::error_code ec;
  // symlink_status inspects the entry itself without following a link; a missing file may still
  // set ec, so only errors with another status abort.
  std::filesystem::file_status status = std::filesystem::symlink_status(file->path, ec);
  if (ec && status.type() != std::filesystem::file_type::not_found) {
    Logger::Instance().Warning("GitHubFileProvider: cannot inspect " + file->path.string() + ": " + ec.message());
    return std::string();
  }
  // An existing entry is returned without rereading it, since the download only creates it after
  // the SHA check.
  if (std::filesystem::exists(status)) return file->path.string();
  return DownloadToCache(source, relativePath, *file) ? file->path.string() : std::string();
}

}  // namespace Tarnwell
