#include "core/safe_copy.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/log_capture.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace Tarnwell {
namespace {

using TestKit::LogCapture;
using TestKit::ReadFile;
using TestKit::ScopedTempDir;
using TestKit::ScopedWorkingDirectory;
using TestKit::WriteFile;

TEST(ValidatePathTest, Cases) {
  ScopedTempDir dir;
  ScopedWorkingDirectory cwd(dir.Path());
  struct Case {
    std::string path;
    bool valid;
    std::string reason;
  };
  const Case cases[] = {
      {"", false, "Invalid path: "},
      {"/data/../out/x.txt", true, ""},
      {"/data/report..old.txt", true, ""},
      {"report..old.txt", true, ""},
      {"sub/x.txt", true, ""},
      {"../x.txt", true, ""},  // folds onto an existing parent
      {"/a/../../x", true, ""},
      {"nowhere/../../x", false, "Path traversal detected: nowhere/../../x"},
      {"x/../y/../../z", false, "Path traversal detected: x/../y/../../z"},
  };
  for (const Case& c : cases) {
    std::string error = "unchanged";
    EXPECT_EQ(ValidatePath(c.path, error), c.valid) << c.path;
    EXPECT_EQ(error, c.valid ? "unchanged" : c.reason) << c.path;
  }
}

TEST(EnsureDirectoryExistsTest, Cases) {
  ScopedTempDir dir;
  WriteFile(dir / "file", "x");
  EXPECT_TRUE(EnsureDirectoryExists(dir / "a/b/c"));
  EXPECT_TRUE(fs::is_directory(dir / "a/b/c"));
  EXPECT_TRUE(EnsureDirectoryExists(dir / "a/b"));
  EXPECT_TRUE(EnsureDirectoryExists(dir / "file"));  // anything existing counts
  EXPECT_FALSE(EnsureDirectoryExists(dir / "file/sub"));
  EXPECT_FALSE(EnsureDirectoryExists(""));
}

TEST(SafeCopyFileTest, CopiesAndReplaces) {
  ScopedTempDir dir;
  WriteFile(dir / "src.txt", "fresh");
  WriteFile(dir / "out/dst.txt", "stale");
  LogCapture log;
  EXPECT_TRUE(SafeCopyFile(dir / "src.txt", dir / "new/deep/dst.txt", true));
  EXPECT_EQ(ReadFile(dir / "new/deep/dst.txt"), "fresh");
  EXPECT_TRUE(SafeCopyFile(dir / "src.txt", dir / "out/dst.txt", true));
  EXPECT_EQ(ReadFile(dir / "out/dst.txt"), "fresh");
  EXPECT_TRUE(SafeCopyFile(dir / "src.txt", dir / "out/report..old.txt", false));

  WriteFile(dir / "out/kept.txt", "kept");
  EXPECT_FALSE(SafeCopyFile(dir / "src.txt", dir / "out/kept.txt", false));
  EXPECT_EQ(ReadFile(dir / "out/kept.txt"), "kept");
  EXPECT_EQ(log.Text(), "");
}

TEST(SafeCopyFileTest, RelativeDestinationsLieBelowTheWorkingFolder) {
  ScopedTempDir dir;
  WriteFile(dir / "src.txt", "x");
  ScopedWorkingDirectory cwd(dir.Path());
  LogCapture log;
  EXPECT_TRUE(SafeCopyFile("src.txt", "sub/x.txt", true));
  EXPECT_EQ(ReadFile(dir / "sub/x.txt"), "x");
  EXPECT_FALSE(SafeCopyFile("src.txt", "x.txt", true));  // no folder part
  EXPECT_FALSE(fs::exists(dir / "x.txt"));
  EXPECT_EQ(log.Text(), "");
}

TEST(SafeCopyFileTest, FailuresAreLogged) {
  ScopedTempDir dir;
  WriteFile(dir / "src.txt", "x");
  WriteFile(dir / "plain", "a file");
  fs::create_directories(dir / "folder");
  struct Case {
    std::string source, destination, logged;
  };
  const Case cases[] = {
      {"", dir / "out/x", "Path validation failed for source: Invalid path: "},
      {dir / "src.txt", "nowhere/../../x",
       "Path validation failed for destination: Path traversal detected: nowhere/../../x"},
      {dir / "missing.txt", dir / "out/x.txt",
       "Failed to copy file: cannot open " + dir / "missing.txt" + ": No such file or directory (from: " +
           dir / "missing.txt" + " to: " + dir / "out/x.txt" + ")"},
      {dir / "src.txt", dir / "plain/x.txt", "Failed to copy file: cannot create "},
      {dir / "folder", dir / "out/y", "Failed to copy file: cannot copy " + dir / "folder" + ": Is a directory"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_FALSE(SafeCopyFile(c.source, c.destination, true)) << c.logged;
    EXPECT_EQ(log.Count("[ERROR   ] " + c.logged), 1u) << log.Text();
    EXPECT_EQ(TestKit::Lines(log.Text()).size(), 1u) << log.Text();
  }
  EXPECT_FALSE(fs::exists(dir / "out/x.txt"));
}

}  // namespace
}  // namespace Tarnwell
