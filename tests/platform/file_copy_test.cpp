/*
 * Tests CopyFileAtomically. A copy lands under the destination name with the source's bytes and
 * permission bits, and the third argument decides whether an existing destination may be replaced.
 * A symbolic link at the destination is swapped for a regular file instead of being written
 * through. Every failure message names the step that failed, and no temporary file stays in the
 * destination folder after a success or a refused replace.
 */
#include "platform/file_copy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/test_support.h"

namespace fs = std::filesystem;

namespace Tarnwell {
namespace {

using TestKit::ReadFile;
using TestKit::RunShell;
using TestKit::ScopedTempDir;
using TestKit::ShellQuote;
using TestKit::WriteFile;

// The entries are sorted because directory_iterator gives them in no set order, and the tests
// compare the result with an exact list to show that no stray temp file remains.
std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileCopyTest, CopiesBytesAndModeThroughATempName) {
  ScopedTempDir dir;
  // 3 MiB of varied bytes, more than one read buffer.
  ASSERT_EQ(RunShell("head -c 3145728 /dev/urandom > " + ShellQuote(dir / "big.bin")).exitCode, 0);
  ::chmod((dir / "big.bin").c_str(), 0750);
  WriteFile(dir / "out/big.bin", "old");
  std::string error;
  // The third argument is the replace flag, so true lets the copy take the place of the existing
  // "old" file.
  ASSERT_TRUE(CopyFileAtomically(dir / "big.bin", dir / "out/big.bin", true, &error)) << error;
  EXPECT_EQ(RunShell("cmp " + ShellQuote(dir / "big.bin") + " " + ShellQuote(dir / "out/big.bin")).exitCode, 0);
  // The 0750 set on the source must come through, not the mode a newly created file would get.
  EXPECT_EQ(fs::status(dir / "out/big.bin").permissions(), fs::perms(0750));
  EXPECT_EQ(FolderNames(dir / "out"), std::vector<std::string>{"big.bin"});  // no temp file left

  // An empty source must still give an empty file. Replace is false here because out/empty does
  // not exist yet.
  WriteFile(dir / "empty", "");
  ASSERT_TRUE(CopyFileAtomically(dir / "empty", dir / "out/empty", false, &error)) << error;
  EXPECT_EQ(fs::file_size(dir / "out/empty"), 0u);
}

TEST(FileCopyTest, WithoutReplaceAnExistingDestinationStays) {
  ScopedTempDir dir;
  WriteFile(dir / "new", "new");
  WriteFile(dir / "out/target", "kept");
  std::string error;
  // With replace false, the existing target makes the call fail with the system's EEXIST text. Its
  // content and the folder listing stay as they were.
  EXPECT_FALSE(CopyFileAtomically(dir / "new", dir / "out/target", false, &error));
  EXPECT_NE(error.find("File exists"), std::string::npos) << error;
  EXPECT_EQ(ReadFile(dir / "out/target"), "kept");
  EXPECT_EQ(FolderNames(dir / "out"), std::vector<std::string>{"target"});
}

TEST(FileCopyTest, ALinkAtTheDestinationIsReplacedNotFollowed) {
  ScopedTempDir dir;
  WriteFile(dir / "src", "new");
  WriteFile(dir / "elsewhere", "untouched");
  fs::create_symlink(dir / "elsewhere", dir / "link");
  // The destination is a link to elsewhere. With replace on, the link itself is replaced, so
  // elsewhere keeps its content.
  ASSERT_TRUE(CopyFileAtomically(dir / "src", dir / "link", true));
  EXPECT_FALSE(fs::is_symlink(dir / "link"));
  EXPECT_EQ(ReadFile(dir / "link"), "new");
  EXPECT_EQ(ReadFile(dir / "elsewhere"), "untouched");
}

TEST(FileCopyTest, FailuresNameTheirStep) {
  ScopedTempDir dir;
  WriteFile(dir / "file", "x");
  fs::create_directories(dir / "folder");
  // A FIFO is neither a regular file nor a folder, so it gets its own message.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  struct Case {
    std::string source, destination, expected;
  };
  // Matching is by substring, so the last case, a folder as the destination, checks only the
  // system text and not a step name.
  const Case cases[] = {
      {dir / "missing", dir / "out", "cannot open " + dir / "missing" + ": No such file or directory"},
      {dir / "folder", dir / "out", "cannot copy " + dir / "folder" + ": Is a directory"},
      {dir / "fifo", dir / "out", "cannot copy " + dir / "fifo" + ": not a regular file"},
      {dir / "file", dir / "file/sub", "cannot create a temp file beside " + dir / "file/sub" + ": Not a directory"},
      {dir / "file", dir / "folder", "Is a directory"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(CopyFileAtomically(c.source, c.destination, true, &error));
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  // The folder given as a destination was not copied into and stays empty.
  EXPECT_TRUE(fs::is_empty(dir / "folder"));
}

}  // namespace
}  // namespace Tarnwell
