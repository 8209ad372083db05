#pragma once
#include <string>

#include "records/source_location.h"

namespace Tarnwell {

// The GitHub source a web address names. The first "github.com/<owner>/<repo>" in the
// text (host in any letter case), optionally followed by "/tree/<branch>" (everything up to
// the first '?', slashes included), gives owner, repo (a trailing ".git" removed from names
// of 5 or more characters) and branch. A valid result has type GITHUB_REPO, location = url
// and display name "owner/repo" (+ ":" + branch). Without a match: type GITHUB_URL with
// every other member empty. When validation fails: type GITHUB_URL with owner, repo and
// branch as parsed, and the WARNING "SECURITY: Invalid GitHub URL rejected: " + the error.
SourceLocation ParseGitHubUrl(const std::string& url);

// Validates owner and repo (ValidateGitHubName) and a non-empty branch (ValidateBranchName);
// on failure *error (when given) is "Invalid GitHub owner: ", "Invalid GitHub repository: "
// or "Invalid branch name: " followed by the validator's message.
bool ValidateGitHubLocation(const std::string& owner, const std::string& repo, const std::string& branch,
                            std::string* error);

// An account or repository name: 1 to 100 characters of letters, digits, '.', '_', '-',
// starting and ending with a letter or digit, without "..", and no reserved device name
// (CON, PRN, AUX, NUL, COM1-9, LPT1-9 in any case).
bool ValidateGitHubName(const std::string& name, std::string* error);

// A branch name: empty (the default branch), or under 256 bytes without "..", control
// bytes, "//", a leading or trailing '/', a ".lock" ending, or any of '\' '?' '*' '[' ' '.
bool ValidateBranchName(const std::string& branch, std::string* error);

}  // namespace Tarnwell
