/*
 * Runs child programs through RunProcess and checks the ProcessResult: arguments passed one to one
 * with no shell in between, input written while output is read, error output kept apart or merged,
 * exit codes for exits and signals, start failures, environment overrides, inherited descriptors,
 * use from several threads, and the PATH lookup of FindProgramOnPath. Most tests run sh -c through
 * Shell, so only the child shell interprets the script.
 */
#include "platform/process_runner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <thread>

#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ScopedEnv;
using TestKit::ScopedTempDir;

// The script is one argument to sh -c; further arguments become $0, $1 and on.
ProcessRequest Shell(const std::string& script) { return ProcessRequest{{"sh", "-c", script}}; }

TEST(ProcessRunnerTest, EveryArgumentArrivesUnchanged) {
  const std::vector<std::string> awkward = {"two words", "\"quoted\" 'single'", "$HOME;|&!%\\",
                                            "",          "line\nfeed",         "*.txt",
                                            "ü€"};
  // printf ends each argument with a NUL, so empty arguments and ones holding newlines still
  // arrive as separate items.
  ProcessRequest request = Shell("printf '%s\\0' \"$@\"");
  // sh -c takes the first argument after the script as $0, which "$@" leaves out; this placeholder
  // keeps every awkward argument in $@.
  request.arguments.push_back("sh");
  request.arguments.insert(request.arguments.end(), awkward.begin(), awkward.end());
  ProcessResult result = RunProcess(request);
  ASSERT_TRUE(result.started) << result.error;
  std::string expected;
  for (const std::string& argument : awkward) expected += argument + '\0';
  EXPECT_EQ(result.output, expected);
  EXPECT_EQ(result.exitCode, 0);
}

TEST(ProcessRunnerTest, InputIsWrittenAndClosedWhileLargeOutputIsRead) {
  // 3 MiB, far more than a pipe holds at once, so the run only ends if output is drained while
  // input is still being written.
  std::string input(3 * 1024 * 1024, '\0');
  // As 7 and 256 share no factor, every run of 256 bytes holds each byte value once, NUL included.
  for (size_t i = 0; i < input.size(); ++i) input[i] = static_cast<char>((i * 7) % 256);
  ProcessRequest request{{"cat"}};
  request.input = input;
  ProcessResult result = RunProcess(request);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(result.output == input);

  // A program that never reads its input neither blocks the run nor ends this process.
  ProcessRequest ignoring = Shell("exit 3");
  ignoring.input = input;
  // Exit code 3 still arrives although most of the input could not be written.
  EXPECT_EQ(RunProcess(ignoring).exitCode, 3);
}

TEST(ProcessRunnerTest, ErrorsSeparateOrInterleaved) {
  const std::string script = "echo out1; echo err1 >&2; echo out2; echo err2 >&2";
  ProcessResult separate = RunProcess(Shell(script));
  EXPECT_EQ(separate.output, "out1\nout2\n");
  EXPECT_EQ(separate.errorOutput, "err1\nerr2\n");

  ProcessRequest combined = Shell(script);
  combined.combineOutput = true;
  ProcessResult together = RunProcess(combined);
  EXPECT_EQ(together.output, "out1\nerr1\nout2\nerr2\n");
  EXPECT_EQ(together.errorOutput, "");
}

TEST(ProcessRunnerTest, ExitStatusSignalsAndMissingPrograms) {
  EXPECT_EQ(RunProcess(Shell("exit 7")).exitCode, 7);
  // A child ended by a signal reports 128 plus the signal number: SIGTERM is 15, giving 143.
  EXPECT_EQ(RunProcess(Shell("kill -TERM $$")).exitCode, 128 + 15);
  // The program starts with SIGPIPE at its default although the runner blocks it here:
  // `yes` ends by the signal (status 141) once `head` has gone.
  EXPECT_EQ(RunProcess(Shell("(yes; echo $? >&2) | head -c 1 >/dev/null")).errorOutput, "141\n");

  // A bare name searched on PATH and an absolute path that does not exist both end with started
  // false and an error text.
  for (const std::string& program : {std::string("tarnwell-no-such-program"), std::string("/no/such/program")}) {
    ProcessResult missing = RunProcess(ProcessRequest{{program}});
    EXPECT_FALSE(missing.started) << program;
    EXPECT_FALSE(missing.error.empty()) << program;
  }
  // A request with no arguments names no program and never starts.
  EXPECT_FALSE(RunProcess(ProcessRequest{}).started);
}

TEST(ProcessRunnerTest, EnvironmentOverridesAndNoInheritedDescriptors) {
  ScopedEnv existing("TWL_RUNNER_A", "old");
  ProcessRequest request = Shell("printf '%s|%s' \"$TWL_RUNNER_A\" \"$TWL_RUNNER_B\"");
  // Request entries override an inherited variable, and a value holding '=' arrives whole.
  request.environment = {{"TWL_RUNNER_A", "new"}, {"TWL_RUNNER_B", "b=c"}};
  EXPECT_EQ(RunProcess(request).output, "new|b=c");

  // Only stdin, stdout and stderr reach the program, whatever this process has open.
  FILE* leaked = std::fopen("/dev/null", "r");  // opened without O_CLOEXEC
  ASSERT_NE(leaked, nullptr);
  const std::string fd = std::to_string(fileno(leaked));
  // /proc/self/fd lists the child's open descriptors; the leaked one must not be among them.
  ProcessResult probe = RunProcess(Shell("for fd in 0 1 2 " + fd + "; do test -e /proc/self/fd/$fd && echo $fd; done"));
  std::fclose(leaked);
  EXPECT_EQ(probe.output, "0\n1\n2\n");
}

// Eight threads run cat at once, each with its own letter, so output crossing between runs would
// show as wrong letters.
TEST(ProcessRunnerTest, RunsOnSeveralThreadsAtOnce) {
  std::vector<std::string> outputs(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < outputs.size(); ++i)
    threads.emplace_back([&outputs, i] {
      ProcessRequest request{{"cat"}};
      request.input = std::string(200000, static_cast<char>('a' + i));
      outputs[i] = RunProcess(request).output;
    });
  for (std::thread& thread : threads) thread.join();
  for (size_t i = 0; i < outputs.size(); ++i) EXPECT_EQ(outputs[i], std::string(200000, static_cast<char>('a' + i)));
}

TEST(ProcessRunnerTest, FindsProgramsOnPath) {
  ScopedTempDir dir;
  TestKit::WriteFile(dir / "bin/tool", "#!/bin/sh\n");
  TestKit::WriteFile(dir / "bin/plain", "not executable");
  ::chmod((dir / "bin/tool").c_str(), 0755);
  ::mkdir((dir / "bin/folder").c_str(), 0755);
  // PATH starts with a missing folder and an empty entry; neither stops the search reaching the
  // bin folder.
  ScopedEnv path("PATH", ("/nonexistent::" + (dir / "bin")).c_str());
  EXPECT_EQ(FindProgramOnPath("tool"), dir / "bin/tool");
  // Only an executable regular file is found: the plain file and the folder are not.
  EXPECT_EQ(FindProgramOnPath("plain"), "");
  EXPECT_EQ(FindProgramOnPath("folder"), "");
  // A name holding a slash is not looked up on PATH.
  EXPECT_EQ(FindProgramOnPath("bin/tool"), "");
  EXPECT_EQ(FindProgramOnPath(""), "");
}

}  // namespace
}  // namespace Tarnwell
