/*
 * Drives ResultsBroadcaster through a FakeResultsChannel whose serving and writesSucceed flags
 * pick the outcome of each broadcast. The Broadcast helper captures stderr around
 * BroadcastNWayResults, so each test checks both the JSON document kept as LastMessage and the
 * "[IPC]" log lines. The document carries the rows as one escaped string, resultsJson, holding row
 * objects joined by ",\n". The test parses that string again by wrapping it in brackets.
 */
#include "cli/results_broadcaster.h"

#include <gtest/gtest.h>

#include <regex>

#include "cli/cli_test_support.h"
#include "core/json_reader.h"
#include "core/json_value.h"

namespace Tarnwell {
namespace {

using TestKit::FakeResultsChannel;

// Only path, difference flag and existence are set; the other instance fields keep their defaults.
ComparisonResult Row(const std::string& path, bool different, std::vector<bool> exists) {
  ComparisonResult row;
  row.relativePath = path;
  row.contentDifferent = different;
  for (bool e : exists) {
    FileInstance instance;
    instance.exists = e;
    row.instances.push_back(instance);
  }
  return row;
}

std::string Broadcast(ResultsBroadcaster& broadcaster, const std::vector<std::string>& sources,
                      const std::vector<ComparisonResult>& rows) {
  testing::internal::CaptureStderr();
  // The total is the row count, and the different and missing counts are fixed at 1 and 2; the
  // summary echoes these arguments, which is why it shows 2 missing though only one instance is
  // absent.
  broadcaster.BroadcastNWayResults(sources, rows, static_cast<int>(rows.size()), 1, 2);
  return testing::internal::GetCapturedStderr();
}

TEST(ResultsBroadcasterTest, DocumentOfRows) {
  FakeResultsChannel channel;
  channel.serving = true;
  ResultsBroadcaster broadcaster(&channel);
  // The second row's path holds quotes and the control byte 0x02, so filename escaping is tested.
  std::vector<ComparisonResult> rows = {Row("a.txt", true, {true, true}), Row("d/\"b\"\x02", false, {true, false})};
  std::string err = Broadcast(broadcaster, {"/x", "q\"\n"}, rows);
  const std::string& document = broadcaster.LastMessage();
  // The pattern fixes the field order and indentation and the timestamp layout, with seconds and
  // no zone.
  EXPECT_TRUE(std::regex_search(document, std::regex("^\\{\n  \"type\": \"COMPARISON_RESULTS\",\n"
                                                      "  \"timestamp\": \"\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\",\n"
                                                      "  \"mode\": \"nway\",\n"
                                                      "  \"sources\": \\[\"/x\", \"q\\\\\"\\\\n\"\\],\n"
                                                      "  \"summary\": \\{\n    \"totalItems\": 2,\n"
                                                      "    \"different\": 1,\n    \"missing\": 2\n  \\},\n"
                                                      "  \"resultsJson\": \".*\"\n\\}\n$")))
      << document;

  JsonValue parsed = ParseJson(document);
  EXPECT_EQ(parsed.Get("sources").items.at(1).AsString(), "q\"\n");
  std::string rowsText = parsed.Get("resultsJson").AsString();
  // The text up to the first ",\n{" separator is the first row object alone.
  EXPECT_EQ(rowsText.substr(0, rowsText.find(",\n{")),
            "{\n  \"filename\": \"a.txt\",\n  \"contentDifferent\": true,\n  \"existsCount\": 2\n}");
  // Wrapped in brackets, the joined objects form a JSON array.
  JsonValue rowObjects = ParseJson("[" + rowsText + "]");
  ASSERT_EQ(rowObjects.items.size(), 2u);
  EXPECT_EQ(rowObjects.items[1].Get("filename").AsString(), "d/\"b\"\x02");
  EXPECT_FALSE(rowObjects.items[1].Get("contentDifferent").boolValue);
  // existsCount counts instances whose exists flag is set: {true, false} gives 1.
  EXPECT_EQ(rowObjects.items[1].Get("existsCount").numberValue, 1);

  // The logged byte count is the document's full length.
  EXPECT_EQ(err, "[IPC] Broadcasting N-way results (" + std::to_string(document.size()) +
                     " bytes)...\n[IPC] Results broadcast successfully\n");

  // Without a server the document's size is reported all the same, and nothing is kept.
  const std::string sent = document;
  // Without a server the size is still logged, but LastMessage is emptied and nothing reaches the
  // channel.
  channel.serving = false;
  channel.serverWrites.clear();
  err = Broadcast(broadcaster, {"/x", "q\"\n"}, rows);
  EXPECT_EQ(err, "[IPC] Broadcasting N-way results (" + std::to_string(sent.size()) +
                     " bytes)...\n[IPC] Error: IPC server not running\n");
  EXPECT_TRUE(broadcaster.LastMessage().empty());
  EXPECT_TRUE(channel.serverWrites.empty());
}

TEST(ResultsBroadcasterTest, EmptyRowsAndSources) {
  FakeResultsChannel channel;
  channel.serving = true;
  ResultsBroadcaster broadcaster(&channel);
  Broadcast(broadcaster, {}, {});
  EXPECT_NE(broadcaster.LastMessage().find("  \"sources\": [],\n"), std::string::npos);
  // With no rows resultsJson is an empty string.
  EXPECT_NE(broadcaster.LastMessage().find("  \"resultsJson\": \"\"\n}\n"), std::string::npos);
}

TEST(ResultsBroadcasterTest, ServedChannelGetsTheDocument) {
  FakeResultsChannel channel;
  channel.serving = true;
  ResultsBroadcaster broadcaster(&channel);
  std::string err = Broadcast(broadcaster, {"/x"}, {Row("a", false, {true})});
  ASSERT_EQ(channel.serverWrites.size(), 1u);
  EXPECT_EQ(channel.serverWrites[0], broadcaster.LastMessage());
  EXPECT_NE(err.find("\n[IPC] Results broadcast successfully\n"), std::string::npos);

  // A served channel whose write fails gives the failure line instead of success.
  channel.writesSucceed = false;
  err = Broadcast(broadcaster, {"/x"}, {});
  EXPECT_NE(err.find("\n[IPC] Failed to broadcast N-way results\n"), std::string::npos);

  // A null channel skips building the document: only the disabled line is logged, with no byte
  // count.
  ResultsBroadcaster noChannel(nullptr);
  EXPECT_EQ(Broadcast(noChannel, {"/x"}, {}), "[IPC] Broadcast disabled or no IPC server\n");
}

}  // namespace
}  // namespace Tarnwell
