/*
 * Tests the process-wide shared state file, which records comparison runs as JSON. Each write
 * replaces lastComparison, puts a new history entry first and sets lastUpdated to that entry's
 * timestamp. Reads return the last comparison or up to a requested number of history entries,
 * newest first. Every test starts a CliSandbox whose SharedStatePath the file must use, because
 * all tests reach the same singleton. The cases cover the exact text layout, the cap on history,
 * escaping of carried-over sources, entries without a positive timestamp, files lacking a history,
 * unreadable members, concurrent writers and failed writes.
 */
#include "cli/shared_state_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "cli/cli_test_support.h"
#include "core/json_reader.h"
#include "core/json_value.h"
#include "support/log_capture.h"

namespace Tarnwell {
namespace {

using TestKit::CliSandbox;

// Every call returns the same instance, so tests rely on the sandbox rather than a fresh object
// for isolation; the first test checks that FilePath follows the sandbox.
SharedStateFile& File() { return SharedStateFile::Instance(); }

// A history entry as the file writes it, for hand-made files.
std::string EntryText(const std::string& timestampMember, int totalItems) {
  // timestampMember is a whole indented line, or empty to leave the member out, so a caller can
  // write zero, negative, missing or large timestamps; the indentation matches an entry inside the
  // history array.
  return "    {\n      \"sources\": [\"x\"],\n" + timestampMember + "      \"runBy\": \"CLI\",\n" +
         "      \"statistics\": {\n        \"totalItems\": " + std::to_string(totalItems) +
         ",\n        \"identical\": 0,\n        \"different\": 0,\n        \"missing\": 0\n      },\n"
         "      \"duration\": 0\n    }";
}

TEST(SharedStateFileTest, FirstWriteMakesTheFolderAndOneEntry) {
  CliSandbox sandbox;
  EXPECT_EQ(File().FilePath(), sandbox.SharedStatePath());
  EXPECT_FALSE(File().Exists());
  ASSERT_TRUE(File().WriteComparison({"/a", "/b"}, 3, 1, 1, 1, "CLI", 0));
  std::string text = TestKit::ReadFile(sandbox.SharedStatePath());
  SharedStateEntry last = File().ReadLastComparison();
  const std::string ts = std::to_string(last.timestamp);
  // Each '@' marks where a member line starts; the lambda below prepends the indent and swaps
  // every '@' for it, so one list checks both the four-space copy under lastComparison and the
  // six-space copy in history.
  const std::string members = "\"sources\": [\"/a\", \"/b\"],\n@\"timestamp\": " + ts +
                              ",\n@\"runBy\": \"CLI\",\n@\"statistics\": {\n@  \"totalItems\": 3,\n"
                              "@  \"identical\": 1,\n@  \"different\": 1,\n@  \"missing\": 1\n@},\n"
                              "@\"duration\": 0\n";
  auto indented = [&](const std::string& indent) {
    std::string out = indent;
    for (char c : members) out += c == '@' ? indent : std::string(1, c);
    return out;
  };
  // The whole file, byte for byte: lastComparison, a history of one entry, then lastUpdated equal
  // to that entry's timestamp and a final newline.
  EXPECT_EQ(text, "{\n  \"lastComparison\": {\n" + indented("    ") + "  },\n  \"history\": [\n    {\n" +
                      indented("      ") + "    }\n  ],\n  \"lastUpdated\": " + ts + "\n}\n");
  // sources comes back as the JSON array text, not as separate paths.
  EXPECT_EQ(last.sources, "[\"/a\", \"/b\"]");
  EXPECT_EQ(last.runBy, "CLI");
  EXPECT_EQ(last.totalItems, 3);
  EXPECT_EQ(last.identical, 1);
  std::vector<SharedStateEntry> history = File().ReadHistory(50);
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].timestamp, last.timestamp);
  EXPECT_EQ(history[0].sources, last.sources);
}

TEST(SharedStateFileTest, HistoryIsCappedNewestFirst) {
  CliSandbox sandbox;
  // Fifty-one writes with totalItems 1 to 51; with a cap of 50 the first one, totalItems 1, must
  // fall out.
  for (int i = 1; i <= 51; ++i) ASSERT_TRUE(File().WriteComparison({"/s"}, i, i, 0, 0, "CLI", 1.5));
  std::vector<SharedStateEntry> history = File().ReadHistory(100);
  ASSERT_EQ(history.size(), 50u);
  // Newest first: the last write (51) leads and the oldest kept write (2) ends the list.
  EXPECT_EQ(history.front().totalItems, 51);
  EXPECT_EQ(history.back().totalItems, 2);
  EXPECT_EQ(history.front().duration, 1.5);
  // The argument trims the result, so 0 gives an empty list and 3 gives the three newest.
  EXPECT_EQ(File().ReadHistory(0).size(), 0u);
  EXPECT_EQ(File().ReadHistory(3).size(), 3u);
}

TEST(SharedStateFileTest, OddSourceTextsSurviveBeingCarriedOver) {
  CliSandbox sandbox;
  // Sources with backslashes, a bracket and quote, braces, a tab, byte 1 and UTF-8; the second
  // write must carry this entry into history unchanged.
  const std::vector<std::string> sources = {"C:\\dir\\", "a]\"b", "{x}", "tab\there\x01", "caf\xC3\xA9"};
  ASSERT_TRUE(File().WriteComparison(sources, 1, 1, 0, 0, "CLI", 0));
  ASSERT_TRUE(File().WriteComparison({"/next"}, 2, 2, 0, 0, "GUI", 0));
  std::vector<SharedStateEntry> history = File().ReadHistory(50);
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0].runBy, "GUI");
  EXPECT_EQ(history[1].sources, "[\"C:\\\\dir\\\\\", \"a]\\\"b\", \"{x}\", \"tab\\there\\u0001\", \"caf\xC3\xA9\"]");
  EXPECT_EQ(history[1].totalItems, 1);

  // A full JSON parse confirms that the carried entry still decodes to the original strings.
  JsonValue document = ParseJson(TestKit::ReadFile(sandbox.SharedStatePath()));
  const JsonValue& carried = document.Get("history").items.at(1).Get("sources");
  ASSERT_EQ(carried.items.size(), sources.size());
  for (size_t i = 0; i < sources.size(); ++i) EXPECT_EQ(carried.items[i].AsString(), sources[i]);
  EXPECT_EQ(document.Get("lastComparison").Get("runBy").AsString(), "GUI");
}

TEST(SharedStateFileTest, EntriesWithoutPositiveTimestampAreSkippedAndDropped) {
  CliSandbox sandbox;
  std::filesystem::create_directories(sandbox / "data/Tarnwell");
  // Four entries whose timestamps are 0, -5, missing, and a positive value; only the last one is
  // valid.
  TestKit::WriteFile(sandbox.SharedStatePath(),
                     "{\n  \"history\": [\n" + EntryText("      \"timestamp\": 0,\n", 1) + ",\n" +
                         EntryText("      \"timestamp\": -5,\n", 2) + ",\n" + EntryText("", 3) + ",\n" +
                         EntryText("      \"timestamp\": 4102444800,\n", 4) + "\n  ],\n  \"lastUpdated\": 1\n}\n");
  std::vector<SharedStateEntry> history = File().ReadHistory(1);  // skipped entries don't count
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].totalItems, 4);
  EXPECT_EQ(history[0].timestamp, 4102444800);  // beyond 32 bits

  // The next write rewrites the file: the three invalid entries are gone, and the large timestamp
  // is kept.
  ASSERT_TRUE(File().WriteComparison({"/n"}, 5, 5, 0, 0, "CLI", 0));
  history = File().ReadHistory(50);
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[1].timestamp, 4102444800);
  // The raw text must hold the timestamp as a plain whole number, not in a floating or exponent
  // form.
  EXPECT_NE(TestKit::ReadFile(sandbox.SharedStatePath()).find("\"timestamp\": 4102444800,"), std::string::npos);
}

TEST(SharedStateFileTest, FilesWithoutHistory) {
  CliSandbox sandbox;
  EXPECT_TRUE(File().ReadHistory(50).empty());  // no file
  // Without a file the last comparison reads as an empty entry with timestamp 0.
  EXPECT_EQ(File().ReadLastComparison().timestamp, 0);
  std::filesystem::create_directories(sandbox / "data/Tarnwell");
  // "history" as a string value is no member; the braces inside strings are skipped.
  TestKit::WriteFile(sandbox.SharedStatePath(), "{ \"lastComparison\": { \"sources\": [\"history\", \"{\"] } }\n");
  EXPECT_TRUE(File().ReadHistory(50).empty());
  // Writing into such a file starts a history with just the new entry.
  ASSERT_TRUE(File().WriteComparison({"/a"}, 1, 1, 0, 0, "CLI", 0));
  EXPECT_EQ(File().ReadHistory(50).size(), 1u);
}

TEST(SharedStateFileTest, UnparsableLastComparisonKeepsWhatWasRead) {
  CliSandbox sandbox;
  std::filesystem::create_directories(sandbox / "data/Tarnwell");
  // The timestamp member is not a number, so reading stops there.
  TestKit::WriteFile(sandbox.SharedStatePath(),
                     "{\n  \"lastComparison\": {\n    \"sources\": [\"/a\"],\n    \"timestamp\": abc,\n"
                     "    \"runBy\": \"CLI\",\n    \"statistics\": {\n      \"totalItems\": 3\n    }\n  }\n}\n");
  TestKit::LogCapture log;
  // Members read before the failure are kept (sources), while later ones (runBy, totalItems) keep
  // their defaults, and the failure is logged exactly once.
  SharedStateEntry last = File().ReadLastComparison();
  EXPECT_EQ(last.sources, "[\"/a\"]");
  EXPECT_EQ(last.timestamp, 0);
  EXPECT_EQ(last.runBy, "");
  EXPECT_EQ(last.totalItems, 0);
  EXPECT_EQ(log.Count("SharedStateFile: Exception reading file: "), 1u);
}

TEST(SharedStateFileTest, ConcurrentWritersLoseNoEntry) {
  CliSandbox sandbox;
  std::vector<std::thread> writers;
  // Four threads each write ten entries through the shared instance; 40 stays under the cap, so a
  // lost update would show as a shorter history.
  for (int w = 0; w < 4; ++w)
    writers.emplace_back([w] {
      for (int i = 0; i < 10; ++i) File().WriteComparison({"/w" + std::to_string(w)}, i, 0, 0, 0, "CLI", 0);
    });
  for (std::thread& writer : writers) writer.join();
  EXPECT_EQ(File().ReadHistory(50).size(), 40u);
}

TEST(SharedStateFileTest, FailedWritesAreLoggedAndKeepTheOldFile) {
  CliSandbox sandbox;
  TestKit::LogCapture log;
  {
    TestKit::WriteFile(sandbox / "plain-file", "x");
    // With the data home pointing at a plain file, the data folder cannot be created under it and
    // the write must fail before touching anything.
    TestKit::ScopedEnv data("XDG_DATA_HOME", (sandbox / "plain-file").c_str());
    EXPECT_FALSE(File().WriteComparison({"/a"}, 1, 1, 0, 0, "CLI", 0));
    EXPECT_EQ(log.Count("SharedStateFile: Cannot ensure directory exists"), 1u);
  }
  // The target is a non-empty folder: the replace fails and no temp file is left.
  std::filesystem::create_directories(sandbox.SharedStatePath() + "/inner");
  EXPECT_FALSE(File().WriteComparison({"/a"}, 1, 1, 0, 0, "CLI", 0));
  EXPECT_EQ(log.Count("SharedStateFile: Failed to rename temp file to: " + sandbox.SharedStatePath()), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(sandbox.SharedStatePath() + "/inner"));
  // Any name that contains .tmp adds 100, so a leftover temp file would push the count far above
  // 2.
  size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(sandbox / "data/Tarnwell"))
    entries += entry.path().filename().string().find(".tmp") == std::string::npos ? 1 : 100;
  EXPECT_EQ(entries, 2u);  // the folder and the lock file
}

}  // namespace
}  // namespace Tarnwell
