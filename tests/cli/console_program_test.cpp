/*
 * Tests the console program: joining one-shot arguments into a command line and running the CLI
 * binary in a sandbox with no window instance. It covers one-shot answers, the interactive
 * prompt's echo, trimming and end of input, error output at the prompt, a real compare, and
 * several CLI processes writing history at once. Every run first prints the standalone notice to
 * stderr. Each process appends a session start and end to the CLI log in the sandbox. Outputs are
 * compared as exact strings, so prompts, banners and newlines matter.
 */
#include "cli/console_program.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cli/cli_test_support.h"
#include "cli/help_text.h"
#include "core/json_reader.h"
#include "core/json_value.h"

namespace Tarnwell {
namespace {

using TestKit::CliRun;
using TestKit::CliSandbox;
using TestKit::RunCli;

// Printed first by every run here, because nothing listens at the results socket.
const std::string kStandalone = "[CLI] GUI not running (will operate standalone)\n";
// The interactive banner on stderr, with a rule of 44 '=' under its title.
const std::string kBanner =
    "\nTarnwell - CLI Interactive Mode\n" + std::string(44, '=') +
    "\n\nType 'help' for all automation commands, or 'exit' to quit.\nType 'status' to see current state.\n\n"
    "[CLI] Tarnwell - Interactive Mode\n[CLI] Type 'help' for commands, 'exit' to quit\n\n";

// Arguments are joined with single blanks, unquoted; "--json" is dropped wherever it stands and
// sets json, which is false when absent.
TEST(ConsoleArgumentsTest, Join) {
  bool json = true;
  EXPECT_EQ(JoinOneShotArguments({"compare", "C:\\My Dir", "D:\\b"}, json), "compare C:\\My Dir D:\\b");
  EXPECT_FALSE(json);
  EXPECT_EQ(JoinOneShotArguments({"--json", "sources", "list"}, json), "sources list");
  EXPECT_TRUE(json);
  EXPECT_EQ(JoinOneShotArguments({"sources", "list", "--json"}, json), "sources list");
  EXPECT_TRUE(json);
  EXPECT_EQ(JoinOneShotArguments({"--json"}, json), "");
}

// One-shot errors print only the output text, with no "[ERROR]" line and no trailing newline for
// the error object.
TEST(ConsoleProgramTest, OneShotAnswers) {
  CliSandbox sandbox;
  CliRun empty = RunCli({"--json"});
  EXPECT_EQ(empty.exitCode, 1);
  EXPECT_EQ(empty.out, "{ \"error\": \"Empty command\" }");
  EXPECT_EQ(empty.err, kStandalone);

  CliRun bogus = RunCli({"bogus"});
  EXPECT_EQ(bogus.exitCode, 1);
  EXPECT_EQ(bogus.out, "Error: Unknown command \"bogus\". Type \"help\" for command list.\n");  // no [ERROR] line

  CliRun help = RunCli({"help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out, CommandHelpText());
  EXPECT_EQ(help.out.rfind("Tarnwell - CLI Commands\n", 0), 0u);

  // Three runs, so three sessions started and ended in the CLI log.
  std::string log = TestKit::ReadFile(sandbox / "Tarnwell-cli.log");
  EXPECT_EQ(TestKit::CountOf(log, "Tarnwell - Log Session Started"), 3u);
  EXPECT_EQ(TestKit::CountOf(log, "Log Session Ended: "), 3u);
}

// "  help \r" is trimmed and runs, the blank line only prompts again, and "EXIT" reaches the
// processor as an unknown command. Lower-case "exit" quits, so the last "help" is never read.
TEST(ConsoleProgramTest, InteractivePrompt) {
  CliSandbox sandbox;
  CliRun run = RunCli({}, "  help \r\n\t\nEXIT\nexit\nhelp\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, kStandalone + kBanner);
  EXPECT_EQ(run.out, "> " + CommandHelpText() + "> > Error: Unknown command \"exit\". Type \"help\" for command list.\n"
                     "[ERROR] Unknown command: exit\n> [CLI] Goodbye\n\n");

  // End of input ends the prompt with exit code 0, leaving a final "> ".
  CliRun ended = RunCli({}, "bogus");  // end of input without a line feed or "exit"
  EXPECT_EQ(ended.exitCode, 0);
  EXPECT_EQ(ended.out, "> Error: Unknown command \"bogus\". Type \"help\" for command list.\n"
                       "[ERROR] Unknown command: bogus\n> ");
}

// At the prompt the error object is followed directly by an "[ERROR]" line with the message.
TEST(ConsoleProgramTest, ErrorObjectFailureAtThePrompt) {
  CliSandbox sandbox;
  CliRun run = RunCli({}, "compare a\n");
  EXPECT_EQ(run.out, "> { \"error\": \"Usage: compare <path1> <path2> [path3...]\" }"
                     "[ERROR] Usage: compare <path1> <path2> [path3...]\n> ");
}

TEST(ConsoleProgramTest, CompareOneShot) {
  CliSandbox sandbox;
  TestKit::WriteFile(sandbox / "x/same.txt", "s");
  TestKit::WriteFile(sandbox / "y/same.txt", "s");
  TestKit::WriteFile(sandbox / "z/same.txt", "s");
  TestKit::WriteFile(sandbox / "y/extra.txt", "e");

  CliRun usage = RunCli({"compare", "x"});
  EXPECT_EQ(usage.exitCode, 1);
  EXPECT_EQ(usage.out, "{ \"error\": \"Usage: compare <path1> <path2> [path3...]\" }");

  // One argument holding a blank becomes two paths.
  CliRun run = RunCli({"compare", "x y", "--json", "z"});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  JsonValue summary = ParseJson(run.out);
  EXPECT_EQ(summary.Get("success").boolValue, true);
  ASSERT_EQ(summary.Get("sources").items.size(), 3u);
  EXPECT_EQ(summary.Get("sources").items[1].AsString(), "y");
  // same.txt is in all three folders and extra.txt only in y: two items, one missing.
  EXPECT_EQ(summary.Get("statistics").Get("totalItems").numberValue, 2);
  EXPECT_EQ(summary.Get("statistics").Get("missing").numberValue, 1);
  // Progress output follows the standalone notice directly.
  EXPECT_EQ(run.err.rfind(kStandalone + "[Progress] ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find("\n[IPC] Error: IPC server not running\n"), std::string::npos);
  // The run wrote the shared state file in the sandbox.
  EXPECT_TRUE(std::filesystem::exists(sandbox.SharedStatePath()));
}

// Six CLI processes compare at once in the background; all six history entries must survive.
TEST(ConsoleProgramTest, ConcurrentComparesLoseNoHistoryEntry) {
  CliSandbox sandbox;
  TestKit::WriteFile(sandbox / "x/f.txt", "1");
  TestKit::WriteFile(sandbox / "y/f.txt", "2");
  // Quoted for the shell, since the build path may contain blanks.
  const std::string cli = TestKit::ShellQuote(TARNWELL_BINARY_DIR "/src/cli/tarnwell-cli");
  TestKit::RunShell("for i in 1 2 3 4 5 6; do " + cli + " compare x y >/dev/null 2>&1 & done; wait");
  JsonValue state = ParseJson(TestKit::ReadFile(sandbox.SharedStatePath()));
  EXPECT_EQ(state.Get("history").items.size(), 6u);
  // f.txt differs between x and y, so the last comparison counts one difference.
  EXPECT_EQ(state.Get("lastComparison").Get("statistics").Get("different").numberValue, 1);
}

}  // namespace
}  // namespace Tarnwell
