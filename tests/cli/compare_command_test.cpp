/*
 * Tests the compare command run locally, with a results channel that is not connected. Each run
 * compares folders under the sandbox and gives a JSON summary with sources, statistics and a
 * timestamp. It writes progress and broadcast lines to standard error, keeps the rows in
 * AutomationState and appends an entry to the shared state file's history. Too few paths, empty
 * folders and the history cap are covered. A last test connects the channel and expects the
 * command to be sent to the window instance instead of run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "cli/automation_state.h"
#include "cli/cli_test_support.h"
#include "cli/command_processor.h"
#include "cli/results_broadcaster.h"
#include "cli/shared_state_file.h"
#include "core/json_reader.h"
#include "core/json_value.h"

namespace Tarnwell {
namespace {

using TestKit::CliSandbox;
using TestKit::FakeResultsChannel;
using TestKit::WriteFile;

// Each test gets a fresh sandbox; stderr is kept so progress and broadcast lines can be checked.
class CompareCommandTest : public testing::Test {
 protected:
  // Runs a line on a processor without a window instance; stderr is captured into err.
  CommandResult Run(const std::string& line) {
    testing::internal::CaptureStderr();
    CommandResult result = processor_.Execute(line);
    err = testing::internal::GetCapturedStderr();
    return result;
  }

  CliSandbox sandbox;
  std::string err;

 private:
  // Declared in this order because the broadcaster holds a pointer to the channel and the
  // processor to both.
  FakeResultsChannel channel_;
  ResultsBroadcaster broadcaster_{&channel_};
  CommandProcessor processor_{&channel_, &broadcaster_};
};

// Zero or one path after the word gives the usage error object.
TEST_F(CompareCommandTest, TooFewPathsAnswerTheUsage) {
  for (const char* line : {"compare", "compare a"}) {
    CommandResult result = Run(line);
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output, "{ \"error\": \"Usage: compare <path1> <path2> [path3...]\" }");
    EXPECT_EQ(result.error, "Usage: compare <path1> <path2> [path3...]");
  }
}

// Two identical files in each folder: totalItems 2, identical 2; the sub-folder file counts as an
// item.
TEST_F(CompareCommandTest, IdenticalFoldersGiveTheSummary) {
  for (const char* side : {"a", "b"}) {
    WriteFile(sandbox / (std::string(side) + "/one.txt"), "1");
    WriteFile(sandbox / (std::string(side) + "/sub/two.txt"), "22");
  }
  CommandResult result = Run("compare a b");
  ASSERT_TRUE(result.success) << result.output;
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(result.json.empty());
  // The summary's exact layout, with only the timestamp's digits left free.
  EXPECT_TRUE(std::regex_match(result.output, std::regex("\\{\n  \"success\": true,\n  \"command\": \"compare\",\n"
                                                         "  \"sources\": \\[\"a\", \"b\"\\],\n"
                                                         "  \"statistics\": \\{\n    \"totalItems\": 2,\n"
                                                         "    \"identical\": 2,\n    \"different\": 0,\n"
                                                         "    \"missing\": 0\n  \\},\n"
                                                         "  \"timestamp\": \\d+\n\\}\n")))
      << result.output;
  // Progress lines go to stderr, not into the output.
  EXPECT_NE(err.find("[Progress] Scanning 2 sources"), std::string::npos) << err;
  EXPECT_NE(err.find("[Progress] Complete - 2 files compared (100%)\n"), std::string::npos) << err;
  // The broadcast follows with its two lines.
  EXPECT_TRUE(std::regex_search(err, std::regex("\\[IPC\\] Broadcasting N-way results \\(\\d+ bytes\\)\\.\\.\\.\n"
                                                "\\[IPC\\] Error: IPC server not running\n$")))
      << err;
}

// same.txt is equal in a, b and c, diff.txt differs, only.txt exists only in b; that gives 3
// items, 1 each of identical, different and missing.
TEST_F(CompareCommandTest, CountsMissingDifferentAndIdenticalAndKeepsTheRows) {
  for (const char* side : {"a", "b", "c"}) WriteFile(sandbox / (std::string(side) + "/same.txt"), "same");
  WriteFile(sandbox / "a/diff.txt", "one");
  WriteFile(sandbox / "b/diff.txt", "two");
  WriteFile(sandbox / "c/diff.txt", "six");
  WriteFile(sandbox / "b/only.txt", "x");
  CommandResult result = Run("compare a b c");
  ASSERT_TRUE(result.success) << result.output;
  JsonValue summary = ParseJson(result.output);
  const JsonValue& stats = summary.Get("statistics");
  EXPECT_EQ(stats.Get("totalItems").numberValue, 3);
  EXPECT_EQ(stats.Get("identical").numberValue, 1);
  EXPECT_EQ(stats.Get("different").numberValue, 1);
  EXPECT_EQ(stats.Get("missing").numberValue, 1);

  // The run also leaves its three rows in the shared AutomationState with the "all" filter.
  AutomationState& state = AutomationState::Instance();
  EXPECT_EQ(state.GetResults().size(), 3u);
  EXPECT_EQ(state.GetLocations().size(), 3u);
  EXPECT_EQ(state.GetFilteredCount(), 3);
  EXPECT_EQ(state.GetFilter(), "all");
  EXPECT_EQ(state.GetTotalCount(), 3);
  // One history entry, sources stored as a JSON array text, marked as run by the CLI.
  std::vector<SharedStateEntry> history = SharedStateFile::Instance().ReadHistory(50);
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].sources, "[\"a\", \"b\", \"c\"]");
  EXPECT_EQ(history[0].runBy, "CLI");
  EXPECT_EQ(history[0].different, 1);
}

// Every word after compare that is not a switch is a source, in the given order.
TEST_F(CompareCommandTest, EveryWordButASwitchIsASourceInOrder) {
  for (const char* side : {"a", "b", "c", "d"}) WriteFile(sandbox / (std::string(side) + "/f.txt"), "f");
  JsonValue four = ParseJson(Run("compare a b c d").output);
  ASSERT_EQ(four.Get("sources").items.size(), 4u);
  EXPECT_EQ(four.Get("sources").items[3].AsString(), "d");
  EXPECT_EQ(four.Get("statistics").Get("identical").numberValue, 1);

  // A switch is no source, wherever it stands.
  JsonValue deep = ParseJson(Run("compare --deep a b").output);
  // "--deep" is skipped, so a and b are the only two sources.
  ASSERT_EQ(deep.Get("sources").items.size(), 2u);
  EXPECT_EQ(deep.Get("sources").items.at(0).AsString(), "a");
  EXPECT_EQ(deep.Get("statistics").Get("identical").numberValue, 1);
}

// A trailing --json changes nothing in the summary; only the timestamp may differ, so it is
// blanked in both.
TEST_F(CompareCommandTest, JsonModeGivesTheSameText) {
  WriteFile(sandbox / "a/f.txt", "f");
  WriteFile(sandbox / "b/g.txt", "g");
  std::regex timestamp("\"timestamp\": \\d+");
  std::string plain = std::regex_replace(Run("compare a b").output, timestamp, "T");
  CommandResult json = Run("compare a b --json");
  EXPECT_TRUE(json.json.empty());
  EXPECT_EQ(std::regex_replace(json.output, timestamp, "T"), plain);
}

// Two empty folders give no rows: the run fails and no shared state file is created.
TEST_F(CompareCommandTest, NoRowsRecordNothing) {
  std::filesystem::create_directories(sandbox / "a");
  std::filesystem::create_directories(sandbox / "b");
  CommandResult result = Run("compare a b");
  EXPECT_FALSE(result.success);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.output, "{ \"error\": \"No results returned\" }");
  EXPECT_FALSE(SharedStateFile::Instance().Exists());
}

// 51 runs keep only 50 entries; asking for 100 shows the cap is in the file, not in the read.
TEST_F(CompareCommandTest, FiftyOneComparesKeepFiftyHistoryEntries) {
  WriteFile(sandbox / "a/f.txt", "f");
  WriteFile(sandbox / "b/f.txt", "f");
  for (int i = 0; i < 51; ++i) ASSERT_TRUE(Run("compare a b").success);
  EXPECT_EQ(SharedStateFile::Instance().ReadHistory(100).size(), 50u);
}

// With the channel connected, compare sends a RUN_COMPARISON request instead of comparing.
TEST(CompareForwardingTest, ConnectedWindowInstanceGetsTheRequest) {
  CliSandbox sandbox;
  FakeResultsChannel channel;
  channel.connected = true;
  ResultsBroadcaster broadcaster(&channel);
  CommandProcessor processor(&channel, &broadcaster);
  // The quoted second path stays one word with its blank.
  CommandResult result = processor.Execute(R"(compare C:\x "D:\y z")");
  EXPECT_TRUE(result.success);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, "Comparison request sent to GUI - watch the results panel.\n");
  ASSERT_EQ(channel.sent.size(), 1u);
  // Backslashes are escaped in the sent JSON.
  EXPECT_EQ(channel.sent[0], R"({"type":"RUN_COMPARISON","sources":["C:\\x","D:\\y z"]})");
  // Nothing is broadcast and no history is written when the request is forwarded.
  EXPECT_TRUE(broadcaster.LastMessage().empty());
  EXPECT_FALSE(SharedStateFile::Instance().Exists());
}

}  // namespace
}  // namespace Tarnwell
