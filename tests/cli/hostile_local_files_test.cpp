// The log and the program's own state files against links, FIFOs, devices and huge files:
// nothing blocks, nothing is written through a link, and the reader says why it refused.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "cli/cli_test_support.h"
#include "core/logger.h"
#include "platform/settings_store.h"
#include "platform/state_file.h"
#include "sources/archive_fixtures.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using TestKit::ReadFile;
using TestKit::RunOrFail;
using TestKit::ShellQuote;
using TestKit::WriteFile;

// Elapsed steady-clock time in seconds, so each case can assert that a refusal came back quickly.
double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A fatal assertion here returns only from this helper, not from the calling test.
void MakeFifo(const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << std::strerror(errno); }

TEST(HostileLocalFilesTest, StateFileReadsRefuseWhatIsNoRegularFile) {
  TestKit::ScopedTempDir dir;
  WriteFile(dir / "plain.json", "[]");
  fs::create_symlink(dir / "plain.json", dir / "link.json");
  MakeFifo(dir / "fifo.json");
  // A sparse 65 MiB file (68157440 bytes) is just over the 67108864-byte limit named below, so it
  // must be refused with EFBIG.
  RunOrFail("truncate -s 65M " + ShellQuote(dir / "huge.json"));
  // read is whether ReadStateFileBytes should succeed, and errorNumber is the errno expected when
  // it refuses.
  struct Case {
    std::string path;
    bool read;
    int errorNumber;
  };
  // A link to a regular file is followed and read. A FIFO, the character device /dev/zero and a
  // directory all give EINVAL. Opening a FIFO without a writer, or reading /dev/zero to its end,
  // would not return.
  for (const Case& file : {Case{dir / "plain.json", true, 0}, Case{dir / "link.json", true, 0},
                           Case{dir / "fifo.json", false, EINVAL}, Case{"/dev/zero", false, EINVAL},
                           Case{dir.Path(), false, EINVAL}, Case{dir / "huge.json", false, EFBIG},
                           Case{dir / "missing.json", false, ENOENT}}) {
    SCOPED_TRACE(file.path);
    std::string content;
    const Clock::time_point start = Clock::now();
    // Cleared so that a stale errno cannot satisfy the check below; errno is checked only on
    // refusal.
    errno = 0;
    EXPECT_EQ(ReadStateFileBytes(file.path, content), file.read);
    if (!file.read) EXPECT_EQ(errno, file.errorNumber);
    // A refused read must leave the output string empty rather than half filled.
    EXPECT_EQ(content, file.read ? "[]" : "");
    EXPECT_LT(SecondsSince(start), 1.0);
  }
  EXPECT_EQ(StateFileReadError(EINVAL), "not a regular file");
  EXPECT_EQ(StateFileReadError(EFBIG), "larger than 67108864 bytes");
}

TEST(HostileLocalFilesTest, SettingsOverAFifoOrAHugeFileAreLeftAlone) {
  TestKit::ScopedTempDir dir;
  MakeFifo(dir / "fifo.ini");
  RunOrFail("truncate -s 65M " + ShellQuote(dir / "huge.ini"));
  // A settings file that is a FIFO or oversized yields no value, and a Set fails with a reason.
  for (const std::string& path : {dir / "fifo.ini", dir / "huge.ini"}) {
    SCOPED_TRACE(path);
    SettingsStore settings(path);
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(settings.Get("Remote/MaxListedEntries"), std::nullopt);
    std::string error;
    EXPECT_FALSE(settings.Set("Remote/MaxListedEntries", "5", &error));
    // rfind at position 0 is a prefix test; the reason after the last colon is not fixed here.
    EXPECT_EQ(error.rfind("SettingsStore: cannot read " + path + ": ", 0), 0u) << error;
    EXPECT_LT(SecondsSince(start), 1.0);
  }
  struct stat st;
  ASSERT_EQ(::stat((dir / "fifo.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  // 65u << 20 is 68157440: the failed Set neither replaced the FIFO nor rewrote or truncated the
  // big file.
  EXPECT_EQ(fs::file_size(dir / "huge.ini"), 65u << 20);
}

TEST(HostileLocalFilesTest, TheLogNeverWritesThroughALinkOrWaitsOnAFifo) {
  TestKit::ScopedTempDir dir;
  WriteFile(dir / "other.txt", "untouched");
  fs::create_symlink(dir / "other.txt", dir / "link.log");
  MakeFifo(dir / "fifo.log");
  for (const std::string& path : {dir / "link.log", dir / "fifo.log"}) {
    SCOPED_TRACE(path);
    Logger logger;
    testing::internal::CaptureStderr();
    const Clock::time_point start = Clock::now();
    logger.Open(path, INFO);
    logger.Error("a line");
    logger.Close();
    // The second Open of the same refused path must not add a second warning; the count below
    // expects exactly one.
    logger.Open(path, INFO);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_LT(SecondsSince(start), 1.0);
    EXPECT_EQ(TestKit::CountOf(said, "Logger: no log is written to " + path), 1u) << said;
  }
  // The link's target keeps its content, so nothing was written through the link.
  EXPECT_EQ(ReadFile(dir / "other.txt"), "untouched");
}

TEST(HostileLocalFilesTest, TheConsoleRunsBesideAFifoLogAndBookmarksFile) {
  TestKit::CliSandbox sandbox;
  MakeFifo(sandbox / "Tarnwell-cli.log");
  fs::create_directories(sandbox / "data/Tarnwell");
  MakeFifo(sandbox / "data/Tarnwell/cli_bookmarks.json");
  const Clock::time_point start = Clock::now();
  // timeout turns a hang into exit code 124, which is checked below, while the 5-second bound
  // catches slow paths.
  TestKit::CommandOutput run = TestKit::RunShell("timeout 10 " + ShellQuote(TARNWELL_BINARY_DIR "/src/cli/tarnwell-cli") +
                                                 " bookmark list 2>&1");
  EXPECT_LT(SecondsSince(start), 5.0);
  EXPECT_NE(run.exitCode, 124) << "timed out";
  // Both refusals are reported in the console output while the command itself still runs.
  EXPECT_NE(run.out.find("cli_bookmarks.json: not a regular file"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Logger: no log is written to Tarnwell-cli.log"), std::string::npos) << run.out;
  struct stat st;
  ASSERT_EQ(::stat((sandbox / "data/Tarnwell/cli_bookmarks.json").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(HostileLocalFilesTest, ABatchFileMayBeAPipeButNoLineIsEndless) {
  TestKit::CliSandbox sandbox;
  const std::string program = ShellQuote(TARNWELL_BINARY_DIR "/src/cli/tarnwell-cli");
  TestKit::CommandOutput piped =
      TestKit::RunShell("printf 'status\\nstatus\\n' | timeout 10 " + program + " batch /dev/stdin 2>&1");
  EXPECT_EQ(piped.exitCode, 0) << piped.out;
  EXPECT_EQ(TestKit::CountOf(piped.out, "\"command\": \"status\""), 2u) << piped.out;

  const Clock::time_point start = Clock::now();
  // /dev/zero never yields a newline, so the line reader must stop at 1048576 bytes and exit with
  // 1 instead of growing without end.
  TestKit::CommandOutput endless = TestKit::RunShell("timeout 10 " + program + " batch /dev/zero 2>&1");
  EXPECT_LT(SecondsSince(start), 5.0);
  EXPECT_EQ(endless.exitCode, 1);
  EXPECT_NE(endless.out.find("A line of script file /dev/zero is longer than 1048576 bytes"), std::string::npos)
      << endless.out;
}

}  // namespace
}  // namespace Tarnwell
