/*
 * Talks to the GitHub REST API and the raw-content endpoint. It finds a repository's branch and
 * lists that branch's tree as FileInfo records. It also updates a file over the contents API,
 * reads rate limits, checks tokens, and downloads single files checked against their listed blob
 * id. Endpoints are read from settings once, at construction. Listing runs ResolveBranch,
 * GetBranchSHA and then the recursive tree request. CommitFile first fetches the file's current
 * sha, which the update request carries. mutex_ guards only the default-branch cache.
 */
#include "sources/github_client.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>

#include "core/base64.h"
#include "core/json_escape.h"
#include "core/json_reader.h"
#include "core/json_string_field.h"
#include "core/logger.h"
#include "core/url_encoding.h"
#include "platform/atomic_file.h"
#include "platform/fd_io.h"
#include "platform/git_blob_id.h"
#include "platform/path_checks.h"
#include "platform/settings_store.h"
#include "sources/github_url.h"

namespace Tarnwell {
namespace {

constexpr const char* kUserAgent = "Tarnwell/1.0";

// Any 2xx status counts as success, so 0, 404 and 500 all fail.
bool IsSuccess(int32_t status) { return status >= 200 && status <= 299; }

void ReportError(const ProgressCallback& progress, const std::string& message) {
  Report(progress, message, 0);
  Logger::Instance().Error(message);
}

// The endpoint a setting names, without a trailing '/'.
std::string Endpoint(const char* setting, const char* fallback) {
  // A missing or empty setting gives the built-in default.
  std::string value = SettingsStore::Instance().Get(setting).value_or("");
  if (value.empty()) value = fallback;
  while (!value.empty() && value.back() == '/') value.pop_back();
  return value;
}

// The message that ends a failed tree request.
std::string TreeFailureMessage(int32_t status, bool hasToken) {
  std::string message = "Failed to fetch file list from GitHub (HTTP " + std::to_string(status) + ")";
  if (status == 404) {
    message += ". Repository or branch not found.";
    if (!hasToken) message += " If the repo is private, set a GitHub token in Settings.";
  } else if (status == 401 || status == 403) {
    message += ". Access denied - check GitHub token.";
  } else if (status == 0) {
    message += ". Network error - check internet connection.";
  }
  return message;
}

}  // namespace

GitHubClient::GitHubClient()
    : apiEndpoint_(Endpoint(kGitHubApiUrlSetting, kDefaultGitHubApiUrl)),
      rawEndpoint_(Endpoint(kGitHubRawUrlSetting, kDefaultGitHubRawUrl)) {
  httpClient_.SetUserAgent(kUserAgent);
}

// Delegates so the endpoints and user agent are set before the token is applied.
GitHubClient::GitHubClient(const std::string& token) : GitHubClient() { SetToken(token); }

void GitHubClient::SetToken(const std::string& token) {
  // token_ is kept for HasToken, and the HTTP client sends the token on each request.
  token_ = token;
  httpClient_.SetToken(token);
}

std::string GitHubClient::ApiUrl(const std::string& path) const { return apiEndpoint_ + path; }

HttpResponse GitHubClient::ApiGet(const std::string& path) const { return httpClient_.Get(ApiUrl(path)); }

std::string GitHubClient::RepositoryPath(const std::string& owner, const std::string& repo) const {
  return "/repos/" + PercentEncode(owner) + "/" + PercentEncode(repo);
}

std::string GitHubClient::GetDefaultBranch(const std::string& owner, const std::string& repo) const {
  HttpResponse response = ApiGet(RepositoryPath(owner, repo));
  // A failed request, a missing field or a parse exception all fall back to "main".
  if (!IsSuccess(response.statusCode)) return "main";
  try {
    JsonValue document = ParseJson(response.body);
    if (document.kind == JsonKind::Object && document.Has("default_branch"))
      return document.Get("default_branch").AsString();
  } catch (const std::exception&) {
  }
  return "main";
}

std::string GitHubClient::ResolveBranch(const SourceLocation& location) {
  // An explicit branch needs no request and never enters the cache.
  if (!location.branch.empty()) return location.branch;
  const std::string key = location.owner + "/" + location.repo;
  {
    // The lock is released for the network request, so two threads may both fetch the default
    // branch. Each then stores its answer.
    std::lock_guard<std::mutex> guard(mutex_);
    auto found = branchCache_.find(key);
    if (found != branchCache_.end()) return found->second;
  }
  std::string branch = GetDefaultBranch(location.owner, location.repo);
  std::lock_guard<std::mutex> guard(mutex_);
  branchCache_[key] = branch;
  return branch;
}

std::string GitHubClient::GetBranchSHA(const std::string& owner, const std::string& repo,
                                       const std::string& branch) const {
  HttpResponse response = ApiGet(RepositoryPath(owner, repo) + "/git/refs/heads/" + PercentEncodePath(branch));
  if (!IsSuccess(response.statusCode)) {
    Logger::Instance().Error("GetBranchSHA failed: HTTP " + std::to_string(response.statusCode) + " for " + owner +
                             "/" + repo + " branch '" + branch + "'");
    return "";
  }
  try {
    const JsonValue document = ParseJson(response.body);
    const JsonValue& sha = document.Get("object").Get("sha");
    // A missing or non-string sha gives "", which callers treat as failure.
    return sha.kind == JsonKind::String ? sha.stringValue : std::string();
  } catch (const std::exception&) {
    return "";
  }
}

std::string GitHubClient::GetFileSHA(const std::string& owner, const std::string& repo, const std::string& path,
                                     const std::string& branch) const {
  std::string request = RepositoryPath(owner, repo) + "/contents/" + PercentEncodePath(path);
  // Without a branch the request carries no ref and asks for the repository's default branch.
  if (!branch.empty()) request += "?ref=" + PercentEncode(branch);
  HttpResponse response = ApiGet(request);
  if (IsSuccess(response.statusCode)) return ExtractJsonStringField(response.body, "sha");
  Logger::Instance().Warning("GetFileSHA failed for " + path + " (HTTP " + std::to_string(response.statusCode) + ")");
  return "";
}

CommitResult GitHubClient::CommitFile(const std::string& owner, const std::string& repo, const std::string& path,
                                      const std::string& branch, const std::string& content,
                                      const std::string& message) {
  CommitResult result;
  if (!ValidateGitHubLocation(owner, repo, branch, &result.error)) return result;
  if (!IsSafeRelativePath(path)) {
    result.error = "Invalid file path: " + path;
    return result;
  }
  // GetFileSHA returns "" when the path has no current file, so this only updates files that
  // already exist.
  std::string sha = GetFileSHA(owner, repo, path, branch);
  if (sha.empty()) {
    result.error = "Could not retrieve current file SHA from GitHub.";
    return result;
  }
  // The JSON body is built by hand; JsonQuote escapes each value, and the content goes as Base64
  // text.
  const std::string body = "{\"message\":" + JsonQuote(message) + ",\"content\":" + JsonQuote(Base64Encode(content)) +
                           ",\"sha\":" + JsonQuote(sha) + ",\"branch\":" + JsonQuote(branch) + "}";
  HttpResponse response =
      httpClient_.PutJson(ApiUrl(RepositoryPath(owner, repo) + "/contents/" + PercentEncodePath(path)), body);
  if (IsSuccess(response.statusCode)) {
    result.success = true;
    result.newSha = ExtractJsonStringField(response.body, "sha");
    return result;
  }
  result.error = "GitHub API error " + std::to_string(response.statusCode);
  std::string serverMessage = ExtractJsonStringField(response.body, "message");
  // GitHub's own "message" text, when the reply has one, is appended to the status.
  if (!serverMessage.empty()) result.error += ": " + serverMessage;
  Logger::Instance().Warning("CommitFile failed: " + result.error);
  return result;
}

RateLimitInfo GitHubClient::GetRateLimit() const {
  RateLimitInfo info;
  HttpResponse response = ApiGet("/rate_limit");
  // On failure info is returned as default-constructed, as it also is when "rate" is not an
  // object.
  if (!IsSuccess(response.statusCode)) return info;
  try {
    const JsonValue document = ParseJson(response.body);
    const JsonValue& rate = document.Get("rate");
    if (rate.kind != JsonKind::Object) return info;
    info.limit = rate.Get("limit").AsClampedInt32();
    info.remaining = rate.Get("remaining").AsClampedInt32();
    info.reset = rate.Get("reset").AsClampedInt32();
  } catch (const std::exception&) {
  }
  return info;
}

bool GitHubClient::TestToken(const std::string& token) const {
  // A separate client sends the token, so this client's own token is left untouched.
  HttpClient probe;
  probe.SetToken(token);
  return IsSuccess(probe.Get(ApiUrl("/user")).statusCode);
}

std::vector<FileInfo> GitHubClient::ListRepositoryFiles(const SourceLocation& location, ProgressCallback progress) {
  Report(progress, "Getting GitHub repository information...", 10);
  std::string error;
  if (!ValidateGitHubLocation(location.owner, location.repo, location.branch, &error)) {
    ReportError(progress, error);
    return {};
  }
  const std::string branch = ResolveBranch(location);
  // An empty default branch can pass the location check, so it is refused here.
  if (!ValidateBranchName(branch, &error) || branch.empty()) {
    ReportError(progress, "Invalid branch name: " + (branch.empty() ? std::string("empty default branch") : error));
    return {};
  }
  Report(progress, "Using branch: " + branch, 15);
  const std::string sha = GetBranchSHA(location.owner, location.repo, branch);
  if (sha.empty()) {
    ReportError(progress, "Failed to get branch '" + branch + "' for " + location.owner + "/" + location.repo +
                              ". Check that the branch exists and you have access.");
    return {};
  }
  Report(progress, "Fetching file list from GitHub...", 30);
  // recursive=1 asks for the whole tree in one response.
  HttpResponse response =
      ApiGet(RepositoryPath(location.owner, location.repo) + "/git/trees/" + PercentEncode(sha) + "?recursive=1");
  if (!IsSuccess(response.statusCode)) {
    // The hint about private repositories appears only on a 404 when no token is set.
    std::string message = TreeFailureMessage(response.statusCode, HasToken());
    Report(progress, message, 0);
    Logger::Instance().Error(message + " [" + location.owner + "/" + location.repo + ":" + branch + "]");
    return {};
  }
  Report(progress, "Parsing file list...", 60);
  // location.location becomes the base of each record's fullPath.
  std::vector<FileInfo> files = BuildFileList(response.body, location.location);
  Report(progress, "Found " + std::to_string(files.size()) + " files", 100);
  return files;
}

std::vector<FileInfo> GitHubClient::BuildFileList(const std::string& treeJson, const std::string& locationText) {
  std::vector<FileInfo> files;
  for (const GitHubTreeEntry& entry : ParseGitHubTree(treeJson))
    if (std::optional<FileInfo> file = ToFileInfo(entry, locationText)) files.push_back(std::move(*file));
  return files;
}

std::optional<FileInfo> GitHubClient::ToFileInfo(const GitHubTreeEntry& entry, const std::string& locationText) {
  // A rooted or ".." path is logged and skipped; the rest of the tree is still listed.
  if (!IsSafeRelativePath(entry.path)) {
    Logger::Instance().Warning("GitHubProvider: skipping path with traversal: " + entry.path);
    return std::nullopt;
  }
  FileInfo file;
  const std::filesystem::path fullPath = std::filesystem::path(locationText) / std::filesystem::path(entry.path);
  file.fullPath = fullPath.string();
  file.name = fullPath.filename().string();
  file.relativePath = entry.path;
  file.size = entry.size;
  // The tree reply carries no times, so 0 is stored.
  file.lastWriteTime = 0;
  // The blob sha is kept, which DownloadFile can later check as expectedBlobSha.
  file.hash = entry.sha;
  return file;
}

std::string GitHubClient::RawUrl(const SourceLocation& location, const std::string& relativePath) {
  // ResolveBranch may make a network request when the location names no branch.
  return rawEndpoint_ + "/" + PercentEncode(location.owner) + "/" + PercentEncode(location.repo) + "/" +
         PercentEncodePath(ResolveBranch(location)) + "/" + PercentEncodePath(relativePath);
}

bool GitHubClient::DownloadFile(const SourceLocation& location, const std::string& relativePath,
                                const std::string& localPath, const std::string& expectedBlobSha) {
  // The content streams to a private name beside localPath and replaces it only once checked.
  std::string checkedPath;
  // The temporary name is created beside localPath, so the final rename stays within one
  // filesystem.
  int reserved = CreateTempFileBeside(localPath, checkedPath);
  std::string failure;
  if (reserved < 0) {
    failure = "cannot write " + localPath + ": " + std::strerror(errno);
  } else {
    ::close(reserved);
    HttpResponse response = httpClient_.FetchToFile("GET", RawUrl(location, relativePath), "", checkedPath);
    std::string content;
    // A local write failure reported with status 0 keeps its own text; other failures show the
    // HTTP status and any error text.
    if (!IsSuccess(response.statusCode))
      failure = response.statusCode == 0 && response.error.starts_with("Failed to write")
                    ? response.error
                    : "HTTP " + std::to_string(response.statusCode) + (response.error.empty() ? "" : ", " + response.error);
    else if (!expectedBlobSha.empty() &&
             (!ReadWholeFileBytes(checkedPath, content) || !IsGitBlobIdOf(expectedBlobSha, content)))
      failure = "the content is not blob " + expectedBlobSha + " (changed since it was listed)";
    else if (::rename(checkedPath.c_str(), localPath.c_str()) != 0)
      failure = "cannot write " + localPath + ": " + std::strerror(errno);
    // The temporary file is removed on every failure, including a failed rename.
    if (!failure.empty()) ::unlink(checkedPath.c_str());
  }
  if (failure.empty()) return true;
  Logger::Instance().Error("GitHubClient: download of " + location.owner + "/" + location.repo + ":" + relativePath +
                           " failed: " + failure);
  return false;
}

}  // namespace Tarnwell
