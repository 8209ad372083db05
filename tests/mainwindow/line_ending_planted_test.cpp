// The line-ending fix against paths that changed after the scan: a link, a FIFO, a folder or
// another file planted where the scanned file was is never read, followed or replaced.
#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "engine/nway_comparison_engine.h"
#include "mainwindow/model/line_ending_fix.h"
#include "support/log_capture.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using TestKit::ReadFile;
using TestKit::RunShell;
using TestKit::ShellQuote;
using TestKit::WriteFile;

std::string CrLfLines(const std::string& word) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += word + " " + std::to_string(i) + "\r\n";
  return text;
}

std::string LfLines(const std::string& word) {
  std::string text = CrLfLines(word);
  std::erase(text, '\r');
  return text;
}

// The copy as a scan of the file at path records it.
FileInstance Scanned(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  FileInstance copy;
  copy.exists = true;
  copy.isLocal = true;
  copy.size = st.st_size;
  copy.absolutePath = path;
  copy.device = st.st_dev;
  copy.inode = st.st_ino;
  return copy;
}

ComparisonResult RowOf(const FileInstance& a, const FileInstance& b) {
  ComparisonResult row;
  row.relativePath = "f.txt";
  row.instances = {a, b};
  row.status = "Different sizes";
  return row;
}

TEST(LineEndingPlantedTest, TheScanRecordsWhichFileItSaw) {
  TestKit::ScopedTempDir dir;
  WriteFile(dir / "a/f.txt", CrLfLines("line"));
  WriteFile(dir / "b/f.txt", LfLines("line"));
  ComparisonOptions options;
  options.enableAlignment = false;
  const std::vector<ComparisonResult> rows = NWayComparisonEngine().RunNWayComparison(
      {SourceLocation(dir / "a"), SourceLocation(dir / "b")}, options, nullptr, nullptr);
  ASSERT_EQ(rows.size(), 1u);
  for (const FileInstance& copy : rows[0].instances) {
    const FileInstance expected = Scanned(copy.absolutePath);
    EXPECT_EQ(copy.device, expected.device);
    EXPECT_EQ(copy.inode, expected.inode);
  }
}

TEST(LineEndingPlantedTest, WhatWasPlantedAfterTheScanIsLeftUntouched) {
  TestKit::ScopedTempDir dir;
  WriteFile(dir / "secret.txt", CrLfLines("secret"));
  const std::string secret = ReadFile(dir / "secret.txt");
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> plant;
    fs::file_type type;
  };
  const Case cases[] = {
      {"a link to another file", [&](const std::string& path) { fs::create_symlink(dir / "secret.txt", path); },
       fs::file_type::symlink},
      {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, fs::file_type::fifo},
      {"a folder", [](const std::string& path) { fs::create_directory(path); }, fs::file_type::directory},
      {"another file of the same size",  // made before the old one goes, so its inode differs
       [](const std::string& path) {
         WriteFile(path + ".new", CrLfLines("LINE"));
         fs::rename(path + ".new", path);
       },
       fs::file_type::regular},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = dir / "shared";
    const std::string path = folder + "/f.txt";
    fs::remove_all(folder);
    WriteFile(path, CrLfLines("line"));
    WriteFile(dir / "other/f.txt", LfLines("line"));
    const FileInstance seen = Scanned(path);
    if (c.type != fs::file_type::regular) fs::remove(path);
    c.plant(path);
    const std::string planted = c.type == fs::file_type::regular ? ReadFile(path) : std::string();

    TestKit::LogCapture log;
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(NormalizeFileLineEndings(seen), LineEndingRewrite::NotRegularFile);
    const LineEndingFixOutcome outcome = NormalizeLineEndingPairs(FindLineEndingPairs({RowOf(seen, Scanned(dir / "other/f.txt"))}));
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 1.0);  // a FIFO never blocks
    EXPECT_EQ(outcome.normalizedPairs, 0);
    EXPECT_TRUE(log.HasLine("WARNING", "MainFrame: " + path + " skipped: not a regular file")) << log.Text();
    EXPECT_EQ(ReadFile(dir / "secret.txt"), secret);
    EXPECT_EQ(fs::symlink_status(path).type(), c.type);
    if (c.type == fs::file_type::regular) EXPECT_EQ(ReadFile(path), planted);
    EXPECT_EQ(RunShell("grep -rlF -- secret " + ShellQuote(folder)).out, "");
  }
  // The file the scan saw is rewritten; the path form refuses links and special files too, and
  // counts no line feeds in them.
  WriteFile(dir / "shared/g.txt", CrLfLines("line"));
  EXPECT_EQ(CountLineFeeds(dir / "shared/g.txt"), 100u);
  EXPECT_EQ(NormalizeFileLineEndings(Scanned(dir / "shared/g.txt")), LineEndingRewrite::Rewritten);
  EXPECT_EQ(ReadFile(dir / "shared/g.txt"), LfLines("line"));
  fs::create_symlink(dir / "secret.txt", dir / "link.txt");
  EXPECT_EQ(NormalizeFileLineEndings(dir / "link.txt"), LineEndingRewrite::NotRegularFile);
  EXPECT_EQ(CountLineFeeds(dir / "link.txt"), 0u);
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  EXPECT_EQ(CountLineFeeds(dir / "fifo"), 0u);
  EXPECT_EQ(ReadFile(dir / "secret.txt"), secret);
}

// The case of the report: another user turns the compared file in a folder of theirs into a
// link to a file that only this user's private folder protects. Its text must never appear
// in their folder.
TEST(LineEndingPlantedTest, AnotherUsersLinkNeverGetsACopyOfThePrivateFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to act as a second user";
  const struct passwd* other = ::getpwnam("nobody");
  if (other == nullptr) GTEST_SKIP() << "no second user (\"nobody\") to plant the link";
  char pattern[] = "/tmp/twl_planted_XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string root = pattern;
  ASSERT_EQ(::chmod(root.c_str(), 0755), 0);
  const std::string privateFolder = root + "/private", theirs = root + "/theirs";
  fs::create_directory(privateFolder);
  ASSERT_EQ(::chmod(privateFolder.c_str(), 0700), 0);
  WriteFile(privateFolder + "/secret.txt", CrLfLines("top secret"));
  ASSERT_EQ(::chmod((privateFolder + "/secret.txt").c_str(), 0644), 0);
  WriteFile(theirs + "/f.txt", CrLfLines("line"));
  WriteFile(root + "/mine/f.txt", LfLines("line"));
  ASSERT_EQ(RunShell("chown -R nobody " + ShellQuote(theirs)).exitCode, 0);
  const ComparisonResult row = RowOf(Scanned(theirs + "/f.txt"), Scanned(root + "/mine/f.txt"));

  // Between the scan and the click, as the other user:
  const TestKit::CommandOutput planted =
      RunShell("runuser -u nobody -- ln -sf " + ShellQuote(privateFolder + "/secret.txt") + " " +
               ShellQuote(theirs + "/f.txt") + " 2>&1");
  ASSERT_EQ(planted.exitCode, 0) << planted.out;
  NormalizeLineEndingPairs(FindLineEndingPairs({row}));
  EXPECT_EQ(NormalizeFileLineEndings(row.instances[0]), LineEndingRewrite::NotRegularFile);
  EXPECT_TRUE(fs::is_symlink(theirs + "/f.txt"));
  EXPECT_EQ(RunShell("grep -rlF -- 'top secret' " + ShellQuote(theirs)).out, "");
  EXPECT_EQ(ReadFile(privateFolder + "/secret.txt"), CrLfLines("top secret"));
  fs::remove_all(root);
}

}  // namespace
}  // namespace Tarnwell
