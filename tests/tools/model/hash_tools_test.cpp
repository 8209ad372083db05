// The checksum panel's digests against sha256sum and md5sum, and the hashing benchmark's plan,
// rows, summary and runs (with a temp folder that cannot be used and a file that cannot be
// written), all without a display.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "platform/temp_folder.h"
#include "support/private_user_folders.h"
#include "support/test_support.h"
#include "tools/model/file_digests.h"
#include "tools/model/hashing_benchmark.h"

namespace Tarnwell {
namespace {

// This uses the same static-initialisation registration of private user folders as the other model
// tests.
const auto* const kUserFolders = ::testing::AddGlobalTestEnvironment(new TestKit::PrivateUserFolders);

using TestKit::RunShell;
using TestKit::ScopedTempDir;
using TestKit::ShellQuote;

std::string DigestOf(const std::string& tool, const std::string& path) {
  // cut keeps the first field, the hex digest; the newline stays, which is why the expectations
  // append "\n".
  return RunShell(tool + " " + ShellQuote(path) + " | cut -d' ' -f1").out;
}

TEST(FileDigests, MatchSha256sumAndMd5sumAcrossBlockEdges) {
  ScopedTempDir dir;
  // The sizes are an empty file, exactly 65536 bytes, one byte more, and 3 MiB plus 5, so a short
  // final read is covered.
  for (size_t size : {size_t{0}, size_t{65536}, size_t{65537}, size_t{3 * 1048576 + 5}}) {
    const std::string path = dir / ("f" + std::to_string(size));
    ASSERT_EQ(RunShell("head -c " + std::to_string(size) + " /dev/urandom > " + ShellQuote(path)).exitCode, 0);
    const HashResult result = ComputeFileDigests(path);
    EXPECT_EQ(result.error, "") << size;
    EXPECT_EQ(result.sha256 + "\n", DigestOf("sha256sum", path)) << size;
    EXPECT_EQ(result.md5 + "\n", DigestOf("md5sum", path)) << size;
  }
}

TEST(FileDigests, AFileThatCannotBeReadLeavesTheOutputAlone) {
  ScopedTempDir dir;
  // A missing path and a folder both fail to read. SHA256 is named in the error, and neither
  // digest is filled in.
  for (const std::string& path : {dir / "missing", dir.Path()}) {
    std::string output = "before";
    EXPECT_FALSE(ComputeHash(path, DigestKind::Sha256, output)) << path;
    EXPECT_EQ(output, "before");
    const HashResult result = ComputeFileDigests(path);
    EXPECT_EQ(result.error, "SHA256 computation failed");
    EXPECT_EQ(result.sha256 + result.md5, "");
  }
}

TEST(HashingBenchmark, PassesAndGaugeFollowTheHardwareThreads) {
  const struct {
    unsigned reported;
    unsigned named;
    std::vector<unsigned> passes;
    std::vector<int> gauge;
  } cases[] = {
      {0, 1, {1, 2, 4, 8}, {25, 50, 75, 100}},
      {4, 4, {1, 2, 4, 8}, {25, 50, 75, 100}},
      {8, 8, {1, 2, 4, 8}, {25, 50, 75, 100}},
      {16, 16, {1, 2, 4, 8, 16}, {20, 40, 60, 80, 100}},
  };
  for (const auto& c : cases) {
    const unsigned hardware = BenchmarkHardwareThreads(c.reported);
    EXPECT_EQ(hardware, c.named);
    const std::vector<unsigned> passes = BenchmarkThreadCounts(hardware);
    EXPECT_EQ(passes, c.passes) << c.reported;
    std::vector<int> gauge;
    // Each gauge value is the pass number as a share of all passes, for example pass 3 of 5 gives
    // 60.
    for (size_t pass = 1; pass <= passes.size(); ++pass) gauge.push_back(BenchmarkProgress(pass, passes.size()));
    EXPECT_EQ(gauge, c.gauge) << c.reported;
    // 9 characters of "Machine: ", then the digits, then 18 characters of " hardware threads\n".
    // For 16 threads that is 29 characters compared.
    EXPECT_EQ(BenchmarkHeader(hardware).substr(0, 9 + std::to_string(c.named).size() + 18),
              "Machine: " + std::to_string(c.named) + " hardware threads\n");
  }
}

TEST(HashingBenchmark, RowsAndTitlesLineUpInTheirColumns) {
  // Columns as awk's index() finds them in the log text, counted from 1.
  ScopedTempDir dir;
  const std::string header = BenchmarkHeader(4);
  const std::string log = header + BenchmarkRow(1, 1234.9, 1.0) + "\n" + BenchmarkRow(16, 87.2, 14.1612) + "\n";
  TestKit::WriteFile(dir / "log", log);
  const std::string columns =
      RunShell("awk 'NR==4 {print index($0,\"Duration\"), index($0,\"Files/sec\"), index($0,\"Speedup\")} "
               "NR>5 {print index($0,\"ms\"), index($0,\"f/s\"), index($0,\"x\")}' " + ShellQuote(dir / "log"))
          .out;
  // For row 1, "1" and nine blanks fill columns 1 to 10, "1234" fills 11 to 14 and "ms" starts at
  // 16.
  EXPECT_EQ(columns, "12 27 42\n16 28 43\n14 30 44\n");
  // Durations are cut to whole milliseconds (1234.9 becomes 1234) and speedups keep two decimals
  // (14.1612 becomes 14.16).
  EXPECT_EQ(BenchmarkRow(1, 1234.9, 1.0), "1         1234 ms       81 f/s        1.00x");
  EXPECT_EQ(BenchmarkRow(16, 87.2, 14.1612), "16        87 ms         1147 f/s      14.16x");
  EXPECT_NE(header.find("\n" + std::string(52, '-') + "\n"), std::string::npos);
}

TEST(HashingBenchmark, SummaryNamesTheFastestPassAndEachEfficiency) {
  // "Best" is the shortest duration, 210 ms at 2 threads. Efficiencies: 400/210/2 gives 0.95 and
  // 400/230/4 gives 0.43.
  EXPECT_EQ(BenchmarkSummary({{1, 400, 1.0}, {2, 210, 400.0 / 210}, {4, 230, 400.0 / 230}}),
            "\n" + std::string(52, '-') +
                "\nBest: 2 threads\n\nThread efficiency (speedup / threads):\n"
                "    1 threads: 1.00\n    2 threads: 0.95\n    4 threads: 0.43\n"
                "  (Run again to see stability; results vary with system load)\n");
}

std::string BenchmarkFoldersIn(const std::string& folder) {
  // ls -a also lists hidden entries; "|| true" keeps the exit status 0 when grep finds nothing.
  return RunShell("ls -a " + ShellQuote(folder) + " | grep twl_benchmark || true").out;
}

TEST(HashingBenchmark, ARunReportsEveryPassAndLeavesNoFilesBehind) {
  std::vector<std::pair<std::string, int>> rows;
  const std::string summary = RunHashingBenchmark({1, 2}, [&rows](const std::string& row, int percent) {
    rows.emplace_back(row, percent);
  });
  ASSERT_EQ(rows.size(), 2u);
  // The first pass's speedup is its own baseline, 1.00x, which starts at index 38. The progress
  // values for two passes are 50 and 100.
  EXPECT_EQ(rows[0].first.substr(0, 10), "1         ");
  EXPECT_EQ(rows[0].first.substr(38), "1.00x");
  EXPECT_EQ(rows[0].second, 50);
  EXPECT_EQ(rows[1].first.substr(0, 10), "2         ");
  EXPECT_EQ(rows[1].second, 100);
  EXPECT_NE(summary.find("Best: "), std::string::npos) << summary;
  EXPECT_NE(summary.find("    1 threads: 1.00\n"), std::string::npos) << summary;
  EXPECT_EQ(BenchmarkFoldersIn(SystemTempFolder()), "");
}

TEST(HashingBenchmark, AFolderOrFileThatCannotBeMadeEndsTheRunWithTheReason) {
  ScopedTempDir dir;
  const std::string notAFolder = dir / "file";
  TestKit::WriteFile(notAFolder, "x");
  {
    // With TMPDIR naming a regular file, the folder cannot be made and the run stops before any
    // pass.
    TestKit::ScopedEnv tmp("TMPDIR", notAFolder.c_str());
    int passes = 0;
    EXPECT_EQ(RunHashingBenchmark({1}, [&passes](const std::string&, int) { ++passes; }),
              "Could not create the benchmark folder in " + notAFolder + "\n");
    EXPECT_EQ(passes, 0);
  }
  // Files beyond 100 KiB cannot be written: the first test file fails and nothing is left.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Writing past the file size limit raises SIGXFSZ, which ends the process by default. Ignoring
  // it makes the write fail instead.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 100 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  int passes = 0;
  const std::string ending = RunHashingBenchmark({1}, [&passes](const std::string&, int) { ++passes; });
  // The limit and the handler are restored right after the run, so later file writes in the test
  // are not cut short.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(ending, "Could not write test file: bench_0.dat\n");
  EXPECT_EQ(passes, 0);
  // A failed write must also remove the benchmark folder.
  EXPECT_EQ(BenchmarkFoldersIn(SystemTempFolder()), "");
}

}  // namespace
}  // namespace Tarnwell
