/*
 * Checks how the command processor turns window commands (cmd or INVOKE, set, goto or Nav, get)
 * into JSON messages on a fake results channel. It also covers which usage texts come back when
 * arguments are missing, and how a disconnected channel or a failed write is reported. The last
 * test runs the built console, once as a one-shot command and once at its prompt. In the fixture
 * tests, the channel's connected and writesSucceed flags decide which branch Execute takes.
 */
#include <gtest/gtest.h>

#include "cli/automation_state.h"
#include "cli/cli_test_support.h"
#include "cli/command_processor.h"

namespace Tarnwell {
namespace {

using TestKit::CliRun;
using TestKit::CliSandbox;
using TestKit::FakeResultsChannel;
using TestKit::RunCli;

// Expected output, trailing newline included, whenever a window command runs without a connection;
// both the fixture tests and the console test use it.
const char* kNotConnected = "Not connected to GUI (no CollabSession or IPC pipe available).\n";

// gtest builds a new fixture for every TEST_F, so the channel's recorded messages and flags begin
// anew in each test.
class WindowCommandsTest : public testing::Test {
 protected:
  CommandResult Run(const std::string& line) { return processor.Execute(line); }

  FakeResultsChannel channel;
  // Declared after channel because members are built in declaration order, so the channel already
  // exists when its address is handed to the processor.
  CommandProcessor processor{&channel, nullptr};
};

TEST_F(WindowCommandsTest, RequestsGoToTheWindowInstance) {
  channel.connected = true;
  struct Case {
    const char* line;
    const char* message;
    const char* output;
  };
  // Command words match regardless of case (INVOKE, Nav), and words after a cmd name are dropped.
  // set and goto keep spaces in unquoted values. Quoted values lose their quotes, and their
  // backslashes and inner quotes are escaped again in the JSON.
  const Case cases[] = {
      {"cmd toggle_theme extra", "{\"type\":\"INVOKE_CMD\",\"name\":\"toggle_theme\",\"id\":\"toggle_theme\"}",
       "Invoked GUI command: toggle_theme\n"},
      {"INVOKE 5023", "{\"type\":\"INVOKE_CMD\",\"name\":\"5023\",\"id\":\"5023\"}", "Invoked GUI command: 5023\n"},
      {"set source1 /My Folder", "{\"type\":\"SET_CONTROL\",\"name\":\"source1\",\"value\":\"/My Folder\"}",
       "Set source1 = /My Folder\n"},
      {"set source2 \"C:\\My Dir\"", "{\"type\":\"SET_CONTROL\",\"name\":\"source2\",\"value\":\"C:\\\\My Dir\"}",
       "Set source2 = C:\\My Dir\n"},
      {"goto src main.cpp", "{\"type\":\"NAVIGATE_TO\",\"path\":\"src main.cpp\"}", "Navigating to: src main.cpp\n"},
      {"Nav \"a\\\"b\"", "{\"type\":\"NAVIGATE_TO\",\"path\":\"a\\\"b\"}", "Navigating to: a\"b\n"},
      {"get everything", "{\"type\":\"GET_STATE\",\"req\":\"cli_get\"}", "State query sent to GUI.\n"},
  };
  for (const Case& c : cases) {
    // Cleared for each case so the size check below counts only this line's message.
    channel.sent.clear();
    CommandResult result = Run(c.line);
    EXPECT_EQ(result.output, c.output) << c.line;
    EXPECT_TRUE(result.success);
    EXPECT_EQ(result.exitCode, 0);
    // ASSERT returns from the whole test on failure, so sent[0] is never read from an empty
    // vector.
    ASSERT_EQ(channel.sent.size(), 1u) << c.line;
    EXPECT_EQ(channel.sent[0], c.message);
  }
}

TEST_F(WindowCommandsTest, UsageTexts) {
  channel.connected = true;
  // Each line lacks a required argument ('set results_tab' has a control but no value), so each
  // prints its command's usage instead of sending anything.
  const std::pair<const char*, const char*> cases[] = {
      {"cmd", "Usage: /cmd <name|id>\nExamples: /cmd compare  /cmd export  /cmd toggle_theme  /cmd 5023\n"},
      {"set results_tab",
       "Usage: /set <control> <value>\nControls: source1-4, deep_compare, ignore_case, alignment,\n"
       "          filter_identical, results_tab\nExamples: /set source1 C:\\\\mydir\n"
       "          /set source2 https://example.com/page\n          /set deep_compare true\n"
       "          /set results_tab 1\n"},
      {"goto", "Usage: /goto <path-fragment>\nExample: /goto README.md\n"},
  };
  for (const auto& [line, usage] : cases) {
    CommandResult result = Run(line);
    EXPECT_EQ(result.output, usage);
    EXPECT_TRUE(result.success);  // no "[ERROR] " line at the prompt
    // Usage exits with 1 while success stays true, so exit code and success are judged separately.
    EXPECT_EQ(result.exitCode, 1);
  }
  // None of the usage cases may reach the window.
  EXPECT_TRUE(channel.sent.empty());
}

// The channel is not connected yet, so every window command takes the same not-connected path.
TEST_F(WindowCommandsTest, NotConnectedAndFailedSends) {
  for (const char* line : {"get", "cmd compare", "set deep_compare true", "goto README.md"}) {
    CommandResult result = Run(line);
    EXPECT_EQ(result.output, kNotConnected) << line;
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.exitCode, 1);
    // The failure text goes to output, and error stays empty.
    EXPECT_TRUE(result.error.empty());
  }
  EXPECT_TRUE(channel.sent.empty());

  channel.connected = true;
  // Connected but with every write failing, each command reports that the request was not received
  // instead of the not-connected text.
  channel.writesSucceed = false;
  for (const char* line : {"get", "cmd compare", "set deep_compare true", "goto README.md"}) {
    CommandResult result = Run(line);
    EXPECT_EQ(result.output, "Error: GUI did not receive the request\n") << line;
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.exitCode, 1);
  }
}

// Runs the built console in a sandbox; with no window instance to talk to, a one-shot 'get' fails
// with exit code 1.
TEST(WindowCommandsConsoleTest, GetWithoutAWindowInstance) {
  CliSandbox sandbox;
  CliRun run = RunCli({"get"});
  EXPECT_EQ(run.out, kNotConnected);
  EXPECT_EQ(run.exitCode, 1);
  // At the prompt the failure shows no error line.
  CliRun prompt = RunCli({}, "get\n");
  EXPECT_EQ(prompt.out, std::string("> ") + kNotConnected + "> ");
}

}  // namespace
}  // namespace Tarnwell
