// The console's answers around the comparison, checked against the built program and the
// tools a user would otherwise trust: switches and prefixes, errors for sources that cannot
// be read, verify, Git refs and archives, and scripts that see content.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/cli_test_support.h"
#include "cli/tree_differences.h"
#include "core/json_reader.h"
#include "core/json_value.h"
#include "sources/git_test_repository.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using TestKit::CliRun;
using TestKit::CliSandbox;
using TestKit::ConsoleDifferences;
using TestKit::DiffRqDifferences;
using TestKit::GitNameStatusDifferences;
using TestKit::GitTestRepository;
using TestKit::RunCli;
using TestKit::RunShell;
using TestKit::ShellQuote;
using TestKit::TreeDifferences;
using TestKit::WriteFile;

class CliMendsTest : public testing::Test {
 protected:
  // a and b share same.txt, differ in kept-size.txt without a change of size, and only a
  // holds only-a.txt.
  void MakeTrees() {
    WriteFile(sandbox / "a/same.txt", "same\n");
    WriteFile(sandbox / "b/same.txt", "same\n");
    WriteFile(sandbox / "a/kept-size.txt", "version 1\n");
    WriteFile(sandbox / "b/kept-size.txt", "version 2\n");
    WriteFile(sandbox / "a/only-a.txt", "a\n");
  }

  CliSandbox sandbox;
};

TEST_F(CliMendsTest, OneShotAnswers) {
  MakeTrees();
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string output;  // the whole output, or a part of it for a JSON summary
    std::vector<std::string> sources = {};  // the summary's sources; empty: no summary
    int different = 0;
  } cases[] = {
      {{"compare", "a", "b"}, 0, "\"missing\": 1", {"a", "b"}, 1},
      // No content check: the change that kept the size goes unseen.
      {{"compare", "a", "b", "--shallow"}, 0, "\"missing\": 1", {"a", "b"}, 0},
      {{"compare", "--deep", "a", "b", "--no-recursive", "--ignore-case"}, 0, "\"missing\": 1", {"a", "b"}, 1},
      {{"compare", "a", "b", "--bogus"}, 1, "{ \"error\": \"Error: Unknown option: --bogus\" }"},
      {{"compare", "a", "--shallow"}, 1, "{ \"error\": \"Usage: compare <path1> <path2> [path3...]\" }"},
      {{"compare", "/nope", "b"}, 1, "{ \"error\": \"Directory not found: /nope\" }"},
      {{"compare", "a", "nope1", "nope2"}, 1, "{ \"error\": \"Directory not found: nope1\" }"},
      {{"compare", "a", "a/same.txt"}, 1, "{ \"error\": \"Directory not found: a/same.txt\" }"},
      {{"compare", "--json", "a", "nope"}, 1, "{ \"error\": \"Directory not found: nope\" }"},
      {{"compare", "a", "archive:none.zip"}, 1,
       "{ \"error\": \"Error: cannot open archive none.zip (Archive file not found: none.zip)\" }"},
      {{"compare", "a", "git:a@main"}, 1, "{ \"error\": \"Error: cannot open Git repository a\" }"},
      {{"verify", "diferent", "==", "0"}, 1, "{\n  \"command\": \"verify\",\n  \"condition\": \"diferent == 0\",\n  \"passed\": false\n}\n"},
      {{"verify", "items", ">=", "x"}, 1, "{\n  \"command\": \"verify\",\n  \"condition\": \"items >= x\",\n  \"passed\": false\n}\n"},
      {{"verify", "Different", "==", "0"}, 1, "\"passed\": false"},
      {{"verify", "different", "==", "0"}, 0, "\"passed\": true"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& argument : c.arguments) line += argument + " ";
    CliRun run = RunCli(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << line << "\n" << run.out;
    if (c.sources.empty() && c.output.starts_with("{ \"error\"")) {
      EXPECT_EQ(run.out, c.output) << line;
      EXPECT_EQ(run.err.find("[Progress]"), std::string::npos) << line << ": nothing ran\n" << run.err;
      continue;
    }
    EXPECT_NE(run.out.find(c.output), std::string::npos) << line << "\n" << run.out;
    if (c.sources.empty()) continue;
    JsonValue summary = ParseJson(run.out);
    std::vector<std::string> sources;
    for (const JsonValue& source : summary.Get("sources").items) sources.push_back(source.AsString());
    EXPECT_EQ(sources, c.sources) << line;
    EXPECT_EQ(summary.Get("statistics").Get("different").numberValue, c.different) << line;
  }
  EXPECT_FALSE(fs::exists(sandbox / "--shallow"));
}

// --no-recursive compares the top folders only; --ignore-whitespace counts rows that differ
// only in line ends as identical.
TEST_F(CliMendsTest, RecursionAndWhitespaceSwitches) {
  WriteFile(sandbox / "a/top.txt", "x\n");
  WriteFile(sandbox / "b/top.txt", "x\r\n");
  WriteFile(sandbox / "a/sub/deep.txt", "1\n");
  WriteFile(sandbox / "b/sub/deep.txt", "2\n");
  auto statistics = [](const std::vector<std::string>& arguments) {
    CliRun run = RunCli(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    return ParseJson(run.out).Get("statistics");
  };
  JsonValue all = statistics({"compare", "a", "b"});
  EXPECT_EQ(all.Get("totalItems").numberValue, 2);
  EXPECT_EQ(all.Get("different").numberValue, 2);
  JsonValue top = statistics({"compare", "a", "b", "--no-recursive"});
  EXPECT_EQ(top.Get("totalItems").numberValue, 1);
  EXPECT_EQ(statistics({"compare", "a", "b", "--ignore-whitespace"}).Get("different").numberValue, 1);
  EXPECT_EQ(statistics({"compare", "a", "b", "--no-recursive", "--ignore-whitespace"}).Get("identical").numberValue, 1);
}

// Two commits of a repository made here, one changed file keeping its size; a file added
// and one removed. The console's rows are git diff's, the abbreviated id resolves as git
// resolves it, and a ref that does not resolve is an error.
TEST_F(CliMendsTest, GitSourcesGiveTheRowsOfGitDiff) {
  GitTestRepository repository;
  repository.Write("kept-size.txt", "version 1\n");
  repository.Write("src/same.c", "int main() { return 0; }\n");
  repository.Write("gone.txt", "old\n");
  repository.CommitAll("first");
  const std::string first = repository.CommitId("HEAD");
  repository.Write("kept-size.txt", "version 2\n");
  repository.Write("src/new.c", "int f();\n");
  fs::remove(repository.WorkTree() + "/gone.txt");
  repository.CommitAll("second");

  const std::string repo = repository.WorkTree();
  const std::string abbreviated = first.substr(0, 7);
  const TreeDifferences expected = GitNameStatusDifferences(repo, abbreviated, "main");
  ASSERT_EQ(expected, (TreeDifferences{{"gone.txt", 'D'}, {"kept-size.txt", 'M'}, {"src/new.c", 'A'}}));
  EXPECT_EQ(ConsoleDifferences({"git:" + repo + "@" + abbreviated, "git:" + repo + "@main"}), expected);

  // The script's comparison sees the change that kept its size: git diff --exit-code says 1.
  EXPECT_EQ(RunShell("git -C " + ShellQuote(repo) + " diff --quiet --exit-code " + first + " main -- kept-size.txt")
                .exitCode,
            1);
  WriteFile(sandbox / "check.twlscript", "set source1 git://" + repo + "@" + abbreviated +
                                             "\nset source2 git://" + repo + "@main\ncompare\n"
                                             "filter include kept-size.txt\ncompare\nif-different exit 3\nlog same\n");
  CliRun script = RunCli({"--script", "check.twlscript"});
  EXPECT_EQ(script.exitCode, 3) << script.out;
  EXPECT_NE(script.out.find("[twlscript] Comparison complete: 4 files, 3 difference(s).\n"), std::string::npos)
      << script.out;
  EXPECT_NE(script.out.find("[twlscript] Comparison complete: 1 files, 1 difference(s).\n"), std::string::npos)
      << script.out;
  EXPECT_EQ(script.out.find("[twlscript] same"), std::string::npos);

  CliRun unresolved = RunCli({"compare", "git:" + repo + "@no-such-ref", "git:" + repo + "@main"});
  EXPECT_EQ(unresolved.exitCode, 1);
  EXPECT_EQ(unresolved.out, "{ \"error\": \"Error: cannot resolve ref no-such-ref in " + repo + "\" }");
}

// An archive source gives the rows diff -rq gives on the extracted archive.
TEST_F(CliMendsTest, ArchiveSourceGivesTheRowsOfDiffRq) {
  MakeTrees();
  WriteFile(sandbox / "b/sub/in-both.txt", "b\n");
  WriteFile(sandbox / "a/sub/in-both.txt", "a\n");
  WriteFile(sandbox / "b/sub/only-b.bin", std::string("\0\1\2", 3));
  ASSERT_EQ(RunShell("cd b && zip -qr ../t.zip .").exitCode, 0);
  ASSERT_EQ(RunShell("mkdir extracted && cd extracted && bsdtar -xf ../t.zip").exitCode, 0);
  const TreeDifferences expected = DiffRqDifferences("a", "extracted");
  ASSERT_EQ(expected.size(), 4u);
  EXPECT_EQ(ConsoleDifferences({"a", "archive:t.zip"}), expected);
  EXPECT_EQ(ConsoleDifferences({"archive:t.zip", "a"}).size(), 4u);
}

}  // namespace
}  // namespace Tarnwell
