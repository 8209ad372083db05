// What a source row's Browse/Configure and "Refresh Branches" buttons decide, against real
// repositories made with the git command line.
#include "dialogs/model/source_browsing.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "sources/git_test_repository.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::GitTestRepository;

constexpr const char* kInvalidChoice =
    "Selected directory is not a valid Git repository.\n\nPlease select the .git folder.";

// A repository with main, develop and Feature/x, all on one commit.
GitTestRepository& ThreeBranchRepository() {
  static GitTestRepository repository;
  static bool made = false;
  if (!made) {
    repository.Write("a.txt", "a\n");
    repository.CommitAll("first");
    repository.Git("branch develop");
    repository.Git("branch Feature/x");
    made = true;
  }
  return repository;
}

TEST(SourceBrowsing, GitFolderChoiceTakesTheWorkingFoldersGitFolderUnlessThePathNamesOne) {
  GitTestRepository& repository = ThreeBranchRepository();
  TestKit::ScopedTempDir dir;
  const std::string namedLikeGit = dir / "my.github";  // ".git" inside a folder name
  std::filesystem::create_symlink(repository.WorkTree(), namedLikeGit);
  const std::string plainFolder = dir / "plain";
  const std::string plainNamedLikeGit = dir / "notes.gitless";
  std::filesystem::create_directories(plainFolder);
  std::filesystem::create_directories(plainNamedLikeGit + "/.git");

  struct Case {
    std::string chosen;
    std::string folder;
    bool accepted;
  };
  const Case cases[] = {
      {repository.WorkTree(), repository.GitDir(), true},
      {repository.WorkTree() + "/", repository.GitDir(), true},
      {repository.GitDir(), repository.GitDir(), true},
      {namedLikeGit, namedLikeGit, true},              // used as it is: libgit2 opens the work tree
      {plainFolder, plainFolder, false},               // no ".git" folder to take
      {plainNamedLikeGit, plainNamedLikeGit, false},   // its ".git" folder is not looked for
      {dir / "missing", dir / "missing", false},
  };
  for (const Case& c : cases) {
    GitFolderChoice choice = CheckGitFolderChoice(c.chosen);
    EXPECT_EQ(choice.folder, c.folder) << c.chosen;
    EXPECT_EQ(!choice.refusal, c.accepted) << c.chosen;
    if (choice.refusal) {
      EXPECT_EQ(choice.refusal->message, kInvalidChoice);
      EXPECT_EQ(choice.refusal->caption, "Invalid Git Repository");
      EXPECT_EQ(choice.refusal->icon, BoxIcon::Warning);
    }
  }
}

TEST(SourceBrowsing, BranchListingGivesWhatGitListsAndSelectsThePreviousBranchInAnyCase) {
  GitTestRepository& repository = ThreeBranchRepository();
  const std::vector<std::string> gitBranches =
      TestKit::Lines(repository.Git("for-each-ref refs/heads --format='%(refname:short)'"));
  ASSERT_EQ(gitBranches.size(), 3u);

  struct Case {
    std::string selected;
    std::string expected;
  };
  const Case cases[] = {{"feature/X", "Feature/x"}, {"DEVELOP", "develop"}, {"main", "main"},
                        {"master", gitBranches[0]}, {"", gitBranches[0]}};
  for (const Case& c : cases) {
    for (const std::string& path : {repository.GitDir(), repository.WorkTree()}) {
      BranchRefresh refresh = RefreshBranchList(path, c.selected);
      ASSERT_TRUE(refresh.choice) << path;
      EXPECT_EQ(refresh.choice->items, gitBranches);
      EXPECT_EQ(refresh.choice->items.at(refresh.choice->selected), c.expected) << c.selected;
      EXPECT_EQ(refresh.box.message, "Found 3 branches");
      EXPECT_EQ(refresh.box.caption, "Success");
      EXPECT_EQ(refresh.box.icon, BoxIcon::Information);
    }
  }
}

TEST(SourceBrowsing, BranchListingWithoutBranchesOrRepositoryKeepsTheChoice) {
  GitTestRepository unborn;  // `git init` only: no commit, so no branch yet
  TestKit::ScopedTempDir dir;
  struct Case {
    std::string path;
    std::string message;
    std::string caption;
    BoxIcon icon;
  };
  const Case cases[] = {
      {"", "Please enter a Git repository path first", "Info", BoxIcon::Information},
      {dir.Path(), "Not a valid Git repository!\n\nMake sure the path points to a .git directory.", "Error",
       BoxIcon::Error},
      {dir / "missing", "Not a valid Git repository!\n\nMake sure the path points to a .git directory.", "Error",
       BoxIcon::Error},
      {unborn.GitDir(), "No branches found in repository", "Info", BoxIcon::Information},
  };
  for (const Case& c : cases) {
    BranchRefresh refresh = RefreshBranchList(c.path, "main");
    EXPECT_FALSE(refresh.choice) << c.path;
    EXPECT_EQ(refresh.box.message, c.message) << c.path;
    EXPECT_EQ(refresh.box.caption, c.caption) << c.path;
    EXPECT_EQ(refresh.box.icon, c.icon) << c.path;
  }
}

}  // namespace
}  // namespace Tarnwell
