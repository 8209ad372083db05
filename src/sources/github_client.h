#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/http_client.h"
#include "records/source_provider.h"
#include "sources/github_tree.h"

namespace Tarnwell {

// Settings that name the two endpoints, and their defaults (GitHub's own hosts).
inline constexpr const char* kGitHubApiUrlSetting = "GitHub/ApiUrl";
inline constexpr const char* kGitHubRawUrlSetting = "GitHub/RawUrl";
inline constexpr const char* kDefaultGitHubApiUrl = "https://api.github.com";
inline constexpr const char* kDefaultGitHubRawUrl = "https://raw.githubusercontent.com";

// The outcome of CommitFile.
struct CommitResult {
  bool success = false;
  std::string error;   // empty on success
  std::string newSha;  // the new content's blob SHA
};

// The rate limit of the client's token (or of its address without one); all 0 when the
// query fails.
struct RateLimitInfo {
  int32_t limit = 0;
  int32_t remaining = 0;
  int32_t reset = 0;  // Unix seconds
};

// The client of the GitHub REST API and of raw file downloads. Every request carries
// "User-Agent: Tarnwell/1.0" and, with a token, "Authorization: token <token>"; the token
// never appears in a log line or an error text. Owner and repository enter URLs as single
// percent-encoded segments, branches and file paths percent-encoded per '/'-separated
// segment. The endpoints are read from the settings when the client is made.
// Nothing throws for network or server failures. Requests may run on several threads at
// once; SetToken and CommitFile must not overlap other use of the client.
class GitHubClient {
 public:
  GitHubClient();
  explicit GitHubClient(const std::string& token);

  void SetToken(const std::string& token);
  bool HasToken() const { return !token_.empty(); }

  // The API endpoint followed by path (which begins with '/').
  std::string ApiUrl(const std::string& path) const;
  // GET of ApiUrl(path).
  HttpResponse ApiGet(const std::string& path) const;

  // The repository's "default_branch"; "main" when it cannot be read.
  std::string GetDefaultBranch(const std::string& owner, const std::string& repo) const;

  // The location's branch, else the repository's default branch, asked once per
  // owner/repo and kept for the client's lifetime (the fallback "main" too).
  std::string ResolveBranch(const SourceLocation& location);

  // The commit SHA at the head of the branch; "" (after an ERROR line) when not found.
  std::string GetBranchSHA(const std::string& owner, const std::string& repo, const std::string& branch) const;

  // The blob SHA of the file on the branch (the default branch when empty); "" (after a
  // WARNING line) when the file cannot be read.
  std::string GetFileSHA(const std::string& owner, const std::string& repo, const std::string& path,
                         const std::string& branch) const;

  // Replaces an existing file on the branch with content through the contents API. Fails
  // with "Could not retrieve current file SHA from GitHub." without sending anything more
  // when the file's SHA cannot be read, else with "GitHub API error <status>[: <message>]".
  CommitResult CommitFile(const std::string& owner, const std::string& repo, const std::string& path,
                          const std::string& branch, const std::string& content, const std::string& message);

  // The "rate" limits of /rate_limit, as far as they could be read.
  RateLimitInfo GetRateLimit() const;

  // Whether the token is accepted (GET /user answers 200-299); uses a client of its own.
  bool TestToken(const std::string& token) const;

  // The files of the location's branch from its recursive tree, without downloading any;
  // empty on any failure, the reason reported through progress (percent 0) and logged.
  std::vector<FileInfo> ListRepositoryFiles(const SourceLocation& location, ProgressCallback progress);

  // The FileInfo records of a tree response: ToFileInfo of each blob entry.
  static std::vector<FileInfo> BuildFileList(const std::string& treeJson, const std::string& locationText);
  // The record of one entry: name, relativePath = path, size, fullPath = location / path,
  // hash = blob SHA. Nothing (after a WARNING) for an empty or rooted path or one with a
  // ".." component.
  static std::optional<FileInfo> ToFileInfo(const GitHubTreeEntry& entry, const std::string& locationText);

  // The raw-content URL of relativePath on the location's resolved branch.
  std::string RawUrl(const SourceLocation& location, const std::string& relativePath);

  // Downloads relativePath into localPath (replaced atomically). With expectedBlobSha the
  // bytes must have that Git blob id, so a file that changed since it was listed is never
  // stored under the old id. False (after an ERROR line) on any failure, writing nothing.
  bool DownloadFile(const SourceLocation& location, const std::string& relativePath, const std::string& localPath,
                    const std::string& expectedBlobSha = std::string());

 private:
  std::string RepositoryPath(const std::string& owner, const std::string& repo) const;

  HttpClient httpClient_;
  std::string token_;
  std::map<std::string, std::string> branchCache_;  // "owner/repo" -> default branch
  std::mutex mutex_;                                // guards branchCache_
  std::string apiEndpoint_;
  std::string rawEndpoint_;
};

}  // namespace Tarnwell
