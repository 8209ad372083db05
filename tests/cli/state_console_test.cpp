/*
 * Drives the built program through RunCli inside a CliSandbox, one separate process per call.
 * Query, verify and status therefore see only empty counts and results, and sources added in one
 * run are gone in the next. Sessions and bookmarks are written to files in the sandbox data
 * folder, so later runs can read them.
 */
#include <gtest/gtest.h>

#include "cli/cli_test_support.h"
#include "core/json_reader.h"
#include "core/json_value.h"

namespace Tarnwell {
namespace {

using TestKit::CliRun;
using TestKit::CliSandbox;
using TestKit::ReadFile;
using TestKit::RunCli;

// One-shot runs: each process starts with an empty automation record.

TEST(StateConsoleTest, QueryAndVerifyBeforeAnyComparison) {
  CliSandbox sandbox;
  // Before any comparison, last-results is null and the other fields are the number 0.
  const std::pair<const char*, const char*> values[] = {
      {"last-timestamp", "0"}, {"last-result-count", "0"}, {"last-results", "null"}};
  for (const auto& [field, value] : values) {
    CliRun run = RunCli({"query", field});
    EXPECT_EQ(run.exitCode, 0) << field;
    // The kind check tells null from a number; the text check fixes the exact value.
    EXPECT_EQ(ParseJson(run.out).Get("value").kind, std::string(value) == "null" ? JsonKind::Null : JsonKind::Number);
    EXPECT_NE(run.out.find(std::string("\"value\": ") + value + "\n"), std::string::npos) << run.out;
  }
  CliRun unknown = RunCli({"query", "nosuch"});
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_NE(unknown.out.find("\"value\": null\n"), std::string::npos);
  EXPECT_EQ(unknown.out.find("Unknown field"), std::string::npos);  // the error text is not printed

  // With zero counts, different == 0 holds and exits 0; a condition with no operator exits 1.
  EXPECT_EQ(RunCli({"verify", "different", "==", "0"}).exitCode, 0);
  EXPECT_EQ(RunCli({"verify", "items"}).exitCode, 1);
}

TEST(StateConsoleTest, StatusOfAFreshRun) {
  CliSandbox sandbox;
  CliRun text = RunCli({"status"});
  EXPECT_EQ(text.exitCode, 0);
  EXPECT_EQ(text.out,
            "--- Status ---\n"
            "Sources      : (none)\n"
            "Options      : deep=no ignore-case=no\n"
            "Results      : 0 total | 0 different | 0 missing | 0 identical\n"
            "Filter       : all (0 items)\n"
            "Navigation   : [1/0] \n"
            "Bookmarks    : 0\n"
            "Session      : (none)\n"
            "Collab       : standalone\n");
  CliRun json = RunCli({"--json", "status"});
  EXPECT_EQ(json.exitCode, 0);
  // The JSON status is one line followed by one newline.
  ASSERT_EQ(json.out.find('\n'), json.out.size() - 1) << json.out;
  JsonValue status = ParseJson(json.out);
  EXPECT_EQ(status.Get("sources").kind, JsonKind::Null);  // []
  EXPECT_EQ(status.Get("results").Get("total").kind, JsonKind::Number);
  for (const char* key : {"filter", "nav_filename", "session"}) EXPECT_EQ(status.Get(key).kind, JsonKind::String) << key;
  for (const char* key : {"filter_count", "nav_position", "bookmark_count"})
    EXPECT_EQ(status.Get(key).kind, JsonKind::Number) << key;
  EXPECT_EQ(status.Get("collab").kind, JsonKind::Bool);
}

TEST(StateConsoleTest, SessionsOutliveTheRun) {
  CliSandbox sandbox;
  CliRun save = RunCli({"session", "save", "s1"});
  EXPECT_EQ(save.exitCode, 0);
  EXPECT_EQ(save.out, "Session saved: s1\n");
  CliRun list = RunCli({"session", "list"});
  // rfind at position 0 checks only the prefix; the text after the name is not checked.
  EXPECT_EQ(list.out.rfind("Sessions (1):\n  s1  (", 0), 0u) << list.out;
  CliRun load = RunCli({"session", "load", "s1"});
  EXPECT_EQ(load.exitCode, 0);
  // A session saved by an earlier process loads here, with no sources since none were set.
  EXPECT_EQ(load.out, "Session loaded: s1 (0 sources)\n");
}

TEST(StateConsoleTest, SourcesAndBookmarks) {
  CliSandbox sandbox;
  CliRun added = RunCli({"sources", "add", "x"});
  EXPECT_EQ(added.out, "Added source [0]: x\n");
  CliRun json = RunCli({"--json", "sources", "list"});
  EXPECT_EQ(json.out, "{\"sources\":[]}\n");  // the list ended with the last run

  // The quotes around the note are stripped, and the bookmark is written right away to
  // cli_bookmarks.json in the sandbox data folder.
  CliRun bookmark = RunCli({"bookmark", "add", "docs/a.txt", "\"check this\""});
  EXPECT_EQ(bookmark.exitCode, 0);
  EXPECT_EQ(bookmark.out, "Bookmark added: docs/a.txt\n");
  EXPECT_EQ(ReadFile(sandbox / "data/Tarnwell/cli_bookmarks.json"),
            "[{\"filename\":\"docs/a.txt\",\"note\":\"check this\"}]\n");
  // The next process reads that file back and lists the bookmark with its note.
  EXPECT_EQ(RunCli({"bookmark"}).out, "Bookmarks (1):\n  [0] docs/a.txt  -- check this\n");
}

}  // namespace
}  // namespace Tarnwell
