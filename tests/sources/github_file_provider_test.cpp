/*
 * Exercises GitHubFileProvider against the shared fake service: listing with filter rules,
 * downloading files into a cache under ./github_cache named by blob id, and which requests reach
 * the server. Each test starts in a fresh working directory with no faults, an empty request log
 * and no default token, so request counts and cache contents start from nothing. Other tests check
 * that paths with '..' or absolute forms are refused before any request, that failed or stale
 * downloads leave no cache file, and that concurrent calls each get the right content. They also
 * check that SourceProviderFactory and NWayComparisonEngine share one provider across branches but
 * keep separate providers for separate tokens.
 */
#include "sources/github_file_provider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "engine/nway_comparison_engine.h"
#include "sources/default_github_token.h"
#include "sources/github_fake.h"
#include "sources/source_provider_factory.h"
#include "support/listed_paths.h"
#include "support/log_capture.h"

namespace Tarnwell {
namespace {

using TestKit::GitHubFake;
using TestKit::kOtherToken;
using TestKit::kSecretToken;
using TestKit::ReadFile;
using TestKit::RelativePaths;
using TestKit::SampleHelloFiles;
using ::testing::ElementsAre;

// Runs in a fresh working directory, where the provider keeps "./github_cache".
class GitHubFileProviderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake_.ClearFaults();
    fake_.ClearRequests();
    // With no default token, a request without its own token logs "-" as its Authorization part.
    SetDefaultGitHubToken("");
  }
  void TearDown() override { SetDefaultGitHubToken(""); }

  std::string Show(const std::string& ref, const std::string& path) {
    return fake_.Hello().Git("show " + TestKit::ShellQuote(ref + ":" + path));
  }
  std::string BlobId(const std::string& ref, const std::string& path) {
    std::string id = fake_.Hello().Git("rev-parse " + TestKit::ShellQuote(ref + ":" + path));
    // git rev-parse prints the id followed by a newline; only the part before the newline is kept.
    return id.substr(0, id.find('\n'));
  }
  // The Authorization part of every request ("-" without one).
  std::set<std::string> AuthorizationsSent() {
    std::set<std::string> sent;
    // Each line is "METHOD TARGET AUTHORIZATION"; searching for a space from index 4 skips the
    // space after "GET", so "GET /raw/x token abc" yields "token abc".
    for (const std::string& request : fake_.Requests()) sent.insert(request.substr(request.find(' ', 4) + 1));
    return sent;
  }

  GitHubFake& fake_ = GitHubFake::Instance();
  SourceLocation trunk_ = GitHubFake::Location("octo", "hello");
  TestKit::ScopedTempDir workDir_;
  // Declared after workDir_, so the folder exists before it becomes the working directory and is
  // destroyed after this member.
  TestKit::ScopedWorkingDirectory inWorkDir_{workDir_.Path()};
};

TEST_F(GitHubFileProviderTest, ListFilesAppliesTheFilterRules) {
  GitHubFileProvider provider;
  EXPECT_EQ(provider.GetName(), "GitHubFileProvider");
  EXPECT_TRUE(provider.CanCompareContent());
  ScanOptions options;
  // Worked example: "*.TXT" matches the five .txt names regardless of case, and "a..*", with its
  // last field true, drops a..b.txt, which leaves the four names expected below.
  options.filters = {FilterRule{"*.TXT", false, false}, FilterRule{"a..*", false, true}};
  std::vector<std::string> paths = RelativePaths(provider.ListFiles(trunk_, options, nullptr));
  EXPECT_THAT(paths, ElementsAre("docs/na\xC3\xAFve caf\xC3\xA9.txt", "emoji \xF0\x9F\x98\x80.txt", "empty.txt",
                                 "odd #?%&+ name.txt"));
}

TEST_F(GitHubFileProviderTest, DownloadsOnceIntoTheBlobCache) {
  GitHubFileProvider provider;
  ASSERT_FALSE(provider.ListFiles(trunk_, ScanOptions(), nullptr).empty());
  std::map<std::string, std::string> downloads;
  for (const auto& [path, content] : SampleHelloFiles()) {
    fake_.ClearRequests();
    std::string local = provider.GetFilePath(trunk_, path);
    // The cache file is named by the blob id from the listing, not by the path.
    EXPECT_EQ(local, "./github_cache/octo/hello/" + BlobId("trunk", path)) << path;
    EXPECT_EQ(ReadFile(local), content) << path;
    // The listing already gave the blob id, so a first download takes exactly one raw request, and
    // a second call takes none.
    ASSERT_EQ(fake_.Requests().size(), 1u) << path;
    downloads[path] = fake_.Requests()[0];

    fake_.ClearRequests();
    EXPECT_EQ(provider.GetFilePath(trunk_, path), local);
    EXPECT_TRUE(fake_.Requests().empty()) << path;
  }
  // Each segment of the branch and the path is percent-encoded, the slashes kept.
  EXPECT_EQ(downloads["odd #?%&+ name.txt"], "GET /raw/octo/hello/trunk/odd%20%23%3F%25%26%2B%20name.txt -");
  EXPECT_EQ(downloads["docs/na\xC3\xAFve caf\xC3\xA9.txt"], "GET /raw/octo/hello/trunk/docs/na%C3%AFve%20caf%C3%A9.txt -");
  // The same blob on another branch is not downloaded again.
  std::string odd = provider.GetFilePath(GitHubFake::Location("octo", "hello", "feature/login"), "odd #?%&+ name.txt");
  EXPECT_EQ(odd, provider.CachePath(trunk_, "odd #?%&+ name.txt"));
  EXPECT_THAT(fake_.Requests(),
              ElementsAre("GET /api/repos/octo/hello/contents/odd%20%23%3F%25%26%2B%20name.txt?ref=feature%2Flogin -"));
  // Files left behind by other runs are served as they are.
  TestKit::WriteFile(provider.CachePath(trunk_, "README.md"), "edited by hand");
  // A cached file is returned as it is, with no check of its content against the blob id.
  EXPECT_EQ(ReadFile(provider.GetFilePath(trunk_, "README.md")), "edited by hand");
}

TEST_F(GitHubFileProviderTest, BranchesAreServedByOneProvider) {
  GitHubFileProvider provider;
  SourceLocation login = GitHubFake::Location("octo", "hello", "feature/login");
  ASSERT_FALSE(provider.ListFiles(trunk_, ScanOptions(), nullptr).empty());
  ASSERT_FALSE(provider.ListFiles(login, ScanOptions(), nullptr).empty());
  fake_.ClearRequests();
  EXPECT_EQ(ReadFile(provider.GetFilePath(trunk_, "src/main.c")), Show("trunk", "src/main.c"));
  EXPECT_EQ(ReadFile(provider.GetFilePath(login, "src/main.c")), Show("feature/login", "src/main.c"));
  EXPECT_EQ(ReadFile(provider.GetFilePath(login, "login.txt")), "login\n");
  // login.txt exists only on feature/login, so asking for it on trunk gives an empty path.
  EXPECT_EQ(provider.GetFilePath(trunk_, "login.txt"), "");  // not on trunk
  EXPECT_THAT(fake_.Requests(), ::testing::Contains("GET /raw/octo/hello/feature/login/src/main.c -"));
}

TEST_F(GitHubFileProviderTest, UnlistedPathsAskTheContentsApiOnce) {
  GitHubFileProvider provider;
  EXPECT_EQ(ReadFile(provider.GetFilePath(trunk_, "src/lib/util.h")), "#pragma once\n");
  // With no listing and no branch, three requests follow: the repository record, whose default
  // branch becomes ref=trunk, then the contents API for the blob id, then the raw file.
  EXPECT_THAT(fake_.Requests(), ElementsAre("GET /api/repos/octo/hello -",
                                            "GET /api/repos/octo/hello/contents/src/lib/util.h?ref=trunk -",
                                            "GET /raw/octo/hello/trunk/src/lib/util.h -"));
  fake_.ClearRequests();
  EXPECT_FALSE(provider.GetFilePath(trunk_, "src/lib/util.h").empty());
  EXPECT_TRUE(fake_.Requests().empty());
}

TEST_F(GitHubFileProviderTest, RefusedPathsWriteAndSendNothing) {
  GitHubFileProvider provider;
  ASSERT_FALSE(provider.ListFiles(trunk_, ScanOptions(), nullptr).empty());
  fake_.ClearRequests();
  // Each of these paths has a '..' component, is absolute, uses a drive letter or backslashes, or
  // is empty.
  for (const std::string path : {"../x", "a/../../x", "/etc/passwd", "C:\\x", "..\\x", ""})
    EXPECT_EQ(provider.GetFilePath(trunk_, path), "") << path;
  for (const auto& [owner, repo] : std::vector<std::pair<std::string, std::string>>{{"..", "hello"}, {"octo", ".."},
                                                                                    {"octo", "a/b"}})
    EXPECT_EQ(provider.GetFilePath(GitHubFake::Location(owner, repo), "README.md"), "") << owner << "/" << repo;
  EXPECT_TRUE(fake_.Requests().empty());
  // Not even the cache folder is created.
  EXPECT_FALSE(std::filesystem::exists("github_cache"));
}

TEST_F(GitHubFileProviderTest, FailedDownloadsLeaveNoFile) {
  TestKit::LogCapture log;
  GitHubFileProvider provider;
  ASSERT_FALSE(provider.ListFiles(trunk_, ScanOptions(), nullptr).empty());
  // Only requests whose "METHOD TARGET" starts with "GET /raw/" fail, so the listing that was
  // already made stays valid.
  fake_.SetFault("GET /raw/", 500);
  EXPECT_EQ(provider.GetFilePath(trunk_, "README.md"), "");
  EXPECT_FALSE(std::filesystem::exists(provider.CachePath(trunk_, "README.md")));
  EXPECT_TRUE(log.HasLine("ERROR", "GitHubClient: download of octo/hello:README.md failed: HTTP 500"));
  fake_.ClearFaults();
  // A failure is not remembered, so after ClearFaults the same call downloads the file.
  EXPECT_EQ(ReadFile(provider.GetFilePath(trunk_, "README.md")), "# hello\n");  // tried again
}

TEST_F(GitHubFileProviderTest, ABranchThatMovedOnIsNeverCachedUnderTheListedBlob) {
  // moving starts at trunk's commit, so its listing gives the same blob ids as trunk.
  fake_.Hello().Git("branch -f moving trunk");
  SourceLocation moving = GitHubFake::Location("octo", "hello", "moving");
  GitHubFileProvider provider;
  ASSERT_FALSE(provider.ListFiles(moving, ScanOptions(), nullptr).empty());
  const std::string listedBlob = BlobId("moving", "README.md");

  // Someone pushes a new README.md after the listing.
  fake_.Hello().Git("checkout -q moving");
  fake_.Hello().Write("README.md", "pushed later\n");
  fake_.Hello().CommitAll("pushed");
  fake_.Hello().Git("checkout -q trunk");
  const std::string blob = BlobId("moving", "README.md");

  TestKit::LogCapture log;
  // After the push, the downloaded README.md no longer matches the blob id from the listing, so it
  // is rejected and logged instead of being stored under that id.
  EXPECT_EQ(provider.GetFilePath(moving, "README.md"), "");
  EXPECT_FALSE(std::filesystem::exists("github_cache/octo/hello/" + listedBlob));
  EXPECT_TRUE(log.HasLine("ERROR", "changed since it was listed"));
  EXPECT_EQ(ReadFile(provider.GetFilePath(moving, "src/main.c")), Show("trunk", "src/main.c"));  // unchanged file

  // A new listing records the new blob id, and the download then succeeds.
  ASSERT_FALSE(provider.ListFiles(moving, ScanOptions(), nullptr).empty());  // listed again: the new blob
  std::string local = provider.GetFilePath(moving, "README.md");
  EXPECT_EQ(local, "./github_cache/octo/hello/" + blob);
  EXPECT_EQ(ReadFile(local), "pushed later\n");
}

TEST_F(GitHubFileProviderTest, ConcurrentDownloadsEachGetTheirFile) {
  GitHubFileProvider provider;
  ASSERT_FALSE(provider.ListFiles(trunk_, ScanOptions(), nullptr).empty());
  std::vector<std::pair<std::string, std::string>> files(SampleHelloFiles().begin(), SampleHelloFiles().end());
  // Twice as many slots as files: index i asks for file i modulo the count, so two threads request
  // each path.
  std::vector<std::string> results(files.size() * 2);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < results.size(); ++i)
    threads.emplace_back([&, i] { results[i] = provider.GetFilePath(trunk_, files[i % files.size()].first); });
  for (std::thread& thread : threads) thread.join();
  // Each result must hold the right content, whichever thread wrote the cache file.
  for (size_t i = 0; i < results.size(); ++i) EXPECT_EQ(ReadFile(results[i]), files[i % files.size()].second);
}

TEST_F(GitHubFileProviderTest, FactoryChoosesTheTokenOnce) {
  struct Case {
    std::string own, fallback, sent;
  };
  const Case cases[] = {
      {"", "", "-"},
      {"", kOtherToken, "token " + kOtherToken},
      {kSecretToken, kOtherToken, "token " + kSecretToken},
  };
  for (const Case& c : cases) {
    // Each token case runs for both location types, and both must yield a GitHubFileProvider.
    for (int32_t type : {GITHUB_REPO, GITHUB_URL}) {
      SetDefaultGitHubToken(c.fallback);
      SourceLocation location = GitHubFake::Location("octo", "hello", "trunk", c.own);
      location.type = type;
      std::unique_ptr<ISourceProvider> provider = SourceProviderFactory::Create(location);
      EXPECT_EQ(provider->GetName(), "GitHubFileProvider");
      SetDefaultGitHubToken("ghp_changedLater");  // does not reach a provider that exists
      fake_.ClearRequests();
      EXPECT_FALSE(provider->ListFiles(location, ScanOptions(), nullptr).empty());
      // An empty own token falls back to the default one, an own token takes precedence over it,
      // and with neither no header is sent, which the log shows as "-".
      EXPECT_EQ(AuthorizationsSent(), std::set<std::string>{c.sent});
    }
  }
}

TEST_F(GitHubFileProviderTest, TheCacheOutlivesTheProvider) {
  std::string local;
  {
    std::unique_ptr<ISourceProvider> provider = SourceProviderFactory::Create(trunk_);
    provider->ListFiles(trunk_, ScanOptions(), nullptr);
    local = provider->GetFilePath(trunk_, "README.md");
  }
  // The cache lives in the working directory, so the file is still there after the provider is
  // destroyed.
  EXPECT_EQ(ReadFile(local), "# hello\n");
}

// Wraps the factory so a test can count the providers the engine creates.
NWayComparisonEngine::ProviderMaker CountingFactory(int& made) {
  return [&made](const SourceLocation& source) {
    ++made;
    return SourceProviderFactory::Create(source);
  };
}

TEST_F(GitHubFileProviderTest, EngineComparesTwoBranchesThroughOneProvider) {
  ComparisonOptions options;
  options.deepComparison = true;
  options.enableAlignment = false;
  int made = 0;
  NWayComparisonEngine engine(CountingFactory(made));
  auto rows = engine.RunNWayComparison({trunk_, GitHubFake::Location("octo", "hello", "feature/login")}, options,
                                       nullptr, nullptr);
  // Both branches share the owner, the repository and the empty token, so the engine creates one
  // provider for both.
  EXPECT_EQ(made, 1);
  std::map<std::string, const ComparisonResult*> byPath;
  for (const ComparisonResult& row : rows) byPath[row.relativePath] = &row;
  // One row for each trunk file, plus one for login.txt, which only feature/login has.
  ASSERT_EQ(byPath.size(), SampleHelloFiles().size() + 1);
  // src/main.c is the only file whose content differs between the two branches.
  for (const auto& [path, content] : SampleHelloFiles()) EXPECT_EQ(byPath[path]->contentDifferent, path == "src/main.c") << path;
  EXPECT_EQ(byPath["README.md"]->status, "Identical");
  EXPECT_EQ(byPath["login.txt"]->status, "Only in Source 2");
}

TEST_F(GitHubFileProviderTest, EngineKeepsSourcesWithOtherTokensApart) {
  ComparisonOptions options;
  options.enableAlignment = false;
  const SourceLocation owner = GitHubFake::Location("octo", "secret", "main", kSecretToken);
  const SourceLocation stranger = GitHubFake::Location("octo", "secret", "main");
  // Both orders are run, so the result cannot depend on which source comes first.
  for (const auto& sources : {std::vector<SourceLocation>{owner, stranger}, std::vector<SourceLocation>{stranger, owner}}) {
    int made = 0;
    NWayComparisonEngine engine(CountingFactory(made));
    auto rows = engine.RunNWayComparison(sources, options, nullptr, nullptr);
    // Same repository but different tokens, so the engine makes two providers.
    EXPECT_EQ(made, 2);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].relativePath, "secret.txt");
    // Only the source that carries kSecretToken sees secret.txt; for the other source the file
    // does not exist.
    EXPECT_EQ(rows[0].instances[0].exists, sources[0].gitHubToken == kSecretToken);
    EXPECT_EQ(rows[0].instances[1].exists, sources[1].gitHubToken == kSecretToken);
  }
}

}  // namespace
}  // namespace Tarnwell
