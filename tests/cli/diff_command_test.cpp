#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "cli/automation_state.h"
#include "cli/cli_test_support.h"
#include "cli/command_processor.h"
#include "cli/diff_text.h"

namespace Tarnwell {
namespace {

using TestKit::CliRun;
using TestKit::CliSandbox;
using TestKit::RunCli;
using TestKit::RunShell;
using TestKit::ShellQuote;
using TestKit::WriteFile;

const char* kUsage =
    "Usage: diff <filename> [--context N]\n"
    "       diff <path1> <path2> [--context N]  (direct file diff)\n";

class DiffCommandTest : public testing::Test {
 protected:
  void SetUp() override { AutomationState::Instance().SetResults({}, {}); }

  CommandResult Run(const std::string& line) { return processor_.Execute(line); }

  // Runs the compare command in this process, so the diff's file mode sees its rows.
  void Compare(const std::string& paths) {
    testing::internal::CaptureStderr();
    CommandResult result = Run("compare " + paths);
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(result.success) << result.output;
  }

  CliSandbox sandbox;

 private:
  CommandProcessor processor_{nullptr, nullptr};
};

void ExpectAnswer(const CommandResult& result, bool success, const std::string& output) {
  EXPECT_EQ(result.output, output);
  EXPECT_EQ(result.success, success);
  EXPECT_EQ(result.exitCode, success ? 0 : 1);
  EXPECT_TRUE(result.error.empty());
  EXPECT_TRUE(result.json.empty());
}

TEST_F(DiffCommandTest, OneShotTwoFiles) {
  WriteFile(sandbox / "x.txt", "x\n");
  WriteFile(sandbox / "y.txt", "y\n");
  WriteFile(sandbox / "x2.txt", "x\n");
  CliRun changed = RunCli({"diff", "x.txt", "y.txt"});
  EXPECT_EQ(changed.out, "--- x.txt\n+++ y.txt\n@@ -1,1 +1,1 @@\n+y\n-x\n");
  EXPECT_EQ(changed.exitCode, 0);
  CliRun same = RunCli({"--json", "diff", "x.txt", "x2.txt"});  // no JSON text: the plain answer
  EXPECT_EQ(same.out, "(Files are identical)\n");
  EXPECT_EQ(same.exitCode, 0);
  CliRun missing = RunCli({"diff", "nope", "x.txt"});
  EXPECT_EQ(missing.out, "Error: cannot read \"nope\"\n");
  EXPECT_EQ(missing.exitCode, 1);
}

TEST_F(DiffCommandTest, UsageAndUnreadableFiles) {
  WriteFile(sandbox / "a.txt", "a\n");
  ExpectAnswer(Run("diff"), false, kUsage);
  ExpectAnswer(Run("diff a.txt nope"), false, "Error: cannot read \"nope\"\n");
  ExpectAnswer(Run("diff nope1 nope2"), false, "Error: cannot read \"nope1\"\n");
  // Two words after diff are two paths, "--context" included.
  ExpectAnswer(Run("diff --context 5"), false, "Error: cannot read \"--context\"\n");
}

TEST_F(DiffCommandTest, HunkLinesAndTheFinalLineFeed) {
  WriteFile(sandbox / "abc", "a\nb\nc\n");
  WriteFile(sandbox / "ac", "a\nc\n");
  ExpectAnswer(Run("diff abc ac"), true, "--- abc\n+++ ac\n@@ -1,3 +1,2 @@\n a\n-b\n c\n");
  // Only the final line feed differs: the line changes, marked as diff -u marks it.
  WriteFile(sandbox / "lf", "a\nb\n");
  WriteFile(sandbox / "nolf", "a\nb");
  ExpectAnswer(Run("diff lf nolf"), true, "--- lf\n+++ nolf\n@@ -1,2 +1,2 @@\n a\n-b\n+b\n\\ No newline at end of file\n");
  // Carriage returns are part of the lines.
  WriteFile(sandbox / "crlf", "a\r\nb\n");
  ExpectAnswer(Run("diff lf crlf --context 0"), true, "--- lf\n+++ crlf\n@@ -1,1 +1,1 @@\n+a\r\n-a\n");
  // A negative context would show no line at all: refused.
  ExpectAnswer(Run("diff abc ac --context -2"), false, "Error: --context needs 0 or more lines, not -2\n");
  // An empty first text: start 1, count 0.
  WriteFile(sandbox / "empty", "");
  ExpectAnswer(Run("diff empty ac"), true, "--- empty\n+++ ac\n@@ -1,0 +1,2 @@\n+a\n+c\n");
}

TEST_F(DiffCommandTest, ContextOptionTakesTheLastNumber) {
  std::string old, changed;
  for (int i = 1; i <= 20; ++i) {
    old += "l" + std::to_string(i) + "\n";
    changed += (i == 10 ? "changed" : "l" + std::to_string(i)) + "\n";
  }
  WriteFile(sandbox / "old", old);
  WriteFile(sandbox / "new", changed);
  const std::pair<const char*, const char*> cases[] = {
      {"diff old new", "@@ -7,7 +7,7 @@"},
      {"diff old new --context 1", "@@ -9,3 +9,3 @@"},
      {"diff old new --context 1 --context x", "@@ -9,3 +9,3 @@"},  // x does not convert
      {"diff old new --context 1 --context 0", "@@ -10,1 +10,1 @@"},
      {"diff old new --context 2junk", "@@ -8,5 +8,5 @@"},  // digits up to the first other byte
      {"diff old new --context 99999999999", "@@ -7,7 +7,7 @@"},  // outside the int range
      {"diff old new --context 2147483647", "@@ -1,20 +1,20 @@"},
  };
  for (const auto& [line, header] : cases) {
    CommandResult result = Run(line);
    EXPECT_NE(result.output.find(std::string("\n") + header + "\n"), std::string::npos) << line << "\n" << result.output;
  }
}

// "-s,n +s,n" of each hunk. GNU diff leaves out a count of 1 and starts an empty side at
// the line before it, where ours starts it at the line after.
std::vector<std::string> HunkRanges(const std::string& diff, bool gnu = false) {
  static const std::regex header("^@@ -(\\d+)(?:,(\\d+))? \\+(\\d+)(?:,(\\d+))? @@", std::regex::multiline);
  std::vector<std::string> ranges;
  for (std::sregex_iterator it(diff.begin(), diff.end(), header), end; it != end; ++it) {
    auto side = [&](int group) {
      long start = std::stol((*it)[group]);
      const long count = (*it)[group + 1].matched ? std::stol((*it)[group + 1]) : 1;
      if (gnu && count == 0) ++start;
      return std::to_string(start) + "," + std::to_string(count);
    };
    ranges.push_back("-" + side(1) + " +" + side(3));
  }
  return ranges;
}

// Changes 6 and 7 unchanged lines apart, at both ends, an insertion and a deletion: the
// hunks join and split as GNU diff -U joins and splits them.
TEST_F(DiffCommandTest, HunksJoinAsGnuDiffJoinsThem) {
  std::string old, changed;
  for (int i = 1; i <= 60; ++i) {
    const std::string line = "line " + std::to_string(i) + "\n";
    old += line;
    if (i == 25) continue;                 // deleted
    if (i == 45) changed += "inserted\n";  // inserted before 45
    const bool replaced = i == 1 || i == 10 || i == 17 || i == 30 || i == 38 || i == 60;
    changed += replaced ? "new " + line : line;
  }
  WriteFile(sandbox / "old", old);
  WriteFile(sandbox / "new", changed);
  for (int context : {0, 1, 3, 5}) {
    const std::string suffix = " --context " + std::to_string(context);
    CommandResult ours = Run("diff old new" + suffix);
    const std::string gnu = RunShell("diff -U" + std::to_string(context) + " old new").out;
    EXPECT_EQ(HunkRanges(ours.output), HunkRanges(gnu, true)) << "context " << context << "\n" << ours.output;
  }
  // With 3 lines of context, the changes at 10 and 17 share a hunk and those at 30 and 38 do not.
  const std::vector<std::string> ranges = HunkRanges(Run("diff old new").output);
  EXPECT_NE(std::find(ranges.begin(), ranges.end(), "-7,14 +7,14"), ranges.end());
}

TEST_F(DiffCommandTest, BinaryFiles) {
  std::string a(50, '\0'), b(50, '\0');
  for (int i = 0; i <= 40; ++i) b[i] = static_cast<char>(0x80 + i);
  WriteFile(sandbox / "a.bin", a);
  WriteFile(sandbox / "b.bin", b);
  std::string expected = "Binary files differ. First differing bytes:\n";
  for (int i = 0; i <= 17; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "  offset 0x%04x: A=00 B=%02x\n", i, 0x80 + i);
    expected += line;
  }
  expected += "  ... (use /export hex for full hex dump)\n";
  ExpectAnswer(Run("diff a.bin b.bin"), true, expected);

  // Equal listed bytes, a difference further on: its offset is told.
  std::string far = a + std::string(300, 'x'), farChanged = far;
  farChanged[320] = 'y';
  WriteFile(sandbox / "far.bin", far);
  WriteFile(sandbox / "far-changed.bin", farChanged);
  ExpectAnswer(Run("diff far.bin far-changed.bin"), true,
               "Binary files differ. First differing bytes:\n  first difference at offset 0x0140: A=78 B=79\n");
  // Only the size differs.
  WriteFile(sandbox / "ten", std::string("\0" "123456789", 10));
  WriteFile(sandbox / "twelve", std::string("\0" "123456789ab", 12));
  ExpectAnswer(Run("diff ten twelve"), true, "Binary files differ. First differing bytes:\n  Size A=10  B=12\n");
  // A binary file against itself is identical, not different.
  ExpectAnswer(Run("diff ten ten"), true, "(Files are identical)\n");
  // A NUL beyond the first 8192 bytes leaves a text a text.
  WriteFile(sandbox / "late-nul", std::string(8192, 'a') + std::string(1, '\0') + "\n");
  EXPECT_EQ(Run("diff late-nul twelve").output.rfind("Binary files differ", 0), 0u);
  WriteFile(sandbox / "late-nul2", std::string(8192, 'b') + std::string(1, '\0') + "\n");
  EXPECT_EQ(Run("diff late-nul late-nul2").output.rfind("--- late-nul\n+++ late-nul2\n@@ -1,1 +1,1 @@\n", 0), 0u);
}

TEST_F(DiffCommandTest, FileModeDiffsEverySourceAgainstTheFirst) {
  WriteFile(sandbox / "a/doc.txt", "one\ntwo\n");
  WriteFile(sandbox / "b/doc.txt", "one\n2\n");
  WriteFile(sandbox / "c/doc.txt", "one\ntwo\n");
  WriteFile(sandbox / "b/only.txt", "x\ny\n");
  Compare("a b c");
  ExpectAnswer(Run("diff doc.txt"), true,
               "--- diff: doc.txt ---\n"
               "--- Source 1: a\n+++ Source 2: b\n@@ -1,2 +1,2 @@\n one\n+2\n-two\n"
               "\n"
               "--- Source 1: a\n+++ Source 3: c\n(files are identical)\n");
  // Missing from the first source: every line of the other is added.
  ExpectAnswer(Run("diff only.txt --context 1"), true,
               "--- diff: only.txt ---\n"
               "--- [missing]\n+++ Source 2: b\n@@ -1,0 +1,2 @@\n+x\n+y\n"
               "\n"
               "--- [missing]\n+++ [missing]\n(files are identical)\n");
  // A file gone since the comparison cannot be read: an error, never a diff against nothing.
  std::filesystem::remove(sandbox / "c/doc.txt");
  ExpectAnswer(Run("diff doc.txt"), false, "Error: cannot read \"c/doc.txt\"\n");
  // Names match byte for byte.
  ExpectAnswer(Run("diff DOC.txt"), false, "Error: \"DOC.txt\" not in current results.\n");
}

TEST_F(DiffCommandTest, FileModeWithoutRowsBinaryAndOtherSources) {
  ExpectAnswer(Run("diff a.txt"), false, "Error: \"a.txt\" not in current results.\n");

  WriteFile(sandbox / "a/f.bin", "AAAA");
  WriteFile(sandbox / "b/f.bin", "ABAA");
  WriteFile(sandbox / "c/f.bin", std::string("A\0AA", 4));
  Compare("a b c");
  // The binary copy is the third, the report compares the first two.
  ExpectAnswer(Run("diff f.bin"), true,
               "--- diff: f.bin ---\n(binary file)\nBinary files differ. First differing bytes:\n"
               "  offset 0x0001: A=41 B=42\n");

  // Other kinds of source are read through their providers: b's copy from an archive of b.
  std::vector<ComparisonResult> rows = AutomationState::Instance().GetResults();
  std::vector<SourceLocation> locations = AutomationState::Instance().GetLocations();
  ASSERT_EQ(RunShell("cd " + ShellQuote(sandbox / "b") + " && bsdtar -cf ../b.tar f.bin").exitCode, 0);
  locations[1].type = ARCHIVE_FILE;
  locations[1].location = sandbox / "b.tar";
  AutomationState::Instance().SetResults(rows, locations);
  EXPECT_NE(Run("diff f.bin").output.find("  offset 0x0001: A=41 B=42\n"), std::string::npos);
  locations[1].location = sandbox / "gone.tar";
  AutomationState::Instance().SetResults(rows, locations);
  ExpectAnswer(Run("diff f.bin"), false, "Error: cannot read \"" + sandbox / "gone.tar/f.bin" + "\"\n");

  // One source: the title line alone.
  AutomationState::Instance().SetResults({rows[0]}, {locations[0]});
  ExpectAnswer(Run("diff f.bin"), true, "--- diff: f.bin ---\n");
}

TEST(DiffTextTest, EveryDifferingOffsetUpTo16ThenOneMore) {
  std::string a(20, 'a'), b(20, 'a');
  b[3] = 'b';
  b[16] = 'b';
  b[18] = 'b';
  b[19] = 'b';
  EXPECT_EQ(FormatBinaryDiffSummary(a, b),
            "Binary files differ. First differing bytes:\n  offset 0x0003: A=61 B=62\n"
            "  offset 0x0010: A=61 B=62\n  offset 0x0012: A=61 B=62\n  ... (use /export hex for full hex dump)\n");
}

}  // namespace
}  // namespace Tarnwell
