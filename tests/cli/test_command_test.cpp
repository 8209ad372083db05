/*
 * Tests the test command, which runs built-in checks by name and records each outcome in the
 * AutomationState singleton, read back here through Outcome. Some cases run in-process through the
 * CommandTest fixture, whose channel has a connected flag the tests set and a sent list they
 * inspect. Others start the program with RunCli to see a fresh process. Names are lowered before
 * matching, and each check prints a JSON document whose passed member need not agree with the
 * command's success.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/automation_state.h"
#include "cli/command_test_fixture.h"
#include "core/json_reader.h"
#include "core/json_value.h"

namespace Tarnwell {
namespace {

using TestKit::RunCli;

class TestCommandTest : public TestKit::CommandTest {
 protected:
  // Uses at, so a name with no recorded outcome throws instead of yielding a default outcome.
  static AutomationState::TestOutcome Outcome(const std::string& name) {
    return AutomationState::Instance().GetTestResults().at(name);
  }
};

// The built program on a fresh machine: the basic comparison compares folders that it makes
// in its private temp folder, which goes when the process ends.
TEST_F(TestCommandTest, AllRunsTheThreeTestsInAFreshProcess) {
  // ALL is lowered like any other name; the answer lists exactly three checks.
  TestKit::CliRun run = RunCli({"test", "ALL"});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(run.out,
            "{\n  \"tests\": [\n"
            "    { \"name\": \"basic-comparison\", \"passed\": true },\n"
            "    { \"name\": \"state-management\", \"passed\": true },\n"
            "    { \"name\": \"json-output\", \"passed\": true }\n"
            "  ],\n  \"passed\": 3,\n  \"total\": 3\n}\n");
  // Progress goes to stderr, so stdout holds only the JSON document.
  EXPECT_NE(run.err.find("[Progress] Complete - 3 files compared (100%)"), std::string::npos) << run.err;
  EXPECT_TRUE(std::filesystem::is_empty(sandbox / "tmp"));
}

TEST_F(TestCommandTest, BasicComparisonAnswersTheCompareSummary) {
  CommandResult result = Run("test basic-comparison");
  EXPECT_TRUE(result.success) << result.output;
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(result.json.empty());
  JsonValue summary = ParseJson(result.output);
  const JsonValue& stats = summary.Get("statistics");
  EXPECT_EQ(stats.Get("identical").numberValue, 1);
  EXPECT_EQ(stats.Get("different").numberValue, 1);
  EXPECT_EQ(stats.Get("missing").numberValue, 1);
  const std::string first = summary.Get("sources").items.at(0).AsString();
  EXPECT_EQ(std::filesystem::path(first).filename(), "test1");
  // The check's folders sit two levels below a folder that only its owner may read, write or enter
  // (owner_all).
  EXPECT_EQ(std::filesystem::status(std::filesystem::path(first).parent_path().parent_path()).permissions() &
                std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  EXPECT_TRUE(Outcome("basic-comparison").passed);

  // With a window instance reachable the request is forwarded instead.
  channel.connected = true;
  CommandResult forwarded = Run("test basic-comparison");
  EXPECT_EQ(forwarded.output, "Comparison request sent to GUI - watch the results panel.\n");
  ASSERT_EQ(channel.sent.size(), 1u);
  EXPECT_NE(channel.sent[0].find("RUN_COMPARISON"), std::string::npos);
}

TEST_F(TestCommandTest, JsonOutputNeedsARecordedComparison) {
  TestKit::CliRun fresh = RunCli({"test", "json-output"});
  // A fresh process has no recorded comparison, so the check fails with exit code 1.
  EXPECT_EQ(fresh.exitCode, 1);
  EXPECT_EQ(fresh.out,
            "{\n  \"test\": \"json-output\",\n  \"passed\": false,\n  \"message\": \"No results to test JSON output\"\n}\n");
  TestKit::CliRun prompt = RunCli({}, "test json-output\n");
  // At the interactive prompt the same failure also prints an [ERROR] line right after the
  // document.
  EXPECT_NE(prompt.out.find("}\n[ERROR] No results to test JSON output\n"), std::string::npos) << prompt.out;

  Files({{"a/f.txt", "f"}, {"b/f.txt", "f"}});
  // Comparing two equal folders records results, and the check then passes; its message is carried
  // in error as well as in the outcome.
  ASSERT_TRUE(Run("compare a b").success);
  CommandResult passed = Run("test json-output");
  EXPECT_TRUE(passed.success);
  EXPECT_EQ(passed.exitCode, 0);
  EXPECT_EQ(passed.error, "JSON output verified");
  EXPECT_EQ(Outcome("json-output").message, "JSON output verified");
}

TEST_F(TestCommandTest, IpcSyncReportsThePipe) {
  // A disconnected pipe is reported with passed false, yet the command itself succeeds with exit
  // code 0.
  CommandResult alone = Run("test ipc-sync");
  EXPECT_TRUE(alone.success);
  EXPECT_EQ(alone.exitCode, 0);
  EXPECT_EQ(alone.output, "{\n  \"test\": \"ipc-sync\",\n  \"passed\": false,\n  \"message\": \"IPC not connected\"\n}\n");
  EXPECT_FALSE(Outcome("ipc-sync").passed);
  EXPECT_EQ(Outcome("ipc-sync").message, "IPC not connected");

  channel.connected = true;
  EXPECT_EQ(Run("test IPC-SYNC").output,
            "{\n  \"test\": \"ipc-sync\",\n  \"passed\": true,\n  \"message\": \"IPC connected\"\n}\n");
  EXPECT_TRUE(Outcome("ipc-sync").passed);

  // A separate process run by RunCli reports the pipe as not connected, and still exits 0.
  TestKit::CliRun program = RunCli({"test", "ipc-sync"});
  EXPECT_EQ(program.exitCode, 0);
  EXPECT_NE(program.out.find("\"message\": \"IPC not connected\""), std::string::npos) << program.out;
}

TEST_F(TestCommandTest, StateManagementLeavesTheTwoTestPaths) {
  // The check overwrites the state's sources with its own two paths and leaves them there.
  AutomationState::Instance().SetSources({"/x", "/y", "/z"});
  CommandResult result = Run("test state-management");
  EXPECT_TRUE(result.success);
  EXPECT_EQ(result.output,
            "{\n  \"test\": \"state-management\",\n  \"passed\": true,\n"
            "  \"message\": \"State correctly stored and retrieved\"\n}\n");
  EXPECT_EQ(AutomationState::Instance().GetSources(), (std::vector<std::string>{"/test1", "/test2"}));
  // The recorded message is shorter than the printed one.
  EXPECT_EQ(Outcome("state-management").message, "State OK");
}

TEST_F(TestCommandTest, QueryOperationsRunTwoQueries) {
  CommandResult result = Run("test query-operations");
  EXPECT_TRUE(result.success);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output,
            "{\n  \"test\": \"query-operations\",\n  \"passed\": true,\n"
            "  \"message\": \"Query operations completed\"\n}\n");
  EXPECT_TRUE(Outcome("query-operations").passed);
  EXPECT_EQ(Outcome("query-operations").message, "Queries executed");
}

TEST_F(TestCommandTest, UnknownAndMissingNames) {
  CommandResult unknown = Run("test NoSuch");
  // The unknown name is lowered in both texts, and the output is a one-line error object rather
  // than the indented document.
  EXPECT_EQ(unknown.output, "{ \"error\": \"Unknown test: nosuch\" }");
  EXPECT_EQ(unknown.error, "Unknown test: nosuch");
  EXPECT_EQ(unknown.exitCode, 1);
  CommandResult usage = Run("test");
  EXPECT_EQ(usage.output, "{ \"error\": \"Usage: test <test-name>\" }");
  EXPECT_EQ(usage.exitCode, 1);
}

}  // namespace
}  // namespace Tarnwell
