// The patch windows' data against outside tools: a generated patch applied by GNU patch rebuilds
// source 2 (diff -r finds nothing), and patches written by diff -ruN and git diff load with the
// files, hunks and line counts that diffstat and the hunk headers give.
#include <gtest/gtest.h>

#include <sstream>

#include "analysis/whole_file.h"
#include "compare/model/patch_generator_model.h"
#include "compare/model/patch_viewer_model.h"
#include "compare/patch_fixture.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::RunIn;
using TestKit::ShellQuote;

class PatchOutsideToolsTest : public testing::Test {
 protected:
  void SetUp() override {
    TestKit::MakeTree(dir_ / "a", TestKit::PatchOldTree());
    TestKit::MakeTree(dir_ / "b", TestKit::PatchNewTree());
  }
  TestKit::ScopedTempDir dir_;
};

TEST_F(PatchOutsideToolsTest, TheExportedPatchTurnsACopyOfSourceOneIntoSourceTwo) {
  // A third source holds the files that only one of the first two has, so that they are rows
  // of at least two sources and the patch removes and adds them.
  TestKit::MakeTree(dir_ / "c", {{"removed.txt", "going away\n"}, {"added/new.txt", "brand new\n"}});
  PatchGeneratorModel model(TestKit::RowsOf({dir_ / "a", dir_ / "b", dir_ / "c"}), 3);
  ASSERT_EQ(model.Pairs().size(), 8u);
  const std::string text = JoinFilePatches(model.CheckedPatches(std::vector<bool>(model.Pairs().size(), true)));
  const std::string patchFile = dir_ / "changes.patch";
  ASSERT_TRUE(WriteWholeFile(text, patchFile));

  ASSERT_EQ(TestKit::RunShell("cp -a " + ShellQuote(dir_ / "a") + " " + ShellQuote(dir_ / "copy")).exitCode, 0);
  const std::string apply = "patch -p1 -s --no-backup-if-mismatch -i " + ShellQuote(patchFile);
  EXPECT_EQ(RunIn(dir_ / "copy", apply + " --dry-run"), 0);
  EXPECT_EQ(RunIn(dir_ / "copy", apply), 0);
  EXPECT_EQ(TestKit::RunShell("diff -r " + ShellQuote(dir_ / "copy") + " " + ShellQuote(dir_ / "b")).out, "");
  EXPECT_EQ(TestKit::ReadTree(dir_ / "copy"), TestKit::PatchNewTree());
}

// diffstat's table of a patch file: one (inserted, deleted) per file, in file order.
std::vector<std::pair<int, int>> DiffstatCounts(const std::string& patchFile) {
  const TestKit::CommandOutput table = TestKit::RunShell("diffstat -t -u " + ShellQuote(patchFile));
  EXPECT_EQ(table.exitCode, 0);
  std::vector<std::pair<int, int>> counts;
  std::istringstream lines(table.out);
  std::string line;
  std::getline(lines, line);  // INSERTED,DELETED,MODIFIED,FILENAME
  while (std::getline(lines, line)) {
    int inserted = 0, deleted = 0;
    if (std::sscanf(line.c_str(), "%d,%d", &inserted, &deleted) == 2) counts.emplace_back(inserted, deleted);
  }
  return counts;
}

TEST_F(PatchOutsideToolsTest, PatchesOfDiffAndGitLoadWithDiffstatsCounts) {
  // Body lines that look like file headers once their mark is added.
  TestKit::WriteFile(dir_ / "a/mail.txt", "Hello\n-- \nsig\n++ kept\n");
  TestKit::WriteFile(dir_ / "b/mail.txt", "Hello\n++ new\n-- x\nsig\n");
  const struct {
    const char* name;
    const char* command;
  } tools[] = {{"diff.patch", "diff -ruN a b > diff.patch"},
               {"git.patch", "git diff --no-index --no-color a b > git.patch"}};
  for (const auto& tool : tools) {
    SCOPED_TRACE(tool.name);
    EXPECT_LE(RunIn(dir_.Path(), tool.command), 1);  // both end with 1 when they found differences
    const std::string patchFile = dir_ / tool.name;
    std::string text = TestKit::ReadFile(patchFile);
    ASSERT_FALSE(text.empty());
    const std::vector<PatchFileEntry> entries = ParsePatchFile(text);

    const std::vector<std::pair<int, int>> expected = DiffstatCounts(patchFile);
    std::vector<std::pair<int, int>> ours;
    size_t hunks = 0;
    for (const PatchFileEntry& entry : entries) {
      const ChangedLineCounts counts = CountChangedLines(entry);
      ours.emplace_back(counts.added, counts.removed);
      hunks += entry.hunks.size();
    }
    EXPECT_EQ(ours, expected);
    const TestKit::CommandOutput headers = TestKit::RunShell("grep -c '^@@ ' " + ShellQuote(patchFile));
    EXPECT_EQ(std::to_string(hunks) + "\n", headers.out);
  }
}

}  // namespace
}  // namespace Tarnwell
