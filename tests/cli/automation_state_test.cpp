/*
 * Tests AutomationState, which keeps the last comparison, its JSON snapshot, the result rows and
 * locations, the filter, the filtered indices, the navigation position and named test outcomes.
 * RecordComparison builds a fixed-layout JSON text from the sources and rows and appends a
 * SharedStateFile history entry, so the tests that record run inside a CliSandbox. SetResults
 * resets the selection and position. RecordTestResult keeps one outcome per name.
 */
#include "cli/automation_state.h"

#include <gtest/gtest.h>

#include "cli/cli_test_support.h"
#include "cli/shared_state_file.h"
#include "core/json_reader.h"
#include "core/json_value.h"

namespace Tarnwell {
namespace {

// Builds a row with one FileInstance per entry of exists, each with sourceIndex set to its
// position; the JSON's existsInCount counts the true entries, so {true, false} gives 1.
ComparisonResult Row(const std::string& path, const std::string& status, std::vector<bool> exists) {
  ComparisonResult row;
  row.relativePath = path;
  row.status = status;
  for (size_t i = 0; i < exists.size(); ++i) {
    FileInstance instance;
    instance.sourceIndex = i;
    instance.exists = exists[i];
    row.instances.push_back(instance);
  }
  return row;
}

TEST(AutomationStateTest, StartsEmpty) {
  AutomationState state;
  EXPECT_EQ(state.GetTotalCount(), 0);
  EXPECT_EQ(state.GetLastTimestamp(), 0);
  EXPECT_TRUE(state.GetLastResultsJson().empty());
  EXPECT_EQ(state.GetFilter(), "all");
  EXPECT_EQ(state.GetFilteredCount(), 0);
  EXPECT_EQ(state.GetNavPosition(), 0);
}

TEST(AutomationStateTest, RecordingWithoutRowsWritesAnEmptyResultsArray) {
  TestKit::CliSandbox sandbox;
  AutomationState state;
  // The three numbers are the identical, different and missing counts. With no rows, the results
  // array holds only a blank line between its brackets.
  state.RecordComparison({"/a", "/b"}, {}, 0, 0, 0, "CLI");
  EXPECT_EQ(state.GetLastResultsJson(),
            "{\n"
            "  \"sources\": [\"/a\", \"/b\"],\n"
            "  \"statistics\": {\n"
            "    \"totalItems\": 0,\n"
            "    \"identical\": 0,\n"
            "    \"different\": 0,\n"
            "    \"missing\": 0\n"
            "  },\n"
            "  \"results\": [\n"
            "\n"
            "  ],\n"
            "  \"timestamp\": " + std::to_string(state.GetLastTimestamp()) + "\n"
            "}\n");
  EXPECT_GT(state.GetLastTimestamp(), 1700000000);
}

TEST(AutomationStateTest, SnapshotEscapesAndRecordsTheSharedState) {
  TestKit::CliSandbox sandbox;
  AutomationState state;
  const std::string oddPath = "dir\\\"q\"\x01/caf\xC3\xA9.txt";
  std::vector<ComparisonResult> rows = {Row("same.txt", "Identical", {true, true}),
                                        Row(oddPath, "Only in Source 1", {true, false})};
  state.RecordComparison({"C:\\x", "/b"}, rows, 1, 2, 3, "CLI");
  // 1+2+3 gives 6, while statistics.totalItems below is 2, the number of rows.
  EXPECT_EQ(state.GetTotalCount(), 6);  // the caller's counts, not the rows
  std::string json = state.GetLastResultsJson();
  EXPECT_NE(json.find("\n    {\n      \"path\": \"same.txt\",\n      \"status\": \"Identical\",\n"
                      "      \"existsInCount\": 2\n    },\n    {\n"),
            std::string::npos);
  EXPECT_NE(json.find("\"dir\\\\\\\"q\\\"\\u0001/caf\xC3\xA9.txt\""), std::string::npos);

  // Parsing the text back yields the original strings, so the escaping round-trips.
  JsonValue parsed = ParseJson(json);
  EXPECT_EQ(parsed.Get("sources").items.at(0).AsString(), "C:\\x");
  EXPECT_EQ(parsed.Get("results").items.at(1).Get("path").AsString(), oddPath);
  EXPECT_EQ(parsed.Get("results").items.at(1).Get("existsInCount").numberValue, 1);
  EXPECT_EQ(parsed.Get("statistics").Get("totalItems").numberValue, 2);

  // One RecordComparison adds one history entry. Its sources field is the JSON array text, with
  // the backslash escaped.
  std::vector<SharedStateEntry> history = SharedStateFile::Instance().ReadHistory(10);
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].sources, "[\"C:\\\\x\", \"/b\"]");
  EXPECT_EQ(history[0].runBy, "CLI");
  EXPECT_EQ(history[0].totalItems, 2);
  EXPECT_EQ(history[0].missing, 3);
  EXPECT_EQ(history[0].timestamp, state.GetLastTimestamp());
}

TEST(AutomationStateTest, ResultsSelectionAndNavigation) {
  AutomationState state;
  state.SetFilter("different");
  state.SetFilteredIndices({1});
  state.SetNavPosition(7);
  std::vector<ComparisonResult> rows = {Row("a", "", {true}), Row("b", "", {true}), Row("c", "", {false})};
  // SetResults discards the earlier filter, indices and position: the indices become 0..n-1, the
  // filter "all" and the position 0.
  state.SetResults(rows, {SourceLocation("/s")});
  EXPECT_EQ(state.GetFilteredIndices(), (std::vector<size_t>{0, 1, 2}));
  EXPECT_EQ(state.GetFilter(), "all");
  EXPECT_EQ(state.GetNavPosition(), 0);
  EXPECT_EQ(state.GetResults().size(), 3u);
  EXPECT_EQ(state.GetLocations().at(0).location, "/s");

  state.SetNavPosition(2);
  state.SetFilteredIndices({0, 1, 2});  // the same list still resets the position
  EXPECT_EQ(state.GetNavPosition(), 0);
}

TEST(AutomationStateTest, LaterTestOutcomeReplacesEarlier) {
  AutomationState state;
  // Outcomes are keyed by name, so the second call for "compare" replaces the first.
  state.RecordTestResult("compare", false, "first");
  state.RecordTestResult("compare", true, "second");
  auto outcomes = state.GetTestResults();
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_TRUE(outcomes["compare"].passed);
  EXPECT_EQ(outcomes["compare"].message, "second");
}

}  // namespace
}  // namespace Tarnwell
