/*
 * Checks ParseGitHubUrl, which turns text holding a github.com address into a SourceLocation, and
 * the validators for owner, repository and branch names. A well-formed address comes back as
 * GITHUB_REPO with owner, repo, an optional branch and a display name. Text with no usable host
 * and owner/repo pair comes back as an empty GITHUB_URL. A name that fails validation also gives
 * GITHUB_URL, keeps the parsed owner and repo, and logs a SECURITY warning whose text carries the
 * same part-prefixed message that ValidateGitHubLocation produces.
 */
#include "sources/github_url.h"

#include <gtest/gtest.h>

#include "support/log_capture.h"

namespace Tarnwell {
namespace {

using TestKit::LogCapture;

// The rows cover several parsing rules. A trailing .git is dropped from the repo, and the branch
// is everything after /tree/ up to a '?'. The host matches in any case while owner and repo keep
// theirs. Text before the address is ignored, and a /blob/ path gives no branch.
TEST(GitHubUrlTest, ParsesRepositoryAddresses) {
  struct Case {
    std::string url, owner, repo, branch, displayName;
  };
  const Case cases[] = {
      {"https://github.com/octo/hello", "octo", "hello", "", "octo/hello"},
      {"https://github.com/octo/r.git", "octo", "r", "", "octo/r"},
      {"https://github.com/octo/hello/tree/feature/login", "octo", "hello", "feature/login", "octo/hello:feature/login"},
      {"https://github.com/octo/hello/tree/main?tab=readme", "octo", "hello", "main", "octo/hello:main"},
      {"HTTPS://GITHUB.COM/Octo/Hello.js", "Octo", "Hello.js", "", "Octo/Hello.js"},
      {"git clone https://github.com/a-b/c_d.e", "a-b", "c_d.e", "", "a-b/c_d.e"},
      {"https://github.com/octo/hello/blob/main/README.md", "octo", "hello", "", "octo/hello"},
  };
  // One capture spans every case, so the final check proves that no valid address logs anything at
  // all.
  LogCapture log;
  for (const Case& c : cases) {
    SourceLocation parsed = ParseGitHubUrl(c.url);
    EXPECT_EQ(parsed.type, GITHUB_REPO) << c.url;
    EXPECT_EQ(parsed.owner, c.owner) << c.url;
    EXPECT_EQ(parsed.repo, c.repo) << c.url;
    EXPECT_EQ(parsed.branch, c.branch) << c.url;
    EXPECT_EQ(parsed.displayName, c.displayName) << c.url;
    // location holds the exact input text, even the leading 'git clone ' of the sixth row, not a
    // rebuilt URL.
    EXPECT_EQ(parsed.location, c.url);
    // No token is ever taken from the address itself.
    EXPECT_TRUE(parsed.gitHubToken.empty());
  }
  EXPECT_EQ(log.Text(), "");
}

// A foreign host, an owner with no repo, an empty owner segment and empty text all give GITHUB_URL
// with every field empty, and unlike a rejected name they log nothing.
TEST(GitHubUrlTest, TextWithoutTheHostGivesAnEmptyUrlSource) {
  LogCapture log;
  for (const std::string text : {"https://example.com/octo/hello", "github.com/octo", "github.com//hello", ""}) {
    SourceLocation parsed = ParseGitHubUrl(text);
    EXPECT_EQ(parsed.type, GITHUB_URL) << text;
    EXPECT_TRUE(parsed.owner.empty() && parsed.repo.empty() && parsed.branch.empty()) << text;
    EXPECT_TRUE(parsed.location.empty() && parsed.displayName.empty()) << text;
  }
  EXPECT_EQ(log.Text(), "");
}

// Rejected names still leave owner and repo as parsed, so 'con.git' yields repo 'con', while
// location and displayName stay empty. For '/octo/.git' nothing would remain after stripping, so
// '.git' is kept as the repo and fails the character rule.
TEST(GitHubUrlTest, InvalidNamesAreRejectedWithASecurityLine) {
  struct Case {
    std::string url, repo, error;
  };
  const Case cases[] = {
      {"https://github.com/octo/CON", "CON", "Invalid GitHub repository: Reserved name not allowed: CON"},
      {"https://github.com/octo/con.git", "con", "Invalid GitHub repository: Reserved name not allowed: con"},
      {"https://github.com/octo/.git", ".git",
       "Invalid GitHub repository: Invalid characters in GitHub name: '.git' (only alphanumeric, hyphens, "
       "underscores, and dots allowed)"},
      {"https://github.com/octo/hello/tree/x.lock", "hello", "Invalid branch name: Branch name cannot end with .lock"},
      {"https://github.com/octo/hello/tree/a//b", "hello", "Invalid branch name: Branch name cannot contain //"},
  };
  for (const Case& c : cases) {
    // A fresh capture per case, so each expected warning is matched on its own.
    LogCapture log;
    SourceLocation parsed = ParseGitHubUrl(c.url);
    EXPECT_EQ(parsed.type, GITHUB_URL) << c.url;
    EXPECT_EQ(parsed.owner, "octo") << c.url;
    EXPECT_EQ(parsed.repo, c.repo) << c.url;
    EXPECT_TRUE(parsed.location.empty() && parsed.displayName.empty()) << c.url;
    const std::string line = "SECURITY: Invalid GitHub URL rejected: " + c.error;
    EXPECT_TRUE(log.HasLine("WARNING", line)) << log.Text();
    // HasLine checks level and text; this raw search also requires the text to follow a closing
    // bracket and end the line, so nothing may be appended to it.
    EXPECT_NE(log.Text().find("] " + line + "\n"), std::string::npos) << log.Text();
  }
}

// Each failing name is tried with an error string and with nullptr, which must be accepted.
// Length: 100 characters pass and 101 fail. A leading hyphen or trailing dot fails the character
// rule, '..' anywhere counts as traversal, and reserved names match in any case ('Lpt9', 'nul').
TEST(GitHubUrlTest, NameValidatorMessages) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "GitHub owner/repo name cannot be empty"},
      {std::string(101, 'a'), "Name too long (max 100 characters)"},
      {"-lead", "Invalid characters in GitHub name: '-lead' (only alphanumeric, hyphens, underscores, and dots allowed)"},
      {"trail.", "Invalid characters in GitHub name: 'trail.' (only alphanumeric, hyphens, underscores, and dots allowed)"},
      {"a/b", "Invalid characters in GitHub name: 'a/b' (only alphanumeric, hyphens, underscores, and dots allowed)"},
      {"a..b", "Path traversal pattern detected in name"},
      {"Lpt9", "Reserved name not allowed: Lpt9"},
      {"nul", "Reserved name not allowed: nul"},
  };
  for (const auto& [name, message] : cases) {
    std::string error;
    EXPECT_FALSE(ValidateGitHubName(name, &error)) << name;
    EXPECT_EQ(error, message);
    EXPECT_FALSE(ValidateGitHubName(name, nullptr));
  }
  // The passing names hold the exact length bound and near misses of reserved names: COM0, a
  // two-digit LPT10, and 'console', which only starts with 'con'. The 'untouched' sentinel proves
  // success leaves the error string alone.
  for (const std::string& name : std::vector<std::string>{"a", std::string(100, 'z'), "a_b.c-d", "COM0", "LPT10", "console"}) {
    std::string error = "untouched";
    EXPECT_TRUE(ValidateGitHubName(name, &error)) << name;
    EXPECT_EQ(error, "untouched");
  }
}

// The messages show that the report does not go by position. In 'a b?c' the space comes first, yet
// '?' is named, and in 'x*[y\\' the backslash is named ahead of '*' and '['. A lone ' ' is still
// reported when nothing else is wrong.
TEST(GitHubUrlTest, BranchValidatorMessages) {
  const std::pair<std::string, std::string> cases[] = {
      {std::string(256, 'b'), "Branch name too long (max 255 characters)"},
      {"a..b", "Path traversal pattern in branch name"},
      {"a\tb", "Control characters not allowed in branch name"},
      {"/lead", "Branch name cannot start or end with /"},
      {"trail/", "Branch name cannot start or end with /"},
      {"a//b", "Branch name cannot contain //"},
      {"topic.lock", "Branch name cannot end with .lock"},
      {"a b?c", "Invalid character in branch name: '?'"},
      {"x*[y\\", "Invalid character in branch name: '\\'"},
      {"with[bracket", "Invalid character in branch name: '['"},
      {"with space", "Invalid character in branch name: ' '"},
  };
  for (const auto& [branch, message] : cases) {
    std::string error;
    EXPECT_FALSE(ValidateBranchName(branch, &error)) << branch;
    EXPECT_EQ(error, message) << branch;
  }
  // An empty branch is valid, 255 characters is the upper bound, and neither DEL nor the two UTF-8
  // bytes of an accented letter count as control characters.
  for (const std::string& branch : std::vector<std::string>{"", "main", "feature/login", std::string(255, 'b'), "caf\xC3\xA9", "del\x7f"})
    EXPECT_TRUE(ValidateBranchName(branch, nullptr)) << branch;
}

// Each call breaks one part only, so the prefix shows which check caught it. The same error string
// is reused and overwritten by each failing call.
TEST(GitHubUrlTest, LocationValidatorNamesThePartThatFailed) {
  std::string error;
  EXPECT_FALSE(ValidateGitHubLocation("", "r", "", &error));
  EXPECT_EQ(error, "Invalid GitHub owner: GitHub owner/repo name cannot be empty");
  EXPECT_FALSE(ValidateGitHubLocation("o", "a..b", "", &error));
  EXPECT_EQ(error, "Invalid GitHub repository: Path traversal pattern detected in name");
  EXPECT_FALSE(ValidateGitHubLocation("o", "r", "../x", &error));
  EXPECT_EQ(error, "Invalid branch name: Path traversal pattern in branch name");
  EXPECT_TRUE(ValidateGitHubLocation("o", "r", "", nullptr));
}

}  // namespace
}  // namespace Tarnwell
