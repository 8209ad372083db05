/*
 * Tests GitRepositoryCache against the git command line run on the same sample repository.
 * ListTree must turn branches, tags, full and abbreviated commit ids into FileInfo rows equal to
 * `git ls-tree -r -l`. ReadBlob and WriteBlobToFile must give the bytes `git show` gives, and
 * FindBlobId the id rev-parse gives. ListBranches and IsRepository are checked on repositories,
 * work trees and plain folders. A cache keeps the commit it first resolved a ref to, so later
 * reads through it ignore a moved branch. MakeGitLocation's fields are checked last.
 */
#include "sources/git_repository_cache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "sources/git_location.h"
#include "sources/git_test_repository.h"

namespace Tarnwell {
namespace {

using TestKit::GitTestRepository;
using Reports = std::vector<std::pair<std::string, int>>;

// Drops every FileInfo field except path and size, so a listing compares directly, order included,
// with LsTreeBlobs' pairs.
std::vector<std::pair<std::string, int64_t>> PathsAndSizes(const std::vector<FileInfo>& files) {
  std::vector<std::pair<std::string, int64_t>> out;
  for (const FileInfo& file : files) out.emplace_back(file.relativePath, file.size);
  return out;
}

class GitRepositoryCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeSampleHistory(repository_); }

  SourceLocation At(const std::string& ref) const { return MakeGitLocation(repository_.GitDir(), ref, GIT_REF_BRANCH); }

  // The listing of ref with every progress report it made.
  std::vector<FileInfo> List(GitRepositoryCache& cache, const SourceLocation& source, Reports& reports) {
    // Collects every progress report into the caller's vector.
    return cache.ListTree(source, [&](const std::string& message, int percent) {
      reports.emplace_back(message, percent);
    });
  }

  GitTestRepository repository_;
};

TEST_F(GitRepositoryCacheTest, ListingMatchesGitLsTreeForBranchTagAndCommitId) {
  GitRepositoryCache cache;
  // The cases are a branch, an annotated tag, main~1's full commit id, and one branch by short and
  // by full ref name.
  const std::string refs[] = {"main", "v1", repository_.CommitId("main~1"), "feature", "refs/heads/feature"};
  for (const std::string& ref : refs) {
    std::vector<FileInfo> files = cache.ListTree(At(ref), nullptr);
    EXPECT_EQ(PathsAndSizes(files), repository_.LsTreeBlobs(ref)) << ref;
    ASSERT_FALSE(files.empty()) << ref;
    for (const FileInfo& file : files) {
      // Only path, name and size are filled; the time stays 0 and the hash empty.
      EXPECT_EQ(file.lastWriteTime, 0);
      EXPECT_TRUE(file.hash.empty());
      EXPECT_EQ(file.name, std::filesystem::path(file.relativePath).filename().string());
    }
  }
  // The tag is peeled to the first commit; the branch has moved on.
  EXPECT_NE(PathsAndSizes(cache.ListTree(At("v1"), nullptr)), PathsAndSizes(cache.ListTree(At("main"), nullptr)));
  // A symbolic link is a file the size of its target text; a submodule is not listed.
  auto feature = PathsAndSizes(cache.ListTree(At("feature"), nullptr));
  // The link's size is the length of its target text "README.md", which is 9 bytes.
  EXPECT_THAT(feature, ::testing::Contains(std::make_pair(std::string("link"), int64_t{9})));
  // Key matches the first member of each pair.
  EXPECT_THAT(feature, ::testing::Not(::testing::Contains(::testing::Key("vendor/sub"))));
}

TEST_F(GitRepositoryCacheTest, ProgressTextsAndFailures) {
  GitRepositoryCache cache;
  Reports reports;
  std::vector<FileInfo> files = List(cache, At("main"), reports);
  // A successful listing makes exactly these three reports, in this order.
  EXPECT_EQ(reports, (Reports{{"Reading Git tree for main", 10}, {"Scanning files...", 30}, {"Complete", 100}}));
  EXPECT_EQ(PathsAndSizes(cache.ListTree(At("main"), nullptr)), PathsAndSizes(files));

  // Three hex digits do not resolve, so the failure report at 0 follows the 10 step and no
  // scanning report comes.
  std::string tooShort = repository_.CommitId("main").substr(0, 3);
  reports.clear();
  EXPECT_TRUE(List(cache, At(tooShort), reports).empty());
  EXPECT_EQ(reports, (Reports{{"Reading Git tree for " + tooShort, 10}, {"Failed to resolve ref: " + tooShort, 0}}));

  reports.clear();
  EXPECT_TRUE(List(cache, At("no-such-branch"), reports).empty());
  EXPECT_EQ(reports.back(), std::make_pair(std::string("Failed to resolve ref: no-such-branch"), 0));

  TestKit::ScopedTempDir plain;
  reports.clear();
  // A folder that is not a repository fails at opening, before any "Reading Git tree" report.
  EXPECT_TRUE(List(cache, MakeGitLocation(plain.Path(), "main", GIT_REF_BRANCH), reports).empty());
  EXPECT_EQ(reports, (Reports{{"Failed to open Git repository", 0}}));
}

// Abbreviated ids resolve as `git rev-parse` resolves them: 4 or more hex digits of one
// object, peeled to its commit; a prefix that two objects share names nothing.
TEST_F(GitRepositoryCacheTest, AbbreviatedIdsResolveAsGitRevParse) {
  // The blobs "195\n" and "389\n" both have ids that start with 6bb2.
  repository_.Write("ambiguous/a", "195\n");
  repository_.Write("ambiguous/b", "389\n");
  // hash-object -w stores each blob with no commit, so the shared prefix exists among the objects
  // although no tree refers to either blob.
  const std::string first = repository_.Git("hash-object -w ambiguous/a");
  const std::string second = repository_.Git("hash-object -w ambiguous/b");
  ASSERT_EQ(first.substr(0, 4), second.substr(0, 4));

  // git itself decides whether each ref resolves: only the exit status of rev-parse --verify is
  // used.
  auto gitResolves = [this](const std::string& ref) {
    return TestKit::RunShell("git -C " + TestKit::ShellQuote(repository_.WorkTree()) + " rev-parse -q --verify " +
                             ref + " >/dev/null 2>&1").exitCode == 0;
  };
  GitRepositoryCache cache;
  const std::string main = repository_.CommitId("main"), tag = repository_.CommitId("v1");
  // Checks that this git resolves a 7-digit prefix of main and rejects the shared blob prefix.
  ASSERT_TRUE(gitResolves(main.substr(0, 7)));
  ASSERT_FALSE(gitResolves(first.substr(0, 4)));
  // The cases are 4, 7 and 39 digits of main's id, 12 of the commit v1 peels to, the ambiguous
  // blob prefix, a made-up id and a prefix with a non-hex letter.
  for (const std::string& ref : {main.substr(0, 4), main.substr(0, 7), main.substr(0, 39), tag.substr(0, 12),
                                 first.substr(0, 4), std::string("0000000"), main.substr(0, 3) + "g"}) {
    // Whichever way git decides, a resolved ref must list what ls-tree lists and an unresolved one
    // must give an empty list.
    if (gitResolves(ref))
      EXPECT_EQ(PathsAndSizes(cache.ListTree(At(ref), nullptr)), repository_.LsTreeBlobs(ref)) << ref;
    else
      EXPECT_TRUE(cache.ListTree(At(ref), nullptr).empty()) << ref;
  }
}

TEST_F(GitRepositoryCacheTest, ReadAndWriteGiveTheBytesOfGitShow) {
  GitRepositoryCache cache;
  TestKit::ScopedTempDir out;
  int written = 0;
  for (std::string ref : {"main", "feature", "v1"}) {
    // content starts as "stale", so ReadBlob must replace it rather than append to it.
    for (std::string path : {"bin.dat", "src/main.c", "empty.txt", "docs/space name.txt", "README.md"}) {
      std::string expected = repository_.Git("show " + TestKit::ShellQuote(ref + ":" + path));
      std::string content = "stale";
      ASSERT_TRUE(cache.ReadBlob(At(ref), path, content)) << ref << ":" << path;
      EXPECT_EQ(content, expected) << ref << ":" << path;

      // The parent folders do not exist yet, so WriteBlobToFile must create them; the counter
      // gives each case its own folder.
      std::string destination = out / ("deep/" + std::to_string(written++) + "/copy");
      ASSERT_TRUE(cache.WriteBlobToFile(At(ref), path, destination));
      EXPECT_EQ(TestKit::ReadFile(destination), expected);
    }
  }
  // The first case is main:bin.dat, whose bytes do not depend on the ref.
  EXPECT_EQ(TestKit::ReadFile(out / "deep/0/copy"), TestKit::SampleBinaryContent());

  // A folder, a missing path or a missing ref gives false and writes nothing.
  std::string content;
  // "src/../README.md" is refused even though it would normalise to a file that exists.
  for (std::string path : {"src", "missing.txt", "", "src/../README.md"}) {
    EXPECT_FALSE(cache.ReadBlob(At("main"), path, content)) << path;
    EXPECT_FALSE(cache.WriteBlobToFile(At("main"), path, out / "refused")) << path;
  }
  EXPECT_FALSE(cache.WriteBlobToFile(At("nothing"), "README.md", out / "refused"));
  // None of the failing writes created the file.
  EXPECT_FALSE(std::filesystem::exists(out / "refused"));
  EXPECT_FALSE(cache.WriteBlobToFile(At("main"), "README.md", ""));
  EXPECT_TRUE(cache.FindBlobId(At("main"), "src").empty());
  // FindBlobId has no trailing newline; rev-parse's output does.
  EXPECT_EQ(cache.FindBlobId(At("main"), "README.md") + "\n", repository_.Git("rev-parse main:README.md"));
}

TEST_F(GitRepositoryCacheTest, ReadsOnManyThreadsAtOnceGiveTheSameBytes) {
  GitRepositoryCache cache;
  const std::vector<std::string> paths = {"bin.dat", "src/main.c", "docs/space name.txt", "README.md"};
  std::vector<std::string> expected;
  for (const std::string& path : paths) expected.push_back(repository_.Git("show " + TestKit::ShellQuote("main:" + path)));
  std::vector<std::thread> readers;
  std::atomic<int> wrong{0};
  for (int t = 0; t < 8; ++t)
    readers.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        // k cycles through the four paths, so each thread reads every path 50 times across its 200
        // reads.
        const size_t k = static_cast<size_t>(t + i) % paths.size();
        std::string content;
        // A failed read and a read with different bytes both count as wrong.
        if (!cache.ReadBlob(At("main"), paths[k], content) || content != expected[k]) ++wrong;
      }
    });
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST_F(GitRepositoryCacheTest, RefIsResolvedOncePerCache) {
  GitRepositoryCache cache;
  std::string before = repository_.Git("show main:README.md");
  // Listing resolves main to its current commit, and this cache keeps that commit.
  ASSERT_FALSE(cache.ListTree(At("main"), nullptr).empty());
  repository_.Write("README.md", "moved on\n");
  repository_.CommitAll("third");

  std::string content;
  ASSERT_TRUE(cache.ReadBlob(At("main"), "README.md", content));
  EXPECT_EQ(content, before);  // the listed commit, not the moved branch
  // A new cache resolves main again and sees the moved branch.
  GitRepositoryCache later;
  ASSERT_TRUE(later.ReadBlob(At("main"), "README.md", content));
  EXPECT_EQ(content, "moved on\n");
}

TEST_F(GitRepositoryCacheTest, ListBranchesGivesLocalBranchesOnly) {
  // A remote-tracking ref that must not appear among the branches.
  repository_.Git("update-ref refs/remotes/origin/main main");
  GitRepositoryCache cache;
  EXPECT_THAT(cache.ListBranches(repository_.GitDir()), ::testing::UnorderedElementsAre("main", "feature"));
  // A work tree path works as well as its .git folder.
  EXPECT_THAT(cache.ListBranches(repository_.WorkTree()), ::testing::UnorderedElementsAre("main", "feature"));

  TestKit::ScopedTempDir plain;
  EXPECT_TRUE(cache.ListBranches(plain.Path()).empty());
  EXPECT_TRUE(cache.ListBranches("").empty());
}

TEST_F(GitRepositoryCacheTest, IsRepository) {
  TestKit::ScopedTempDir plain;
  EXPECT_TRUE(GitRepositoryCache::IsRepository(repository_.GitDir()));
  EXPECT_TRUE(GitRepositoryCache::IsRepository(repository_.WorkTree()));
  // A folder inside a work tree is not a repository, so the check does not search upward.
  EXPECT_FALSE(GitRepositoryCache::IsRepository(repository_.WorkTree() + "/src"));
  EXPECT_FALSE(GitRepositoryCache::IsRepository(plain.Path()));
  EXPECT_FALSE(GitRepositoryCache::IsRepository(plain / "missing"));
  EXPECT_FALSE(GitRepositoryCache::IsRepository(""));
}

TEST(GitLocationTest, MakeGitLocation) {
  SourceLocation source = MakeGitLocation("/r/proj/.git", "main", GIT_REF_BRANCH);
  EXPECT_EQ(source.type, GIT_REPO);
  EXPECT_EQ(source.gitRepoPath, "/r/proj/.git");
  EXPECT_EQ(source.gitRef, "main");
  EXPECT_EQ(source.gitRefKind, GIT_REF_BRANCH);
  EXPECT_EQ(source.location, "git:///r/proj/.git#main");
  EXPECT_EQ(source.displayName, "/r/proj/.git @ main");
  EXPECT_EQ(MakeGitLocation("/r/proj/.git", "v2", GIT_REF_TAG).gitRefKind, GIT_REF_TAG);
  // Fields unrelated to Git keep their default values.
  EXPECT_TRUE(source.owner.empty());
  EXPECT_EQ(source.ftpPort, SourceLocation().ftpPort);
}

}  // namespace
}  // namespace Tarnwell
