// The console's diff, merge and patch export against GNU diff, GNU patch, git apply and
// git merge-file, and Linux names that hold "\" and ":" through every kind of source.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "analysis/text_fixtures.h"
#include "cli/cli_test_support.h"
#include "cli/tree_differences.h"
#include "sources/git_test_repository.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using TestKit::CliRun;
using TestKit::CliSandbox;
using TestKit::ConsoleDifferences;
using TestKit::DiffRqDifferences;
using TestKit::GitTestRepository;
using TestKit::LicenseText;
using TestKit::ReadFile;
using TestKit::RunCli;
using TestKit::RunShell;
using TestKit::ShellQuote;
using TestKit::WriteFile;

// The text from the first hunk header on: what two unified diffs of one pair share when
// their header lines name the files differently. Hunk headers are written with both counts,
// as the diff command writes them (GNU diff leaves out a count of 1).
std::string FromFirstHunk(const std::string& diff) {
  const size_t at = diff.find("@@ ");
  if (at == std::string::npos) return {};
  static const std::regex oldWithoutCount("^@@ -(\\d+) ", std::regex::multiline);
  static const std::regex newWithoutCount("^(@@ -\\d+,\\d+ \\+\\d+) @@", std::regex::multiline);
  return std::regex_replace(std::regex_replace(diff.substr(at), oldWithoutCount, "@@ -$1,1 "), newWithoutCount,
                            "$1,1 @@");
}

std::string WithCrlf(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

class CliRealToolsTest : public testing::Test {
 protected:
  void Write(const std::string& path, const std::string& content) { WriteFile(sandbox / path, content); }

  CliSandbox sandbox;
};

// Source 1 and source 2 differ in every way a patch must carry: changed, added and removed
// files, a change of line ends alone, a final line feed lost and one gained.
TEST_F(CliRealToolsTest, ExportedPatchTurnsSourceOneIntoSourceTwoWithPatchAndGitApply) {
  const std::string lgpl = LicenseText("LGPL-2.1");
  std::string edited = lgpl;
  edited.replace(0, edited.find('\n'), "A new first line");
  edited.insert(edited.find('\n', edited.size() / 2) + 1, "An inserted line\n");
  const struct {
    const char* path;
    std::string before, after;  // empty: the side lacks the file
  } files[] = {
      {"COPYING", LicenseText("GPL-2"), LicenseText("GPL-3")},
      {"lib/LGPL", lgpl, edited},
      {"docs/MPL", LicenseText("MPL-2.0"), LicenseText("MPL-2.0")},
      {"docs/removed.txt", LicenseText("BSD"), ""},
      {"docs/added file.txt", "", LicenseText("Apache-2.0").substr(0, 2000)},
      {"crlf.txt", "one\ntwo\nthree\n", WithCrlf("one\ntwo\nthree\n")},
      {"one-crlf.txt", "a\nb\nc\n", "a\nb\r\nc\n"},
      {"loses-final.txt", "x\ny\n", "x\ny"},
      {"gains-final.txt", "p\nq", "p\nq\nr\n"},
  };
  for (const auto& file : files) {
    if (!file.before.empty()) Write("a/" + std::string(file.path), file.before);
    if (!file.after.empty()) Write("b/" + std::string(file.path), file.after);
  }
  CliRun run = RunCli({}, "compare a b\nexport patch changes.patch\nexit\n");
  ASSERT_NE(run.out.find("Exported 9 results to changes.patch\n"), std::string::npos) << run.out;
  const std::string patch = sandbox / "changes.patch";
  EXPECT_NE(ReadFile(patch).find("--- /dev/null\t"), std::string::npos);
  EXPECT_NE(ReadFile(patch).find("\\ No newline at end of file\n"), std::string::npos);

  const std::pair<const char*, std::string> tools[] = {
      {"with-patch", "patch -p1 -s --no-backup-if-mismatch -i " + ShellQuote(patch)},
      {"with-git", "git apply " + ShellQuote(patch)},
  };
  for (const auto& [folder, apply] : tools) {
    fs::copy(sandbox / "a", sandbox / folder, fs::copy_options::recursive);
    EXPECT_EQ(RunShell("cd " + ShellQuote(sandbox / folder) + " && " + apply + " 2>&1").exitCode, 0) << apply;
    const TestKit::CommandOutput differences = RunShell("diff -r " + ShellQuote(sandbox / folder) + " b 2>&1");
    EXPECT_EQ(differences.exitCode, 0) << apply << "\n" << differences.out;
    EXPECT_EQ(differences.out, "") << apply;
  }
}

// Pairs that differ only in the final line feed: the hunk is GNU diff -u's, in both modes
// of the diff command, and never "identical".
TEST_F(CliRealToolsTest, DiffOfTheFinalLineFeedIsGnuDiffsHunk) {
  const std::string body = "line 1\nline 2\nline 3\nline 4\nline 5\nlast line";
  Write("lf.txt", body + "\n");
  Write("nolf.txt", body);
  Write("short-lf.txt", "only\n");
  Write("short-nolf.txt", "only");
  const std::pair<const char*, const char*> pairs[] = {
      {"lf.txt", "nolf.txt"}, {"nolf.txt", "lf.txt"}, {"short-lf.txt", "short-nolf.txt"}};
  for (const auto& [first, second] : pairs) {
    CliRun ours = RunCli({"diff", first, second});
    const std::string gnu = RunShell(std::string("diff -u ") + first + " " + second).out;
    ASSERT_FALSE(FromFirstHunk(gnu).empty());
    EXPECT_EQ(FromFirstHunk(ours.out), FromFirstHunk(gnu)) << first << " " << second;
    EXPECT_EQ(ours.out.find("identical"), std::string::npos);
  }
  Write("a/f.txt", body + "\n");
  Write("b/f.txt", body);
  CliRun fileMode = RunCli({}, "compare a b\ndiff f.txt\nexit\n");
  EXPECT_NE(fileMode.out.find(FromFirstHunk(RunShell("diff -u a/f.txt b/f.txt").out)), std::string::npos)
      << fileMode.out;
}

// Line ends merge as git merge-file merges them: a version that only changed its line ends
// is taken when it alone changed, and conflicts with a different change of the same lines.
TEST_F(CliRealToolsTest, MergeKeepsLineEndsAsGitMergeFile) {
  const std::string text = "one\ntwo\nthree\n";
  const struct {
    std::string base, first, second;
  } triples[] = {
      {text, text, WithCrlf(text)},
      {text, WithCrlf(text), text},
      {WithCrlf(text), WithCrlf(text), text},
  };
  for (const auto& triple : triples) {
    Write("base/f.txt", triple.base);
    Write("first/f.txt", triple.first);
    Write("second/f.txt", triple.second);
    fs::remove(sandbox / "out.txt");
    CliRun run = RunCli({}, "compare base first second\nmerge f.txt --output out.txt\nexit\n");
    ASSERT_NE(run.out.find("Merge complete: out.txt\n"), std::string::npos) << run.out;
    TestKit::CommandOutput git = RunShell("git merge-file -p first/f.txt base/f.txt second/f.txt");
    EXPECT_EQ(git.exitCode, 0);
    EXPECT_EQ(ReadFile(sandbox / "out.txt"), git.out);
  }
  Write("base/f.txt", text);
  Write("first/f.txt", WithCrlf(text));
  Write("second/f.txt", "one\n2\nthree\n");
  CliRun conflict = RunCli({}, "compare base first second\nmerge f.txt\nexit\n");
  EXPECT_NE(conflict.out.find("conflict(s) require manual resolution.\n"), std::string::npos) << conflict.out;
  EXPECT_EQ(RunShell("git merge-file -p first/f.txt base/f.txt second/f.txt >/dev/null").exitCode, 1);
}

// "\" and ":" are name characters on Linux: a tree holding back\slash.txt beside
// back/slash.txt, a:b.txt and C:x.txt compares path by path as diff -rq does, as a folder,
// a Git source and an archive source (a tar: zip readers take "\" for a separator).
TEST_F(CliRealToolsTest, NamesWithBackslashesAndColonsStayWhole) {
  const struct {
    const char* path;
    const char* before;
    const char* after;
  } files[] = {
      {"back\\slash.txt", "one\n", "uno\n"}, {"back/slash.txt", "same\n", "same\n"},
      {"a:b.txt", "colon\n", "colon\n"},     {"C:x.txt", "drive?\n", "no drive\n"},
      {"same.txt", "s\n", "s\n"},
  };
  GitTestRepository repository;
  for (const auto& file : files) {
    Write("d1/" + std::string(file.path), file.before);
    Write("d2/" + std::string(file.path), file.after);
    repository.Write(file.path, file.after);
  }
  Write("d2/only\\in-d2.txt", "new\n");
  repository.Write("only\\in-d2.txt", "new\n");
  repository.CommitAll("names");
  ASSERT_EQ(RunShell("cd d2 && tar -cf ../d2.tar *").exitCode, 0);

  const TestKit::TreeDifferences expected = DiffRqDifferences("d1", "d2");
  ASSERT_EQ(expected, (TestKit::TreeDifferences{
                          {"C:x.txt", 'M'}, {"back\\slash.txt", 'M'}, {"only\\in-d2.txt", 'A'}}));
  for (const std::string& second : {std::string("d2"), "git:" + repository.WorkTree() + "@main",
                                    std::string("archive:d2.tar")})
    EXPECT_EQ(ConsoleDifferences({"d1", second}), expected) << second;

  CliRun diff = RunCli({}, "compare d1 d2\ndiff back\\slash.txt\nexit\n");
  EXPECT_NE(diff.out.find("@@ -1,1 +1,1 @@\n+uno\n-one\n"), std::string::npos) << diff.out;
}

}  // namespace
}  // namespace Tarnwell
