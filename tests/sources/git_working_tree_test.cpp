// A Git branch compared with its own work tree by the N-way engine.
#include <gtest/gtest.h>

#include "engine/nway_comparison_engine.h"
#include "sources/git_location.h"
#include "sources/git_test_repository.h"

namespace Tarnwell {
namespace {

TEST(GitWorkingTreeTest, BranchAgainstItsWorkTreeShowsOnlyTheUncommittedChange) {
  TestKit::GitTestRepository repository;
  MakeSampleHistory(repository);  // main's work tree holds no symbolic link
  std::string changed = TestKit::ReadFile(repository.WorkTree() + "/src/main.c");
  // "return 0" becomes "return 7": the same size with different bytes.
  changed[changed.find('0')] = '7';  // same size, other bytes
  repository.Write("src/main.c", changed);

  TestKit::ScopedTempDir scratch;
  // Points the config home at the scratch folder for the length of the run.
  TestKit::ScopedEnv config("XDG_CONFIG_HOME", scratch.Path().c_str());
  TestKit::ScopedWorkingDirectory inScratch(scratch.Path());
  ComparisonOptions options;
  options.deepComparison = true;
  // Keeps the work tree's .git folder out of the listing; otherwise the row count would exceed
  // main's blob count.
  options.filters = {FilterRule{".git", false, true}};
  NWayComparisonEngine engine;
  std::vector<ComparisonResult> rows = engine.RunNWayComparison(
      {MakeGitLocation(repository.GitDir(), "main", GIT_REF_BRANCH), SourceLocation(repository.WorkTree())}, options,
      nullptr, nullptr);

  // main has no link or submodule entry, so both sides list the same paths and there is one row
  // per blob.
  ASSERT_EQ(rows.size(), repository.LsTreeBlobs("main").size());
  for (const ComparisonResult& row : rows) {
    if (row.relativePath == "src/main.c") {
      EXPECT_EQ(row.status, "Content differs (same size)");
      EXPECT_TRUE(row.contentDifferent);
    } else {
      EXPECT_EQ(row.status, "Identical") << row.relativePath;
      EXPECT_FALSE(row.contentDifferent) << row.relativePath;
      ASSERT_EQ(row.instances.size(), 2u);
      // A Git blob and a plain file with the same bytes get the same hash, so both sources hash
      // the same way.
      EXPECT_EQ(row.instances[0].hash, row.instances[1].hash) << row.relativePath;
      EXPECT_FALSE(row.instances[0].hash.empty()) << row.relativePath;
    }
  }
}

}  // namespace
}  // namespace Tarnwell
