/*
 * Tests the Git source provider against the repository MakeSampleHistory builds. It covers listing
 * a ref's blobs with filter rules and progress reports, and copying blobs into a cache under
 * $XDG_CACHE_HOME in a folder named by the blob id. It also covers refusing relative paths that
 * leave the tree, and producing the same copies from eight threads at once. Each test gets a fresh
 * working folder and cache home, so any copy a test finds in the cache was made by that test.
 */
#include "sources/git_file_provider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "sources/git_location.h"
#include "sources/git_test_repository.h"
#include "sources/source_provider_factory.h"
#include "support/listed_paths.h"

namespace Tarnwell {
namespace {

using TestKit::GitTestRepository;
using TestKit::RelativePaths;

// Default options with only the filter list set.
ScanOptions WithRules(std::vector<FilterRule> rules) {
  ScanOptions options;
  options.filters = std::move(rules);
  return options;
}

// Runs in a fresh working directory, with the cache home ($XDG_CACHE_HOME) in a folder of its
// own, where the provider keeps Tarnwell/git.
class GitFileProviderTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeSampleHistory(repository_); }

  SourceLocation At(const std::string& ref) const { return MakeGitLocation(repository_.GitDir(), ref, GIT_REF_BRANCH); }
  std::string Show(const std::string& ref, const std::string& path) const {
    return repository_.Git("show " + TestKit::ShellQuote(ref + ":" + path));
  }

  GitTestRepository repository_;
  TestKit::ScopedTempDir workDir_;
  TestKit::ScopedWorkingDirectory inWorkDir_{workDir_.Path()};
  TestKit::ScopedTempDir cacheHome_;
  // Declared after cacheHome_, so the folder exists when the variable is set. Members are
  // destroyed in reverse order, so the variable is restored before the folder is removed.
  TestKit::ScopedEnv cacheHomeVariable_{"XDG_CACHE_HOME", cacheHome_.Path().c_str()};
  std::string Cache() const { return cacheHome_.Path() + "/Tarnwell/git"; }
};

TEST_F(GitFileProviderTest, ListFilesAppliesFilterRulesAndReports) {
  GitFileProvider provider;
  EXPECT_EQ(provider.GetName(), "GitFileProvider");
  EXPECT_TRUE(provider.CanCompareContent());

  std::vector<std::pair<std::string, int>> reports;
  // Reports arrive as a message and a percentage.
  auto all = provider.ListFiles(At("main"), ScanOptions(), [&](const std::string& message, int percent) {
    reports.emplace_back(message, percent);
  });
  std::vector<std::string> allPaths;
  for (const auto& [path, size] : repository_.LsTreeBlobs("main")) allPaths.push_back(path);
  // The listing matches git ls-tree's blobs in git's own order, not a sorted order.
  EXPECT_EQ(RelativePaths(all), allPaths);
  ASSERT_GE(reports.size(), 2u);
  EXPECT_EQ(reports.front(), std::make_pair("Reading Git repository: " + repository_.GitDir() + " @ main", 10));
  EXPECT_EQ(reports.back(), std::make_pair("Found " + std::to_string(allPaths.size()) + " files", 100));

  struct Case {
    std::vector<FilterRule> rules;
    std::vector<std::string> expected;
  };
  // In the first case, *.txt also drops a/x.txt and "docs/space name.txt", so the glob's * crosses
  // folder separators. The third case keeps the src/ matches and then drops *.h, which leaves only
  // src/main.c. A pattern that matches nothing gives an empty list, not the full one.
  const Case cases[] = {
      {{{"*.txt", false, true}}, {"README.md", "bin.dat", "src/lib/util.h", "src/main.c"}},
      {{{"*.c", false, false}}, {"src/main.c"}},
      {{{"src/.*", true, false}, {"*.h", false, true}}, {"src/main.c"}},
      {{{"*.none", false, false}}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(RelativePaths(provider.ListFiles(At("main"), WithRules(c.rules), nullptr)), c.expected);

  // A plain folder location is not a Git source, so the result is empty and the callback is never
  // called.
  SourceLocation local(repository_.WorkTree());
  bool called = false;
  EXPECT_TRUE(provider.ListFiles(local, ScanOptions(), [&](const std::string&, int) { called = true; }).empty());
  EXPECT_FALSE(called);
}

TEST_F(GitFileProviderTest, GetFilePathExtractsIntoTheContentAddressedCache) {
  GitFileProvider provider;
  std::string blobId = repository_.Git("rev-parse main:src/main.c");
  // rev-parse output ends with a newline.
  blobId.pop_back();
  std::string path = provider.GetFilePath(At("main"), "src/main.c");
  // The copy sits at cache root / blob id / file name, and the listed path's folders are dropped.
  EXPECT_EQ(path, Cache() + "/" + blobId + "/main.c");
  EXPECT_EQ(TestKit::ReadFile(path), Show("main", "src/main.c"));
  EXPECT_EQ(TestKit::ReadFile(provider.GetFilePath(At("feature"), "bin.dat")), TestKit::SampleBinaryContent());

  // An existing copy is served as it stands, without reading the repository again.
  TestKit::WriteFile(path, "edited in the cache\n");
  // The provider checks only that the copy exists, not its bytes, so the edited file comes back as
  // it is.
  EXPECT_EQ(provider.GetFilePath(At("main"), "src/main.c"), path);
  EXPECT_EQ(TestKit::ReadFile(path), "edited in the cache\n");

  // No temp names are left behind.
  size_t entries = 0;
  // Exactly two regular files are expected: main.c from main and bin.dat from feature. Any third
  // file would be a leftover temporary.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Cache()))
    if (entry.is_regular_file()) ++entries;
  EXPECT_EQ(entries, 2u);

  // A missing path, a folder and an unknown ref each give an empty string.
  EXPECT_EQ(provider.GetFilePath(At("main"), "missing.txt"), "");
  EXPECT_EQ(provider.GetFilePath(At("main"), "src"), "");
  EXPECT_EQ(provider.GetFilePath(At("nothing"), "README.md"), "");
}

TEST_F(GitFileProviderTest, RepositoriesInOneFolderAndMovedBranchesNeverShareCopies) {
  const std::string shared = repository_.Folder() + "/shared";
  // Two bare clones side by side, a taken before the third commit and b after it, so main names a
  // different commit in each.
  repository_.Git("clone -q --bare . " + TestKit::ShellQuote(shared + "/a.git"));
  repository_.Write("README.md", "changed after the first clone\n");
  repository_.CommitAll("third");
  repository_.Git("clone -q --bare . " + TestKit::ShellQuote(shared + "/b.git"));

  GitFileProvider provider;
  SourceLocation a = MakeGitLocation(shared + "/a.git", "main", GIT_REF_BRANCH);
  SourceLocation b = MakeGitLocation(shared + "/b.git", "main", GIT_REF_BRANCH);
  std::string fromA = provider.GetFilePath(a, "README.md");
  std::string fromB = provider.GetFilePath(b, "README.md");
  // README's blob differs between the clones, so the two copies land at different paths.
  EXPECT_NE(fromA, fromB);
  EXPECT_EQ(TestKit::ReadFile(fromA), "# proj\n\nSecond version.\n");
  EXPECT_EQ(TestKit::ReadFile(fromB), "changed after the first clone\n");

  // The working repository's main moved on since an earlier run extracted its README.
  std::string earlier = GitFileProvider().GetFilePath(At("main"), "README.md");
  repository_.Write("README.md", "moved again\n");
  repository_.CommitAll("fourth");
  std::string later = GitFileProvider().GetFilePath(At("main"), "README.md");
  // The later run gets the new blob's copy, not the copy the earlier run left in the cache.
  EXPECT_NE(earlier, later);
  EXPECT_EQ(TestKit::ReadFile(later), "moved again\n");
  // Unchanged content is shared.
  EXPECT_EQ(provider.GetFilePath(a, "src/main.c"), GitFileProvider().GetFilePath(At("main"), "src/main.c"));
}

TEST_F(GitFileProviderTest, RefusedRelativePathsWriteNothing) {
  GitFileProvider provider;
  // The cases are a parent escape, an absolute POSIX path, a drive-letter path, nested traversal
  // written with both separators, and an empty path.
  for (std::string path : {"../outside.txt", "/etc/passwd", "C:\\temp\\x", "src/../../README.md",
                                  "src\\..\\..\\README.md", ""}) {
    // CachePath already refuses them, so no cache path is ever formed.
    EXPECT_TRUE(provider.CachePath(At("main"), path).empty()) << path;
    EXPECT_EQ(provider.GetFilePath(At("main"), path), "") << path;
  }
  // Not even the cache root gets created.
  EXPECT_FALSE(std::filesystem::exists(Cache()));
  EXPECT_TRUE(std::filesystem::is_empty(workDir_.Path()));  // nothing below the working folder
  EXPECT_FALSE(std::filesystem::exists(workDir_.Path() + "/../outside.txt"));
}

TEST_F(GitFileProviderTest, FactoryBuildsItAndTheCacheOutlivesIt) {
  std::string path;
  {
    // The factory chooses GitFileProvider from the location's Git type.
    std::unique_ptr<ISourceProvider> provider = SourceProviderFactory::Create(At("v1"));
    ASSERT_EQ(provider->GetName(), "GitFileProvider");
    EXPECT_EQ(provider->ListFiles(At("v1"), ScanOptions(), nullptr).size(), repository_.LsTreeBlobs("v1").size());
    path = provider->GetFilePath(At("v1"), "README.md");
  }
  // The provider was destroyed at the end of the block, but its copy stays, with v1's first README
  // text.
  EXPECT_EQ(TestKit::ReadFile(path), "# proj\n");
}

// Run under ThreadSanitizer too (a -DTARNWELL_TSAN=ON build).
TEST_F(GitFileProviderTest, ExtractionFromEightThreadsAtOnce) {
  // One provider is shared by all eight threads.
  GitFileProvider provider;
  // main's blobs come first and then feature's, so an index below mainCount belongs to main.
  std::vector<std::pair<std::string, std::string>> expected;  // ref:path, content
  for (std::string ref : {"main", "feature"})
    for (const auto& [path, size] : repository_.LsTreeBlobs(ref)) expected.emplace_back(path, Show(ref, path));
  const std::string refs[] = {"main", "feature"};
  const size_t mainCount = repository_.LsTreeBlobs("main").size();

  std::vector<std::vector<std::string>> results(8);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < results.size(); ++t) {
    threads.emplace_back([&, t] {
      // Every thread asks for every file, starting at a different one, so the same copy is
      // often produced by several threads at once.
      results[t].resize(expected.size());
      for (size_t k = 0; k < expected.size(); ++k) {
        // Each thread starts 3×t entries further on and wraps with the modulo; for example, thread
        // 2 begins at index 6 and ends at index 5.
        size_t i = (k + t * 3) % expected.size();
        // Each thread writes only to its own results[t], so the result vectors are never shared
        // between threads.
        results[t][i] = provider.GetFilePath(At(refs[i < mainCount ? 0 : 1]), expected[i].first);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (size_t t = 0; t < results.size(); ++t)
    for (size_t i = 0; i < expected.size(); ++i) {
      ASSERT_FALSE(results[t][i].empty()) << expected[i].first;
      EXPECT_EQ(TestKit::ReadFile(results[t][i]), expected[i].second) << expected[i].first;
    }
}

}  // namespace
}  // namespace Tarnwell
