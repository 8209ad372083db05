// The scan, equality and classification of the three-way folder merge on real folders.
#include "dialogs/model/three_way_merge_files.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using State = ThreeWayMergeState;
using TestKit::ScopedTempDir;
using TestKit::WriteFile;

// The three trees of one test: put a file into any of them by its relative path.
struct Trees {
  // The members are initialised in declaration order, so dir must come first, since the three root
  // paths are built from it.
  ScopedTempDir dir;
  std::string base = dir / "base";
  std::string ours = dir / "ours";
  std::string theirs = dir / "theirs";

  Trees() {
    // The roots are created up front, so a tree with no file at a path is an existing, empty
    // folder rather than a missing root.
    for (const std::string& root : {base, ours, theirs}) fs::create_directories(root);
  }
  // Writes the text of each side that is given (nullptr: the side lacks the file).
  void Put(const std::string& path, const char* inBase, const char* inOurs, const char* inTheirs) const {
    if (inBase != nullptr) WriteFile(base + "/" + path, inBase);
    if (inOurs != nullptr) WriteFile(ours + "/" + path, inOurs);
    if (inTheirs != nullptr) WriteFile(theirs + "/" + path, inTheirs);
  }
  State Classify(const std::string& path) const { return ClassifyPath(path, base, ours, theirs); }
};

TEST(ThreeWayMergeClassify, EveryCombinationOfPresenceAndContent) {
  struct Case {
    const char* path;
    const char* base;
    const char* ours;
    const char* theirs;
    State expected;
  };
  // With "x", "y", "y" both sides made the same change, which classifies as AutoOurs. A path
  // present nowhere classifies as Identical.
  const std::vector<Case> cases = {
      {"identical", "x", "x", "x", State::Identical},
      {"theirs-changed", "x", "x", "y", State::AutoTheirs},
      {"ours-changed", "x", "y", "x", State::AutoOurs},
      {"both-same-change", "x", "y", "y", State::AutoOurs},
      {"both-changed", "x", "y", "z", State::Conflict},
      {"deleted-in-theirs", "x", "x", nullptr, State::DeletedInTheirs},
      {"deleted-in-ours", "x", nullptr, "x", State::DeletedInOurs},
      {"deleted-in-both", "x", nullptr, nullptr, State::DeletedInBoth},
      {"added-both-same", nullptr, "y", "y", State::AddedBothSame},
      {"added-both-different", nullptr, "y", "z", State::ConflictBothAdded},
      {"added-in-ours", nullptr, "y", nullptr, State::AddedInOurs},
      {"added-in-theirs", nullptr, nullptr, "z", State::AddedInTheirs},
      {"nowhere", nullptr, nullptr, nullptr, State::Identical},
      // A change on one side and a deletion on the other is a conflict, as git reports it.
      {"changed-ours-deleted-theirs", "x", "y", nullptr, State::Conflict},
      {"changed-theirs-deleted-ours", "x", nullptr, "z", State::Conflict},
      // Same size, one byte apart; empty files are equal.
      {"one-byte", "abcd", "abcd", "abce", State::AutoTheirs},
      {"empty", "", "", "", State::Identical},
  };
  Trees trees;
  // The paths are distinct, so every case shares one set of trees. All files are written before
  // any case is classified.
  for (const Case& c : cases) trees.Put(c.path, c.base, c.ours, c.theirs);
  for (const Case& c : cases) EXPECT_EQ(trees.Classify(c.path), c.expected) << c.path;
}

TEST(ThreeWayMergeClassify, AFolderAtThePathCountsAsAbsent) {
  Trees trees;
  trees.Put("clash", nullptr, "file", nullptr);
  // THEIRS holds a folder named "clash", while OURS holds a file of that name.
  WriteFile(trees.theirs + "/clash/inner.txt", "inner");
  // The folder in THEIRS counts as no file, so "clash" is only in OURS. "clash/inner.txt" cannot
  // exist below the file in OURS, so it is only in THEIRS.
  EXPECT_EQ(trees.Classify("clash"), State::AddedInOurs);
  EXPECT_EQ(trees.Classify("clash/inner.txt"), State::AddedInTheirs);
  EXPECT_FALSE(IsExistingFile(trees.theirs + "/clash"));
  EXPECT_FALSE(IsExistingFile(""));
}

TEST(ThreeWayMergeFilesEqual, ComparesSizesThenEveryBlock) {
  ScopedTempDir dir;
  // Two files of several 64 KiB blocks that differ only in the last byte of the second block.
  std::string big(200 * 1024, 'q');
  WriteFile(dir / "a", big);
  WriteFile(dir / "same", big);
  big[2 * 64 * 1024 - 1] = 'r';
  WriteFile(dir / "b", big);
  WriteFile(dir / "longer", big + "!");
  EXPECT_TRUE(FilesEqual(dir / "a", dir / "same"));
  EXPECT_FALSE(FilesEqual(dir / "a", dir / "b"));
  // "longer" has one extra byte, so the sizes alone make them unequal.
  EXPECT_FALSE(FilesEqual(dir / "b", dir / "longer"));
  // A missing file gives false rather than an error.
  EXPECT_FALSE(FilesEqual(dir / "a", dir / "missing"));
  EXPECT_FALSE(FilesEqual(dir.Path(), dir.Path()));  // folders are no files
  ASSERT_EQ(symlink((dir / "a").c_str(), (dir / "link").c_str()), 0);
  // The link is followed, so it compares equal to the content it points at.
  EXPECT_TRUE(FilesEqual(dir / "link", dir / "same"));
}

TEST(ThreeWayMergeCollect, ByteOrderedPathsOfRegularFilesOnly) {
  ScopedTempDir dir;
  const std::string root = dir / "root";
  for (const char* path : {"a.txt", "B.txt", "dir/x", "dir-x", "Case.txt", "case.txt", "deep/er/file"})
    WriteFile(root + "/" + path, path);
  fs::create_directories(root + "/empty-folder");
  WriteFile(dir / "outside/hidden.txt", "not below root");
  ASSERT_EQ(symlink((dir / "outside").c_str(), (root + "/folder-link").c_str()), 0);
  ASSERT_EQ(symlink("a.txt", (root + "/file-link").c_str()), 0);
  ASSERT_EQ(symlink("missing", (root + "/broken-link").c_str()), 0);
  ASSERT_EQ(mkfifo((root + "/fifo").c_str(), 0600), 0);
  if (geteuid() == 0) {  // only root makes device nodes
    ASSERT_EQ(mknod((root + "/device").c_str(), S_IFCHR | 0600, makedev(1, 3)), 0);
  }
  // Binding a Unix socket leaves a socket file in the folder, which the collection must ignore.
  const int socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = root + "/socket";
  // The address was zeroed and must keep one byte for the terminating NUL, so the path must be
  // strictly shorter than sun_path.
  ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
  socketPath.copy(address.sun_path, socketPath.size());
  ASSERT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);

  std::set<std::string> paths;
  std::vector<std::string> problems;
  CollectFiles(paths, root, &problems);
  // A missing root adds neither a path nor a problem.
  CollectFiles(paths, dir / "no-such-root", &problems);
  close(socketFd);
  // Only regular files are listed. "file-link" resolves to one and is kept. The folder link is not
  // followed, so "hidden.txt" is absent, and the broken link, FIFO, device, socket and empty
  // folder give nothing.
  const std::vector<std::string> expected = {"B.txt",    "Case.txt", "a.txt",     "case.txt",
                                             "deep/er/file", "dir-x", "dir/x",   "file-link"};
  EXPECT_EQ(std::vector<std::string>(paths.begin(), paths.end()), expected);
  // Googletest evaluates the streamed message only when the check fails, and so only when the
  // vector is non-empty.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(ThreeWayMergeCollect, NamesWhatItCannotRead) {
  ScopedTempDir dir;
  std::string deep = dir / "root";
  // This appends kMaxMergeFolderDepth + 1 "d" levels below the root, putting "too-deep.txt" one
  // level past the limit.
  for (int level = 0; level <= kMaxMergeFolderDepth; ++level) deep += "/d";
  WriteFile(deep + "/too-deep.txt", "x");
  WriteFile(dir / "root/top.txt", "x");
  WriteFile(dir / "a-file", "x");
  std::set<std::string> paths;
  std::vector<std::string> problems;
  CollectFiles(paths, dir / "root", &problems);
  CollectFiles(paths, dir / "a-file", &problems);
  // The too-deep branch is reported and skipped, and the scan still collects "top.txt".
  EXPECT_EQ(paths, std::set<std::string>{"top.txt"});
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("folders nested too deep"), std::string::npos) << problems[0];
  // A root that is a file is named with ": not a folder".
  EXPECT_EQ(problems[1], dir / "a-file" + ": not a folder");
}

TEST(ThreeWayMergeCollect, AnUnreadableFolderIsNamed) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every folder";
  ScopedTempDir dir;
  WriteFile(dir / "root/locked/secret.txt", "x");
  // Mode 0 makes the folder unreadable for a non-root user.
  ASSERT_EQ(chmod((dir / "root/locked").c_str(), 0), 0);
  std::set<std::string> paths;
  std::vector<std::string> problems;
  CollectFiles(paths, dir / "root", &problems);
  // The mode is restored before the assertions, which can return early, so the temp folder can
  // still be removed.
  chmod((dir / "root/locked").c_str(), 0700);
  EXPECT_TRUE(paths.empty());
  ASSERT_EQ(problems.size(), 1u);
  // The problem begins with the unreadable folder's path, and the OS reason follows.
  EXPECT_EQ(problems[0].rfind(dir / "root/locked: ", 0), 0u) << problems[0];
}

TEST(ThreeWayMergeCopy, CreatesFoldersReplacesAndLeavesItselfAlone) {
  ScopedTempDir dir;
  WriteFile(dir / "source.txt", "new");
  std::string error;
  // The missing folders out/a/b are created on the way.
  ASSERT_TRUE(CopyFileTo(dir / "source.txt", dir / "out/a/b/copy.txt", &error)) << error;
  EXPECT_EQ(TestKit::ReadFile(dir / "out/a/b/copy.txt"), "new");
  WriteFile(dir / "source.txt", "newer");
  ASSERT_TRUE(CopyFileTo(dir / "source.txt", dir / "out/a/b/copy.txt", &error)) << error;
  EXPECT_EQ(TestKit::ReadFile(dir / "out/a/b/copy.txt"), "newer");

  // The destination is the source itself: nothing is copied, the file keeps its inode.
  struct stat before {};
  ASSERT_EQ(stat((dir / "source.txt").c_str(), &before), 0);
  // The "/./" spelling differs from the plain path, so only the file system can tell it is the
  // same file. The unchanged inode shows the file was not replaced.
  EXPECT_TRUE(CopyFileTo(dir / "source.txt", dir.Path() + "/./source.txt", &error)) << error;
  struct stat after {};
  ASSERT_EQ(stat((dir / "source.txt").c_str(), &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino);

  // A file where a folder must go, and a missing source, fail with a reason.
  WriteFile(dir / "blocker", "file");
  EXPECT_FALSE(CopyFileTo(dir / "source.txt", dir / "blocker/copy.txt", &error));
  // The error names the file standing in the way, and that file keeps its content.
  EXPECT_NE(error.find("blocker"), std::string::npos) << error;
  EXPECT_FALSE(CopyFileTo(dir / "missing.txt", dir / "out/missing.txt", &error));
  // A missing source leaves no destination file behind.
  EXPECT_FALSE(fs::exists(dir / "out/missing.txt"));
  EXPECT_EQ(TestKit::ReadFile(dir / "blocker"), "file");

  // The explicit length 6 keeps the NUL, and CR and NUL are written and read back unchanged.
  ASSERT_TRUE(WriteFileTo(dir / "out/merged/m.txt", std::string("a\r\nb\0c", 6), &error)) << error;
  EXPECT_EQ(TestKit::ReadFile(dir / "out/merged/m.txt"), std::string("a\r\nb\0c", 6));
  EXPECT_EQ(ReadFileText(dir / "out/merged/m.txt"), std::string("a\r\nb\0c", 6));
  // Reading a missing file gives empty text rather than failing.
  EXPECT_EQ(ReadFileText(dir / "missing.txt"), "");
}

}  // namespace
}  // namespace Tarnwell
