/*
 * Parses GitHub web addresses into source locations and validates owner, repository and branch
 * names. ParseGitHubUrl scans the text with FindGitHubRepository, trims a ".git" suffix and then
 * runs ValidateGitHubLocation, which applies ValidateGitHubName twice and ValidateBranchName once
 * and prefixes each failure with the part it concerns. The validators write a message through Fail
 * only when an error pointer is given, so callers can pass nullptr to get just the verdict.
 */
#include "sources/github_url.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/logger.h"
#include "platform/ascii_text.h"

namespace Tarnwell {
namespace {

bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

// The cast to unsigned char keeps isalnum defined for bytes above 127.
bool IsAlphanumeric(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

bool IsNameCharacter(char c) { return IsAlphanumeric(c) || c == '.' || c == '_' || c == '-'; }

// Compared in upper case, so "con", "Com3" and "lpt9" are refused; "COM0" and "COM10" pass, since
// only four-character names ending in 1-9 match.
bool IsReservedDeviceName(const std::string& name) {
  const std::string upper = AsciiUpper(name);
  if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL") return true;
  return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
         upper[3] >= '1' && upper[3] <= '9';
}

// The run of bytes from `at` up to (not including) the first `stop`, or the end.
std::string_view RunUntil(std::string_view text, size_t at, char stop) {
  size_t end = text.find(stop, at);
  return text.substr(at, (end == std::string_view::npos ? text.size() : end) - at);
}

struct UrlParts {
  std::string owner, repo, branch;
};

// The leftmost place where "github.com/<owner>/<repo>[/tree/<branch>]" stands in the text,
// matched by hand (the same language as the expression "github\.com/([^/]+)/([^/]+)
// (?:/tree/([^?]+))?", ignoring case) so that long outside input cannot exhaust the stack.
bool FindGitHubRepository(std::string_view text, UrlParts& parts) {
  constexpr std::string_view kHost = "github.com/";
  constexpr std::string_view kTree = "/tree/";
  // Each start position is tried in turn, and a candidate lacking an owner or repo is skipped, so
  // "github.com//x github.com/a/b" still finds a/b.
  for (size_t at = 0; at + kHost.size() <= text.size(); ++at) {
    if (!StartsWithIgnoringAsciiCase(text.substr(at), kHost)) continue;
    size_t cursor = at + kHost.size();
    std::string_view owner = RunUntil(text, cursor, '/');
    cursor += owner.size();
    if (owner.empty() || cursor >= text.size()) continue;
    // The repo runs to the next '/' or the end, so "github.com/a/b?x=1" gives repo "b?x=1", which
    // validation later refuses.
    std::string_view repo = RunUntil(text, cursor + 1, '/');
    if (repo.empty()) continue;
    cursor += 1 + repo.size();
    parts.owner = std::string(owner);
    parts.repo = std::string(repo);
    parts.branch.clear();
    // Only "/tree/" directly after the repo yields a branch: "github.com/a/b/tree/feat/x?y" gives
    // "feat/x".
    if (StartsWithIgnoringAsciiCase(text.substr(cursor), kTree))
      parts.branch = std::string(RunUntil(text, cursor + kTree.size(), '?'));
    return true;
  }
  return false;
}

}  // namespace

bool ValidateGitHubName(const std::string& name, std::string* error) {
  if (name.empty()) return Fail(error, "GitHub owner/repo name cannot be empty");
  if (name.size() > 100) return Fail(error, "Name too long (max 100 characters)");
  const bool wellFormed = IsAlphanumeric(name.front()) && IsAlphanumeric(name.back()) &&
                          std::all_of(name.begin(), name.end(), IsNameCharacter);
  if (!wellFormed)
    return Fail(error, "Invalid characters in GitHub name: '" + name +
                           "' (only alphanumeric, hyphens, underscores, and dots allowed)");
  // Reached only by well-formed names, which may still hold ".." inside, as in "a..b".
  if (name.find("..") != std::string::npos) return Fail(error, "Path traversal pattern detected in name");
  if (IsReservedDeviceName(name)) return Fail(error, "Reserved name not allowed: " + name);
  return true;
}

bool ValidateBranchName(const std::string& branch, std::string* error) {
  if (branch.empty()) return true;
  if (branch.size() >= 256) return Fail(error, "Branch name too long (max 255 characters)");
  if (branch.find("..") != std::string::npos) return Fail(error, "Path traversal pattern in branch name");
  // Bytes 0-31 are refused; DEL and bytes above 127 pass.
  if (std::any_of(branch.begin(), branch.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }))
    return Fail(error, "Control characters not allowed in branch name");
  if (branch.front() == '/' || branch.back() == '/') return Fail(error, "Branch name cannot start or end with /");
  if (branch.find("//") != std::string::npos) return Fail(error, "Branch name cannot contain //");
  if (branch.size() >= 5 && branch.compare(branch.size() - 5, 5, ".lock") == 0)
    return Fail(error, "Branch name cannot end with .lock");
  // The set includes a space, so "my branch" is refused.
  for (char c : std::string_view("\\?*[ "))
    if (branch.find(c) != std::string::npos)
      return Fail(error, std::string("Invalid character in branch name: '") + c + "'");
  return true;
}

bool ValidateGitHubLocation(const std::string& owner, const std::string& repo, const std::string& branch,
                            std::string* error) {
  std::string reason;
  if (!ValidateGitHubName(owner, &reason)) return Fail(error, "Invalid GitHub owner: " + reason);
  if (!ValidateGitHubName(repo, &reason)) return Fail(error, "Invalid GitHub repository: " + reason);
  if (!ValidateBranchName(branch, &reason)) return Fail(error, "Invalid branch name: " + reason);
  return true;
}

SourceLocation ParseGitHubUrl(const std::string& url) {
  SourceLocation location;
  location.type = GITHUB_URL;
  UrlParts parts;
  if (!FindGitHubRepository(url, parts)) return location;
  // The minimum size of 5 keeps a bare ".git" from becoming empty; "tool.git" becomes "tool".
  if (parts.repo.size() >= 5 && parts.repo.compare(parts.repo.size() - 4, 4, ".git") == 0)
    parts.repo.resize(parts.repo.size() - 4);
  location.owner = parts.owner;
  location.repo = parts.repo;
  location.branch = parts.branch;
  std::string error;
  // Validation runs after trimming, so the ".git" suffix does not count toward the 100-character
  // limit.
  if (!ValidateGitHubLocation(location.owner, location.repo, location.branch, &error)) {
    Logger::Instance().Warning("SECURITY: Invalid GitHub URL rejected: " + error);
    return location;
  }
  location.location = url;
  location.displayName = location.owner + "/" + location.repo;
  if (!location.branch.empty()) location.displayName += ":" + location.branch;
  location.type = GITHUB_REPO;
  return location;
}

}  // namespace Tarnwell
