// The console's merge and patch export of long files against git merge-file, GNU diff, GNU
// patch and git apply, on both sides of the size where the line diff stops using its table.
#include <gtest/gtest.h>

#include <filesystem>

#include "analysis/text_fixtures.h"
#include "cli/cli_test_support.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using TestKit::CliRun;
using TestKit::JoinLines;
using TestKit::ReadFile;
using TestKit::RunCli;
using TestKit::RunShell;
using TestKit::ShellQuote;

// Lines removed and added by a unified diff: its body lines after the first hunk header (the
// patches here hold one file, so no file header follows).
std::pair<size_t, size_t> ChangedLines(const std::string& diff) {
  const size_t at = diff.find("\n@@ ");
  size_t removed = 0, added = 0;
  if (at == std::string::npos) return {0, 0};
  for (const std::string& line : TestKit::Lines(diff.substr(at + 1))) {
    removed += line.starts_with('-');
    added += line.starts_with('+');
  }
  return {removed, added};
}

// Real prose of n lines as base, ours and theirs: ours changes the top and the middle and
// moves a block from a quarter of the way down to five eighths, theirs inserts a line, removes
// one and changes the end; clash also changes the middle line, differently.
class LongDiffRealToolsTest : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    const size_t n = GetParam();
    const std::vector<std::string> base = TestKit::LicenseProse(static_cast<int>(n));
    TestKit::LineEdits ours{"ours", {1, n / 2}, {}, {}, n / 4, 20, 5 * n / 8};
    TestKit::LineEdits theirs{"theirs", {n - 2}, {3 * n / 8}, {3 * n / 4}};
    TestKit::LineEdits clash = theirs;
    clash.changed.push_back(n / 2);
    Write("base", base);
    Write("ours", TestKit::Edited(base, ours));
    Write("theirs", TestKit::Edited(base, theirs));
    Write("clash", TestKit::Edited(base, clash));
  }

  void Write(const std::string& folder, const std::vector<std::string>& lines) {
    TestKit::WriteFile(sandbox / (std::string(folder) + "/f.txt"), JoinLines(lines));
  }

  TestKit::CliSandbox sandbox;
};

TEST_P(LongDiffRealToolsTest, MergeIsGitMergeFiles) {
  CliRun run = RunCli({}, "compare base ours theirs\nmerge f.txt --output out.txt\nexit\n");
  ASSERT_NE(run.out.find("Merge complete: out.txt\n"), std::string::npos) << run.out.substr(0, 2000);
  const TestKit::CommandOutput git = RunShell("git merge-file -p ours/f.txt base/f.txt theirs/f.txt");
  ASSERT_EQ(git.exitCode, 0);
  EXPECT_TRUE(ReadFile(sandbox / "out.txt") == git.out);

  CliRun conflict = RunCli({}, "compare base ours clash\nmerge f.txt\nexit\n");
  EXPECT_NE(conflict.out.find("\n1 conflict(s) require manual resolution.\n"), std::string::npos)
      << conflict.out.substr(0, 2000);
  EXPECT_EQ(RunShell("git merge-file -p ours/f.txt base/f.txt clash/f.txt >/dev/null").exitCode, 1);
}

// The patch from base to the merge of ours and theirs (all their edits).
TEST_P(LongDiffRealToolsTest, ExportedPatchIsAsSmallAsDiffUAndRebuildsTheFile) {
  TestKit::WriteFile(sandbox / "merged/f.txt",
                     RunShell("git merge-file -p ours/f.txt base/f.txt theirs/f.txt").out);
  CliRun run = RunCli({}, "compare base merged\nexport patch changes.patch\nexit\n");
  ASSERT_NE(run.out.find("Exported 1 results to changes.patch\n"), std::string::npos) << run.out;
  const std::string patch = ReadFile(sandbox / "changes.patch");
  const auto [removed, added] = ChangedLines(patch);
  const auto [gnuRemoved, gnuAdded] = ChangedLines(RunShell("diff -u base/f.txt merged/f.txt").out);
  EXPECT_EQ(gnuRemoved, 3u + 1 + 20);  // two changed lines, one removed, the block moved
  EXPECT_LE(removed, gnuRemoved + 2);
  EXPECT_GE(removed + 2, gnuRemoved);
  EXPECT_LE(added, gnuAdded + 2);
  EXPECT_GE(added + 2, gnuAdded);

  const std::pair<const char*, std::string> tools[] = {
      {"with-patch", "patch -p1 -s --no-backup-if-mismatch -i ../changes.patch"},
      {"with-git", "git apply ../changes.patch"},
  };
  for (const auto& [folder, apply] : tools) {
    fs::copy(sandbox / "base", sandbox / folder, fs::copy_options::recursive);
    const TestKit::CommandOutput applied = RunShell("cd " + ShellQuote(folder) + " && " + apply + " 2>&1");
    EXPECT_EQ(applied.exitCode, 0) << apply << "\n" << applied.out;
    EXPECT_TRUE(ReadFile(sandbox / (std::string(folder) + "/f.txt")) == ReadFile(sandbox / "merged/f.txt")) << apply;
  }
}

// 3,000 lines still fit the table (9,000,000 cells); 3,200 lines are past it.
INSTANTIATE_TEST_SUITE_P(Lines, LongDiffRealToolsTest, testing::Values(3000, 3200, 5000, 50000, 200000),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

}  // namespace
}  // namespace Tarnwell
