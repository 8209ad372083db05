/*
 * Tests the export command through the shared command fixture, where a compare stores its rows in
 * the process and export then writes those rows as CSV, HTML, JSON or a unified patch. Each case
 * runs compare before export because export reads only the rows already stored. The tests check
 * the success line and row count, the start of each written file, and that the patch holds only
 * rows whose first two copies differ. They also check that a failed read or write leaves no file
 * behind, the usage and unknown-format messages, and that rows carry over between commands at the
 * interactive prompt.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "cli/automation_state.h"
#include "cli/command_test_fixture.h"
#include "core/json_reader.h"
#include "core/json_value.h"

namespace Tarnwell {
namespace {

using TestKit::ReadFile;
using TestKit::RunCli;
using TestKit::WriteFile;

class ExportCommandTest : public TestKit::CommandTest {
 protected:
  // a and b share same.txt, differ in diff.txt, and only a holds only.txt.
  void CompareMixed() {
    // Three distinct paths give three rows, which is where the "Exported 3 results" count in every
    // format comes from; the identical same.txt is counted too.
    Files({{"a/same.txt", "same\n"}, {"b/same.txt", "same\n"}, {"a/diff.txt", "one\n"}, {"b/diff.txt", "two\n"},
           {"a/only.txt", "only\n"}});
    ASSERT_TRUE(Run("compare a b").success) << err;
  }
};

TEST_F(ExportCommandTest, EveryFormatWritesItsFileAndCountsAllRows) {
  CompareMixed();
  struct Case {
    const char* line;
    const char* path;
    const char* begins;
  } cases[] = {
      {"export CSV out.csv", "out.csv", "Path,Status"},
      {"export html out.html", "out.html", "<!DOCTYPE html>"},
      {"export Json out.json", "out.json", "{"},
  };
  for (const Case& c : cases) {
    CommandResult result = Run(c.line);
    EXPECT_TRUE(result.success) << c.line;
    EXPECT_EQ(result.exitCode, 0) << c.line;
    EXPECT_EQ(result.output, std::string("Exported 3 results to ") + c.path + "\n");
    EXPECT_TRUE(result.json.empty() && result.error.empty());
    // rfind with position 0 only looks for a match at the start, so comparing its result with 0 is
    // a prefix test.
    EXPECT_EQ(ReadFile(sandbox / c.path).rfind(c.begins, 0), 0u) << c.path << ": " << ReadFile(sandbox / c.path);
  }
  JsonValue report = ParseJson(ReadFile(sandbox / "out.json"));
  EXPECT_EQ(report.Get("version").AsString(), "2.0");
}

// The patch turns source 1 into source 2 (the real tools apply it in the cli-mends tests).
TEST_F(ExportCommandTest, PatchHoldsAUnifiedDiffOfEveryRowTheFirstTwoSourcesHoldDifferently) {
  CompareMixed();
  CommandResult result = Run("export patch changes.patch");
  EXPECT_EQ(result.output, "Exported 3 results to changes.patch\n");
  EXPECT_EQ(result.exitCode, 0);
  // The tab-separated times in the --- and +++ headers change from run to run, so each is replaced
  // by T before the comparison.
  const std::regex stamp("\t[0-9: .+-]+\n");
  // same.txt adds nothing to the patch. only.txt, which b lacks, becomes a deletion against
  // /dev/null with hunk -1,1 +0,0, yet the message still counts all 3 rows.
  EXPECT_EQ(std::regex_replace(ReadFile(sandbox / "changes.patch"), stamp, "\tT\n"),
            "--- a/diff.txt\tT\n+++ b/diff.txt\tT\n@@ -1,1 +1,1 @@\n-one\n+two\n"
            "--- a/only.txt\tT\n+++ /dev/null\tT\n@@ -1,1 +0,0 @@\n-only\n");

  // A copy that cannot be read would turn into a deletion: the export fails instead.
  std::filesystem::remove(sandbox / "b/diff.txt");
  result = Run("export patch again.patch");
  EXPECT_EQ(result.output, "Error: cannot read \"b/diff.txt\"\n");
  EXPECT_EQ(result.exitCode, 1);
  // The failed export leaves no partial patch file on disk.
  EXPECT_FALSE(std::filesystem::exists(sandbox / "again.patch"));
}

TEST_F(ExportCommandTest, IdenticalRowsLeaveAnEmptyPatch) {
  Files({{"a/x.txt", "x"}, {"b/x.txt", "x"}, {"a/y.txt", "y"}, {"b/y.txt", "y"}});
  ASSERT_TRUE(Run("compare a b").success);
  // The file is filled in advance so the check below shows an export with no differing rows still
  // replaces the old content with an empty file.
  WriteFile(sandbox / "empty.patch", "old content\n");
  EXPECT_EQ(Run("export patch empty.patch").output, "Exported 2 results to empty.patch\n");
  EXPECT_TRUE(std::filesystem::exists(sandbox / "empty.patch"));
  EXPECT_EQ(ReadFile(sandbox / "empty.patch"), "");
}

TEST_F(ExportCommandTest, UnwritablePathsFailForEveryFormat) {
  CompareMixed();
  for (const char* format : {"csv", "html", "json", "patch"}) {
    const std::string path = "missing-folder/out." + std::string(format);
    CommandResult result = Run("export " + std::string(format) + " " + path);
    EXPECT_FALSE(result.success) << format;
    EXPECT_EQ(result.exitCode, 1) << format;
    EXPECT_EQ(result.output, "Error: Failed to write " + path + "\n");
    // The missing parent folder is not created on the way to the write.
    EXPECT_FALSE(std::filesystem::exists(sandbox / "missing-folder"));
  }
  // A folder in the way of the file: the write fails and the folder stays.
  std::filesystem::create_directory(sandbox / "taken");
  EXPECT_EQ(Run("export patch taken").output, "Error: Failed to write taken\n");
  EXPECT_TRUE(std::filesystem::is_directory(sandbox / "taken"));
}

TEST_F(ExportCommandTest, UsageAndUnknownFormat) {
  CompareMixed();
  // A format with no output path gets the same usage text as no arguments at all.
  for (const char* line : {"export", "export csv"}) {
    CommandResult result = Run(line);
    EXPECT_EQ(result.output, "Usage: export csv|html|json|patch <output-file>\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.error.empty());
  }
  CommandResult unknown = Run("export PDF report.pdf");
  // The unknown format is echoed in lower case, and nothing is written.
  EXPECT_EQ(unknown.output, "Unknown format: pdf. Use: csv|html|json|patch\n");
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_FALSE(std::filesystem::exists(sandbox / "report.pdf"));
}

// The built program: a fresh process has no rows, whatever the format; at the prompt the
// rows of one command serve the next.
TEST_F(ExportCommandTest, TheConsoleProgramExportsTheRowsOfThisProcess) {
  // The no-results check comes before the format check, so even the unknown "pdf" gets the
  // no-results message in a fresh process.
  TestKit::CliRun fresh = RunCli({"export", "pdf", "x"});
  EXPECT_EQ(fresh.exitCode, 1);
  EXPECT_EQ(fresh.out, "No results to export. Run a comparison first.\n");

  Files({{"a/f.txt", "1"}, {"b/f.txt", "2"}});
  // Both commands are fed to one prompt session on standard input, so the export sees the
  // compare's rows; each answer follows a "> " prompt.
  TestKit::CliRun prompt = RunCli({}, "compare a b\nexport csv out.csv\n");
  EXPECT_NE(prompt.out.find("> Exported 1 results to out.csv\n"), std::string::npos) << prompt.out;
  EXPECT_EQ(ReadFile(sandbox / "out.csv").rfind("Path,Status", 0), 0u);
}

}  // namespace
}  // namespace Tarnwell
