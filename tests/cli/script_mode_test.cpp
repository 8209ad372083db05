// tarnwell-cli --script <path>, run as a scheduled task runs it.
#include "cli/script_mode.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cli/cli_test_support.h"

namespace Tarnwell {
namespace {

using TestKit::CliRun;
using TestKit::RunCli;
using TestKit::WriteFile;

// Sources a and b share same.txt and only a has extra.txt, so the comparison sees 2 files with 1
// difference, and "if-different exit 3" makes the program exit with 3.
TEST(ScriptModeTest, RunsTheScriptAndExitsWithItsCode) {
  TestKit::CliSandbox sandbox;
  WriteFile(sandbox / "a/same.txt", "s");
  WriteFile(sandbox / "b/same.txt", "s");
  WriteFile(sandbox / "a/extra.txt", "e");
  // The C++ text hands printf a literal \n between commands, which printf turns into newlines,
  // giving a five-line script.
  TestKit::RunShell("printf 'set source1 a\\nset source2 b\\ncompare\\nreport csv r.csv\\nif-different exit 3\\n' "
                    "> s.twlscript");

  CliRun run = RunCli({"--script", "s.twlscript"});
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(run.err, "");
  std::vector<std::string> lines = TestKit::Lines(run.out);
  ASSERT_FALSE(lines.empty());
  // The first line names the script by the path exactly as given on the command line.
  EXPECT_EQ(lines.front(), "[twlscript] Running script: s.twlscript");
  // Each progress line must appear exactly once wherever it falls; on failure the line and the
  // whole output are printed.
  for (const std::string line : {"[twlscript] Comparing 2 source(s)...",
                                 "[twlscript] Comparison complete: 2 files, 1 difference(s).",
                                 "[twlscript] Report written: r.csv"})
    EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line << "\n" << run.out;
  // The if-different line comes last because exiting ends the run.
  EXPECT_EQ(lines.back(), "[twlscript] if-different: 1 differences found, exiting with code 3");
  // rfind with position 0 tests a prefix: every line of standard output must start with
  // "[twlscript] ".
  for (const std::string& line : lines) EXPECT_EQ(line.rfind("[twlscript] ", 0), 0u) << line;
  EXPECT_TRUE(std::filesystem::exists(sandbox / "r.csv"));

  // With extra.txt removed only same.txt remains, giving 1 file and 0 differences, so if-different
  // does not fire and the exit code is 0.
  std::filesystem::remove(sandbox / "a/extra.txt");
  run = RunCli({"--script", "s.twlscript"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("[twlscript] Comparison complete: 1 files, 0 difference(s).\n"), std::string::npos);
}

// An unopenable script, a wrong argument count and an escaped exception each end with exit code 1
// and text on standard error.
TEST(ScriptModeTest, FailuresExitWithOne) {
  TestKit::CliSandbox sandbox;
  CliRun missing = RunCli({"--script", "nope.twlscript"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "Cannot open script: nope.twlscript\n");

  // Both no path and two paths after --script must give the usage text.
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--script"},
                                                     std::vector<std::string>{"--script", "a", "b"}}) {
    CliRun usage = RunCli(arguments);
    EXPECT_EQ(usage.exitCode, 1);
    EXPECT_EQ(usage.err, "Usage: tarnwell-cli --script <path>\n");
  }

  // An exception that escapes the run (a folder name over the system's limit) prints its text.
  std::filesystem::create_directory(sandbox / "b");
  // A 300-character folder name is too long for the file system, so the comparison throws; the
  // exception text reaches standard error and "log after" never runs.
  WriteFile(sandbox / "throws.twlscript", "set source1 " + std::string(300, 'x') + "\nset source2 b\ncompare\nlog after");
  CliRun thrown = RunCli({"--script", "throws.twlscript"});
  EXPECT_EQ(thrown.exitCode, 1);
  EXPECT_NE(thrown.err.find("File name too long"), std::string::npos) << thrown.err;
  EXPECT_EQ(thrown.out.find("after"), std::string::npos);

  // "--script" later on the line is an ordinary word of a one-shot command.
  EXPECT_EQ(RunCli({"help", "--script"}).exitCode, 0);
}

// Source a holds a file that b lacks, so every run has a difference and if-different fires; codes
// within 0..255 pass through, while 256 and -1 become 1.
TEST(ScriptModeTest, ExitCodesOutsideAByteBecomeOne) {
  TestKit::CliSandbox sandbox;
  WriteFile(sandbox / "a/only.txt", "o");
  std::filesystem::create_directory(sandbox / "b");
  // Each pair is the code written into the script and the exit status the process must end with.
  for (const auto& [code, expected] : {std::pair{"7", 7}, {"255", 255}, {"256", 1}, {"-1", 1}, {"0", 0}}) {
    WriteFile(sandbox / "s.twlscript", std::string("set source1 a\nset source2 b\ncompare\nif-different exit ") + code);
    EXPECT_EQ(RunCli({"--script", "s.twlscript"}).exitCode, expected) << code;
  }
}

}  // namespace
}  // namespace Tarnwell
