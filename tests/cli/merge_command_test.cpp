/*
 * Drives the console's merge command over a comparison that each test sets up first, because merge
 * only finds files among the rows stored by an earlier compare. CompareVersions writes f.txt into
 * folders a, b, c, ... and runs compare on them. Each test then runs merge and checks the printed
 * text, the exit code, the error stream and any written file. Clean merges exit 0 and match git
 * merge-file with the first present version as the base. Conflicts exit 2 and write markers named
 * by zero-based source index. Bad names, too few versions and unwritable outputs exit 1. The last
 * two tests read versions through aligned listed paths and through an archive provider.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "cli/automation_state.h"
#include "cli/command_test_fixture.h"
#include "engine/nway_comparison_engine.h"

namespace Tarnwell {
namespace {

using TestKit::ReadFile;
using TestKit::WriteFile;
using TestKit::RunShell;
using TestKit::ShellQuote;

// Run, err, sandbox and Files are used unqualified and come from the TestKit::CommandTest base;
// err collects what the command wrote to the error stream.
class MergeCommandTest : public TestKit::CommandTest {
 protected:
  // f.txt in folders a, b, c, ... with the given contents; nullopt leaves a folder without it
  // (it holds other.txt so that the folder is a source with files).
  void CompareVersions(const std::vector<std::optional<std::string>>& contents) {
    std::string line = "compare";
    for (size_t i = 0; i < contents.size(); ++i) {
      // Folder names come from the index: i = 0 gives "a" and i = 2 gives "c", so this naming
      // holds for up to 26 versions.
      const std::string folder(1, static_cast<char>('a' + i));
      WriteFile(sandbox / (folder + "/other.txt"), "other\n");
      if (contents[i]) WriteFile(sandbox / (folder + "/f.txt"), *contents[i]);
      line += " " + folder;
    }
    // An ASSERT inside a void helper only leaves the helper, so a test whose compare failed still
    // goes on to its merge lines.
    ASSERT_TRUE(Run(line).success) << err;
  }
};

TEST_F(MergeCommandTest, OneSidedChangesMergeLikeGitMergeFile) {
  CompareVersions({"1\n2\n3\n4\n", "1\nTWO\n3\n4\n", "1\n2\n3\nFOUR\n"});
  CommandResult printed = Run("merge f.txt");
  EXPECT_TRUE(printed.success);
  EXPECT_EQ(printed.exitCode, 0);
  // git merge-file with the first source as the base merges the same text.
  TestKit::CommandOutput git = RunShell("git merge-file -p " + ShellQuote(sandbox / "b/f.txt") + " " +
                                        ShellQuote(sandbox / "a/f.txt") + " " + ShellQuote(sandbox / "c/f.txt"));
  EXPECT_EQ(git.exitCode, 0);
  EXPECT_EQ(printed.output, git.out);
  EXPECT_EQ(printed.output, "1\nTWO\n3\nFOUR\n");

  // With --output the merged text goes to the file and only the completion line is printed.
  CommandResult written = Run("merge f.txt --output out.txt");
  EXPECT_EQ(written.output, "Merge complete: out.txt\n");
  EXPECT_EQ(written.exitCode, 0);
  EXPECT_EQ(ReadFile(sandbox / "out.txt"), git.out);

  // "--output" with no word after it is ignored.
  EXPECT_EQ(Run("merge f.txt --output").output, git.out);
}

TEST_F(MergeCommandTest, ConflictsAreReportedWithExitCodeTwo) {
  // Both later versions change the base's middle line differently, which makes one conflict.
  CompareVersions({"a\nb\nc\n", "a\nX\nc\n", "a\nY\nc\n"});
  CommandResult result = Run("merge f.txt --output out.txt");
  EXPECT_FALSE(result.success);
  EXPECT_EQ(result.exitCode, 2);
  // The conflict is on the second line yet reported as "Line ~1", so the report counts lines from
  // zero.
  EXPECT_EQ(result.output,
            "Merge conflicts in f.txt:\n"
            "  Line ~1: conflict\n"
            "\n"
            "1 conflict(s) require manual resolution.\n"
            "Partial merge written to: out.txt\n");
  // Only the clashing region gets markers: the base's line under SOURCE 0, then each other version
  // under its own index, while the shared lines a and c stay outside.
  EXPECT_EQ(ReadFile(sandbox / "out.txt"),
            "a\n<<<<<<< SOURCE 0\nb\n======= SOURCE 1\nX\n======= SOURCE 2\nY\n>>>>>>>\nc\n");

  // Without the option only the report; an output that cannot be written adds no line.
  EXPECT_EQ(TestKit::Lines(Run("merge f.txt").output).size(), 4u);
  // A failed write still leaves exit code 2 when there are conflicts, whereas a clean merge with
  // an unwritable output is exit 1, as the last error test shows.
  CommandResult unwritable = Run("merge f.txt --output no/such/out.txt");
  EXPECT_EQ(unwritable.exitCode, 2);
  EXPECT_EQ(unwritable.output.find("Partial merge"), std::string::npos);
}

TEST_F(MergeCommandTest, ABinaryVersionIsOneConflict) {
  CompareVersions({"a\n", std::string("a\0b\n", 4), "a\n"});
  CommandResult result = Run("merge f.txt");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.output,
            "Merge conflicts in f.txt:\n  Line ~0: conflict\n\n1 conflict(s) require manual resolution.\n");
}

TEST_F(MergeCommandTest, MissingVersionsAreLeftOutAndNamed) {
  // Source 2 lacks the file: the others merge, and the change of source 3 is taken.
  CompareVersions({"1\n2\n", std::nullopt, "1\nNEW\n"});
  CommandResult result = Run("merge f.txt");
  // The error stream numbers sources from one: folder b, at index 1, is "source 2".
  EXPECT_EQ(err, "f.txt is missing or unreadable in source 2\n");
  EXPECT_EQ(result.output, "1\nNEW\n");
  EXPECT_EQ(result.exitCode, 0);
}

TEST_F(MergeCommandTest, WithoutSourceOneTheFirstRemainingVersionIsTheBase) {
  CompareVersions({std::nullopt, "1\n2\n", "1\n2\n", "1\nNEW\n"});
  CommandResult result = Run("merge f.txt --output out.txt");
  EXPECT_EQ(err, "f.txt is missing or unreadable in source 1\n");
  EXPECT_EQ(result.output, "Merge complete: out.txt\n");
  EXPECT_EQ(ReadFile(sandbox / "out.txt"), "1\nNEW\n");
}

TEST_F(MergeCommandTest, ConflictMarkersNameTheRealSources) {
  // The three present versions all differ on their only line, so the whole file is one conflict;
  // markers keep the original zero-based positions 0, 2 and 3 and skip the absent index 1.
  CompareVersions({"a\n", std::nullopt, "X\n", "Y\n"});
  CommandResult result = Run("merge f.txt");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(Run("merge f.txt --output out.txt").exitCode, 2);
  EXPECT_EQ(ReadFile(sandbox / "out.txt"),
            "<<<<<<< SOURCE 0\na\n======= SOURCE 2\nX\n======= SOURCE 3\nY\n>>>>>>>\n");
}

TEST_F(MergeCommandTest, AVanishedFileIsUnreadableNotEmpty) {
  // The files are removed after compare, so the rows still list them and only the read fails.
  CompareVersions({"1\n", "1\n", "2\n"});
  std::filesystem::remove(sandbox / "c/f.txt");
  std::filesystem::remove(sandbox / "a/f.txt");
  CommandResult result = Run("merge f.txt --output out.txt");
  // With a and c unreadable only b is left, one version short of the minimum of two, so nothing is
  // written.
  EXPECT_EQ(err, "f.txt is missing or unreadable in source 1\nf.txt is missing or unreadable in source 3\n");
  EXPECT_EQ(result.output, "Error: Need at least 2 sources for merge.\n");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_FALSE(std::filesystem::exists(sandbox / "out.txt"));
}

TEST_F(MergeCommandTest, NamesAreMatchedExactlyAgainstTheRows) {
  CompareVersions({"1\n", "1\n"});
  // Neither case nor a leading "./" is normalised before the lookup.
  for (const std::string name : {"F.TXT", "./f.txt"}) {
    CommandResult result = Run("merge " + name);
    EXPECT_EQ(result.output, "Error: \"" + name + "\" not in current results.\n");
    EXPECT_EQ(result.exitCode, 1);
  }
  // A fresh process has no rows at all.
  TestKit::CliRun fresh = TestKit::RunCli({"merge", "f.txt"});
  // RunCli starts a separate process, which holds no stored comparison.
  EXPECT_EQ(fresh.out, "Error: \"f.txt\" not in current results.\n");
  EXPECT_EQ(fresh.exitCode, 1);
  CommandResult usage = Run("merge");
  EXPECT_EQ(usage.output, "Usage: merge <filename> [--output <file>]\n");
  EXPECT_EQ(usage.exitCode, 1);
  // Identical versions merge into that text unchanged; so do two sources.
  EXPECT_EQ(Run("merge f.txt").output, "1\n");
}

TEST_F(MergeCommandTest, AnOutputThatCannotBeWrittenIsAnError) {
  // Two sources: "1\n" is the base and "2\n" a one-sided change, so the merge itself is clean and
  // only the write fails.
  CompareVersions({"1\n", "2\n"});
  CommandResult result = Run("merge f.txt --output no/such/out.txt");
  EXPECT_EQ(result.output, "Error: Cannot write no/such/out.txt\n");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_FALSE(result.success);
}

// Alignment strips "Backup/2024" from the second source's paths: its version is read where
// its provider listed it, not at the folder plus the row's path.
TEST_F(MergeCommandTest, AlignedSourcesAreReadThroughTheListedPaths) {
  // Both trees share the util files, which gives alignment the common layout it needs to strip the
  // backup's extra prefix.
  for (const std::string& root : {std::string("project"), std::string("backup/Backup/2024")}) {
    Files({{root + "/src/util/io.c", "void io(void) {}\n"}, {root + "/src/util/str.c", "void str(void) {}\n"}});
  }
  Files({{"project/src/main.c", "int main() {\n  return 0;\n}\n"},
         {"backup/Backup/2024/src/main.c", "int main() {\n  return 1;\n}\n"}});
  ASSERT_TRUE(Run("compare project backup").success) << err;
  // The row path is src/main.c, but the backup's version is read at backup/Backup/2024/src/main.c;
  // project is the base, so backup's "return 1" wins.
  CommandResult result = Run("merge src/main.c");
  EXPECT_EQ(err, "");
  EXPECT_EQ(result.output, "int main() {\n  return 1;\n}\n");
}

// An archive source: its version comes from the archive provider's extracted copy.
TEST_F(MergeCommandTest, ArchiveVersionsComeFromTheirProvider) {
  Files({{"packed/f.txt", "1\n2\n"}, {"folder/f.txt", "1\nCHANGED\n"}});
  // bsdtar packs the folder's f.txt into a zip archive beside it.
  ASSERT_EQ(RunShell("cd " + ShellQuote(sandbox / "packed") + " && bsdtar -cf ../packed.zip --format zip f.txt").exitCode,
            0);
  SourceLocation archive(sandbox / "packed.zip");
  // The type marks this source for the archive provider instead of a plain folder.
  archive.type = ARCHIVE_FILE;
  std::vector<SourceLocation> sources = {archive, SourceLocation(sandbox / "folder")};
  ComparisonOptions options;
  options.deepComparison = true;
  // The comparison runs through the engine directly, with deep comparison on, instead of through
  // the compare command.
  std::vector<ComparisonResult> rows = NWayComparisonEngine().RunNWayComparison(sources, options, nullptr, nullptr);
  ASSERT_EQ(rows.size(), 1u);
  // Storing the rows and sources here has the same effect for merge as a compare command.
  AutomationState::Instance().SetResults(rows, sources);

  CommandResult result = Run("merge f.txt");
  EXPECT_EQ(err, "");
  // The archive's "1\n2\n" is the base and the folder's change is taken.
  EXPECT_EQ(result.output, "1\nCHANGED\n");
}

}  // namespace
}  // namespace Tarnwell
