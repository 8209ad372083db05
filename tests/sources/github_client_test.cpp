/*
 * Tests GitHubClient against GitHubFake, a shared server that serves octo/hello from a local
 * repository with default branch trunk, plus a private octo/secret. The server records each
 * request as method, path and token, with "-" when no token was sent, and SetFault makes it fail
 * requests whose text starts with a given prefix. The tests cover listing, branch resolution and
 * its caching, the failure messages and the log lines they produce, file SHAs from the contents
 * API, commits through PUT, the rate limit and token tests. The last test checks that the token
 * never appears in the log. Faults and recorded requests are cleared around each test because the
 * server is shared.
 */
#include "sources/github_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sources/github_fake.h"
#include "support/listed_paths.h"
#include "support/log_capture.h"

namespace Tarnwell {
namespace {

using TestKit::GitHubFake;
using TestKit::kOtherToken;
using TestKit::kSecretToken;
using TestKit::LogCapture;
using TestKit::RelativePaths;
using ::testing::ElementsAre;

using Reports = std::vector<std::pair<std::string, int>>;

class GitHubClientTest : public ::testing::Test {
 protected:
  // The server outlives each test, so faults and requests left by one test must not reach the
  // next.
  void SetUp() override {
    fake_.ClearFaults();
    fake_.ClearRequests();
  }
  void TearDown() override { fake_.ClearFaults(); }

  std::vector<FileInfo> List(GitHubClient& client, const SourceLocation& location) {
    reports_.clear();
    // Each listing resets reports_, so it holds only that listing's reports.
    return client.ListRepositoryFiles(location, [this](const std::string& m, int p) { reports_.emplace_back(m, p); });
  }

  std::string BlobId(const std::string& ref, const std::string& path) {
    std::string id = fake_.Hello().Git("rev-parse " + TestKit::ShellQuote(ref + ":" + path));
    // rev-parse output ends with a newline.
    return id.substr(0, id.find('\n'));
  }

  // A branch of octo/hello made for one test, reset to trunk.
  std::string ScratchBranch(const std::string& name) {
    // branch -f moves the branch back to trunk, so a commit test starts from trunk even if an
    // earlier run moved the branch.
    fake_.Hello().Git("branch -f " + name + " trunk");
    return name;
  }

  GitHubFake& fake_ = GitHubFake::Instance();
  Reports reports_;
};

TEST_F(GitHubClientTest, ListsTheBlobsOfTheDefaultBranchInThreeRequests) {
  GitHubClient client;
  std::vector<FileInfo> files = List(client, GitHubFake::Location("octo", "hello"));

  std::vector<std::string> expected;
  for (const auto& [path, size] : fake_.Hello().LsTreeBlobs("trunk")) expected.push_back(path);
  EXPECT_EQ(RelativePaths(files), expected);  // git's order; the submodule and folders are left out
  EXPECT_THAT(RelativePaths(files), ::testing::Contains("docs/na\xC3\xAFve caf\xC3\xA9.txt"));
  EXPECT_THAT(RelativePaths(files), ::testing::Contains("emoji \xF0\x9F\x98\x80.txt"));
  EXPECT_THAT(RelativePaths(files), ::testing::Contains("a..b.txt"));
  for (const FileInfo& file : files) {
    // The hash is the blob id from the tree listing; the three-request check below shows no
    // request is made per file.
    EXPECT_EQ(file.hash, BlobId("trunk", file.relativePath));
    EXPECT_EQ(file.size, static_cast<int64_t>(TestKit::SampleHelloFiles().at(file.relativePath).size()));
    // fullPath is the repository's github.com address joined with the relative path.
    EXPECT_EQ(file.fullPath, std::filesystem::path("https://github.com/octo/hello") / file.relativePath);
  }
  EXPECT_EQ(reports_, (Reports{{"Getting GitHub repository information...", 10},
                               {"Using branch: trunk", 15},
                               {"Fetching file list from GitHub...", 30},
                               {"Parsing file list...", 60},
                               {"Found " + std::to_string(expected.size()) + " files", 100}}));
  // The three requests are repository information for the default branch, that branch's ref, then
  // the recursive tree of the commit the ref names.
  EXPECT_THAT(fake_.Requests(),
              ElementsAre("GET /api/repos/octo/hello -", "GET /api/repos/octo/hello/git/refs/heads/trunk -",
                          "GET /api/repos/octo/hello/git/trees/" + fake_.Hello().CommitId("trunk") + "?recursive=1 -"));

  fake_.ClearRequests();  // the default branch is asked once per client
  EXPECT_EQ(List(client, GitHubFake::Location("octo", "hello")).size(), expected.size());
  // Only the ref and tree requests are made this time.
  EXPECT_EQ(fake_.Requests().size(), 2u);
}

TEST_F(GitHubClientTest, BranchesWithSlashesAreListed) {
  GitHubClient client;
  std::vector<FileInfo> files = List(client, GitHubFake::Location("octo", "hello", "feature/login"));
  EXPECT_THAT(RelativePaths(files), ::testing::Contains("login.txt"));
  // The slash in the branch goes into the ref path unescaped.
  EXPECT_EQ(fake_.Requests().front(), "GET /api/repos/octo/hello/git/refs/heads/feature/login -");
  EXPECT_EQ(reports_[1], std::make_pair(std::string("Using branch: feature/login"), 15));
}

TEST_F(GitHubClientTest, DefaultBranchFallsBackToMainAndIsCached) {
  GitHubClient client;
  EXPECT_EQ(client.GetDefaultBranch("octo", "hello"), "trunk");
  EXPECT_EQ(client.GetDefaultBranch("octo", "missing"), "main");
  EXPECT_EQ(client.GetDefaultBranch("octo", "secret"), "main");  // private: 404 without the token
  EXPECT_EQ(GitHubClient(kSecretToken).GetDefaultBranch("octo", "secret"), "main");

  fake_.ClearRequests();
  SourceLocation missing = GitHubFake::Location("octo", "missing");
  // With no branch set, the default branch is used. Even the failed lookup's fallback is cached,
  // since the second call sends nothing.
  EXPECT_EQ(client.ResolveBranch(missing), "main");
  EXPECT_EQ(client.ResolveBranch(missing), "main");
  EXPECT_EQ(fake_.Requests().size(), 1u);
  missing.branch = "dev";
  // A branch that is set is used as it is, with no request.
  EXPECT_EQ(client.ResolveBranch(missing), "dev");
  EXPECT_EQ(fake_.Requests().size(), 1u);
}

TEST_F(GitHubClientTest, MissingBranchFailsWithTheBranchMessage) {
  LogCapture log;
  GitHubClient client;
  EXPECT_TRUE(List(client, GitHubFake::Location("octo", "hello", "nope")).empty());
  const std::string message =
      "Failed to get branch 'nope' for octo/hello. Check that the branch exists and you have access.";
  EXPECT_EQ(reports_.back(), std::make_pair(message, 0));
  EXPECT_TRUE(log.HasLine("ERROR", "] " + message));
  // Besides the message shown to the user, the log holds a line with the HTTP status.
  EXPECT_TRUE(log.HasLine("ERROR", "GetBranchSHA failed: HTTP 404 for octo/hello branch 'nope'"));
  // Only the branch ref is requested; no tree fetch follows the failure.
  EXPECT_EQ(fake_.Requests().size(), 1u);
}

TEST_F(GitHubClientTest, TreeFailuresExplainTheStatus) {
  struct Case {
    int status;
    std::string token, suffix;
  };
  const Case cases[] = {
      {404, "", ". Repository or branch not found. If the repo is private, set a GitHub token in Settings."},
      {404, kOtherToken, ". Repository or branch not found."},
      {401, "", ". Access denied - check GitHub token."},
      {403, kOtherToken, ". Access denied - check GitHub token."},
      {500, "", ""},
      {0, "", ". Network error - check internet connection."},  // the fake closes without answering
  };
  for (const Case& c : cases) {
    // Only tree requests fail, so the branch lookup still succeeds. The suffix depends on the
    // status and on whether a token is set: a 404 without a token adds the private-repository
    // hint, and a 500 adds nothing.
    fake_.SetFault("GET /api/repos/octo/hello/git/trees/", c.status);
    LogCapture log;
    GitHubClient client(c.token);
    EXPECT_TRUE(List(client, GitHubFake::Location("octo", "hello", "trunk")).empty());
    const std::string message = "Failed to fetch file list from GitHub (HTTP " + std::to_string(c.status) + ")" + c.suffix;
    EXPECT_EQ(reports_.back(), std::make_pair(message, 0)) << c.status;
    EXPECT_TRUE(log.HasLine("ERROR", message + " [octo/hello:trunk]")) << log.Text();
    // Pins the whole log line: the message, then owner/repo:branch in brackets at the end of the
    // line.
    EXPECT_NE(log.Text().find("] " + message + " [octo/hello:trunk]\n"), std::string::npos) << log.Text();
  }
}

TEST_F(GitHubClientTest, PrivateRepositoriesNeedTheirToken) {
  GitHubClient anonymous;
  // Without a token the private repository looks missing, the default branch falls back to main,
  // and the failure names that branch.
  EXPECT_TRUE(List(anonymous, GitHubFake::Location("octo", "secret")).empty());
  EXPECT_EQ(reports_.back().first,
            "Failed to get branch 'main' for octo/secret. Check that the branch exists and you have access.");

  fake_.ClearRequests();
  GitHubClient owner(kSecretToken);
  EXPECT_EQ(RelativePaths(List(owner, GitHubFake::Location("octo", "secret"))), std::vector<std::string>{"secret.txt"});
  // Every request the owner's client makes carries its token.
  for (const std::string& request : fake_.Requests()) EXPECT_THAT(request, ::testing::EndsWith(" token " + kSecretToken));
}

TEST_F(GitHubClientTest, InvalidLocationsSendNothing) {
  LogCapture log;
  GitHubClient client;
  struct Case {
    SourceLocation location;
    std::string message;
  };
  // Default fields with only the type set, so the owner is empty.
  SourceLocation url;  // a GitHub URL source that was never parsed
  url.type = GITHUB_URL;
  const Case cases[] = {
      {GitHubFake::Location("..", "hello"), "Invalid GitHub owner: Invalid characters in GitHub name: '..' (only "
                                            "alphanumeric, hyphens, underscores, and dots allowed)"},
      {GitHubFake::Location("octo", "hello", "../../x"), "Invalid branch name: Path traversal pattern in branch name"},
      {url, "Invalid GitHub owner: GitHub owner/repo name cannot be empty"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(List(client, c.location).empty());
    EXPECT_EQ(reports_.back(), std::make_pair(c.message, 0));
    EXPECT_TRUE(log.HasLine("ERROR", c.message));
  }
  // No invalid case sends any request.
  EXPECT_TRUE(fake_.Requests().empty());
}

TEST_F(GitHubClientTest, FileShaComesFromTheContentsApi) {
  GitHubClient client;
  EXPECT_EQ(client.GetFileSHA("octo", "hello", "odd #?%&+ name.txt", "feature/login"),
            BlobId("feature/login", "odd #?%&+ name.txt"));
  // The path and the ref are percent-encoded, with the ref's slash becoming %2F.
  EXPECT_EQ(fake_.Requests().back(),
            "GET /api/repos/octo/hello/contents/odd%20%23%3F%25%26%2B%20name.txt?ref=feature%2Flogin -");

  LogCapture log;
  EXPECT_EQ(client.GetFileSHA("octo", "hello", "absent.txt", ""), "");
  // An empty ref leaves the ?ref= query off. The failed lookup gives "" and logs a warning.
  EXPECT_EQ(fake_.Requests().back(), "GET /api/repos/octo/hello/contents/absent.txt -");
  EXPECT_TRUE(log.HasLine("WARNING", "GetFileSHA failed for absent.txt (HTTP 404)"));
}

TEST_F(GitHubClientTest, CommitFileUpdatesTheBranch) {
  const std::string branch = ScratchBranch("commit-test");
  GitHubClient client(kOtherToken);
  const std::string content = std::string("new \"content\"\n\twith every byte: \x01\xff", 30);
  const std::string message = "Update \"README\"\n\ttab\\slash caf\xC3\xA9";
  // CommitFile needs the file's current SHA before it can send its PUT, as the failures test below
  // shows.
  CommitResult result = client.CommitFile("octo", "hello", "README.md", branch, content, message);
  ASSERT_TRUE(result.success) << result.error;
  EXPECT_EQ(result.error, "");
  // newSha is the id of the newly committed blob.
  EXPECT_EQ(result.newSha, BlobId(branch, "README.md"));
  EXPECT_EQ(fake_.Hello().Git("show " + branch + ":README.md"), content);
  EXPECT_EQ(fake_.Hello().Git("log -1 --format=%B " + branch), message + "\n\n");
  EXPECT_EQ(fake_.Requests().back(),
            "PUT /api/repos/octo/hello/contents/README.md token " + kOtherToken);
}

TEST_F(GitHubClientTest, CommitFileFailures) {
  const std::string branch = ScratchBranch("commit-fail");
  GitHubClient client(kOtherToken);
  CommitResult missing = client.CommitFile("octo", "hello", "absent.txt", branch, "x", "m");
  EXPECT_FALSE(missing.success);
  EXPECT_EQ(missing.error, "Could not retrieve current file SHA from GitHub.");
  // With no current SHA the commit stops before any PUT is sent.
  for (const std::string& request : fake_.Requests()) EXPECT_EQ(request.rfind("PUT", 0), std::string::npos);

  LogCapture log;
  // The fault answers the PUT with 409 and this body; the error carries both, and the branch stays
  // at trunk.
  fake_.SetFault("PUT /api/repos/octo/hello/contents/", 409, "README.md does not match 0123abcd");
  CommitResult conflict = client.CommitFile("octo", "hello", "README.md", branch, "x", "m");
  EXPECT_FALSE(conflict.success);
  EXPECT_EQ(conflict.error, "GitHub API error 409: README.md does not match 0123abcd");
  EXPECT_TRUE(log.HasLine("WARNING", "CommitFile failed: GitHub API error 409: README.md does not match 0123abcd"));
  EXPECT_EQ(fake_.Hello().CommitId(branch), fake_.Hello().CommitId("trunk"));

  fake_.SetFault("PUT /api/repos/octo/hello/contents/", 500, "");
  // With an empty body the error gives the status alone.
  EXPECT_EQ(client.CommitFile("octo", "hello", "README.md", branch, "x", "m").error, "GitHub API error 500");

  CommitResult refused = client.CommitFile("octo", "hello", "../x", branch, "x", "m");
  // A path that leaves the repository is refused with its own message.
  EXPECT_EQ(refused.error, "Invalid file path: ../x");
}

TEST_F(GitHubClientTest, RateLimitAndTokenTest) {
  RateLimitInfo anonymous = GitHubClient().GetRateLimit();
  // The figures come from the server and differ with and without a token; a failed request gives
  // all zeros.
  EXPECT_EQ(anonymous.limit, 60);
  EXPECT_EQ(anonymous.remaining, 59);
  EXPECT_EQ(anonymous.reset, 1700000000);
  RateLimitInfo authenticated = GitHubClient(kSecretToken).GetRateLimit();
  EXPECT_EQ(authenticated.limit, 5000);
  EXPECT_EQ(authenticated.remaining, 4999);

  fake_.SetFault("GET /api/rate_limit", 500);
  RateLimitInfo failed = GitHubClient(kSecretToken).GetRateLimit();
  EXPECT_EQ(failed.limit, 0);
  EXPECT_EQ(failed.remaining, 0);
  EXPECT_EQ(failed.reset, 0);

  GitHubClient client(kOtherToken);
  fake_.ClearRequests();
  // TestToken checks the token it is given, not the client's own. An empty token sends no token at
  // all, as the final "-" shows.
  EXPECT_TRUE(client.TestToken(kSecretToken));
  EXPECT_FALSE(client.TestToken("ghp_wrong"));
  EXPECT_FALSE(client.TestToken(""));
  EXPECT_THAT(fake_.Requests(), ElementsAre("GET /api/user token " + kSecretToken, "GET /api/user token ghp_wrong",
                                            "GET /api/user -"));
}

TEST_F(GitHubClientTest, TheTokenIsNeverLogged) {
  LogCapture log;
  GitHubClient client(kSecretToken);
  // Several failures with the token set: a missing branch, a tree 403, a commit of a missing file
  // and a download of a missing file.
  List(client, GitHubFake::Location("octo", "secret", "nope"));
  fake_.SetFault("GET /api/repos/octo/secret/git/trees/", 403);
  List(client, GitHubFake::Location("octo", "secret"));
  client.CommitFile("octo", "secret", "absent.txt", "main", "x", "m");
  TestKit::ScopedTempDir dir;
  EXPECT_FALSE(client.DownloadFile(GitHubFake::Location("octo", "secret"), "absent.txt", dir / "out"));
  // Something must have been logged, or the check below would pass with nothing to check.
  EXPECT_FALSE(log.Text().empty());
  EXPECT_EQ(log.Text().find(kSecretToken), std::string::npos) << log.Text();
}

}  // namespace
}  // namespace Tarnwell
