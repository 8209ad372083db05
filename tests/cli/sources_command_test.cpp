/*
 * Tests the sources subcommands through the fixture's Run and ExpectAnswer helpers, which act on
 * the fixture's state. add appends a path even when it is already listed, list prints each path
 * with its index, remove takes an index read like std::stoi, and clear empties the list.
 * Subcommands match without regard to case, and --type is accepted without changing the stored
 * path.
 */
#include <gtest/gtest.h>

#include "cli/cli_state_fixture.h"
#include "core/json_reader.h"
#include "core/json_value.h"

namespace Tarnwell {
namespace {

using Sources = std::vector<std::string>;

using SourcesCommandTest = TestKit::CliStateTest;

TEST_F(SourcesCommandTest, AddListAndClear) {
  ExpectAnswer("sources", true, "No sources configured. Use: sources add <path>\n");
  ExpectAnswer("sources ADD x", true, "Added source [0]: x\n");
  ExpectAnswer("sources add C:\\a --type git", true, "Added source [1]: C:\\a\n");
  ExpectAnswer("sources add x", true, "Added source [2]: x\n");
  EXPECT_EQ(state.GetSources(), (Sources{"x", "C:\\a", "x"}));
  ExpectAnswer("sources list", true, "Sources (3):\n  [0] x\n  [1] C:\\a\n  [2] x\n");
  ExpectAnswer("sources Clear", true, "All sources cleared.\n");
  EXPECT_TRUE(state.GetSources().empty());
}

TEST_F(SourcesCommandTest, RemoveReadsTheIndexLikeStoi) {
  state.SetSources({"a", "b"});
  // The range test runs after parsing, so -1 parses and then fails the range check, while text or
  // a value beyond int gives the invalid-index message and leaves the list alone.
  ExpectAnswer("sources remove 5", false, "Error: index 5 out of range (0-1)\n");
  ExpectAnswer("sources remove -1", false, "Error: index -1 out of range (0-1)\n");
  ExpectAnswer("sources remove abc", false, "Error: invalid source index \"abc\"\n");
  ExpectAnswer("sources remove 99999999999", false, "Error: invalid source index \"99999999999\"\n");
  EXPECT_EQ(state.GetSources(), (Sources{"a", "b"}));
  // As with std::stoi, text after the digits and leading blanks or a plus sign are ignored, so
  // "1x" is 1 and " +0" is 0.
  ExpectAnswer("sources remove 1x", true, "Removed source [1]: b\n");
  state.SetSources({"a", "b", "c"});
  ExpectAnswer("sources remove \" +0\"", true, "Removed source [0]: a\n");
  EXPECT_EQ(state.GetSources(), (Sources{"b", "c"}));
  state.SetSources({});
  // The upper bound printed is the size minus one, which is -1 for an empty list.
  ExpectAnswer("sources remove 0", false, "Error: index 0 out of range (0--1)\n");
}

TEST_F(SourcesCommandTest, UsageAndUnknownSubcommands) {
  ExpectAnswer("sources add", false, "Usage: sources add <path> [--type local|git|github|archive]\n");
  ExpectAnswer("sources remove", false, "Usage: sources remove <index>\n");
  ExpectAnswer("sources drop 0", false, "Unknown sources subcommand. Use: list|add|remove|clear\n");
  EXPECT_TRUE(state.GetSources().empty());
}

TEST_F(SourcesCommandTest, JsonAnswers) {
  CommandResult empty = Run("sources list --json");
  EXPECT_EQ(empty.json, "{\"sources\":[]}");
  EXPECT_EQ(empty.output, "{\"sources\":[]}\n");
  CommandResult added = Run("sources add x");  // JSON mode stays on
  EXPECT_EQ(added.json, "{\"added\":\"x\",\"index\":0}");
  EXPECT_EQ(added.output, added.json + "\n");
  // The escaped quotes reach the stored path as plain quotes and are escaped again in the JSON
  // list.
  Run("sources add \"say \\\"hi\\\"\"");
  JsonValue list = ParseJson(Run("sources").json);
  ASSERT_EQ(list.Get("sources").items.size(), 2u);
  EXPECT_EQ(list.Get("sources").items[1].Get("index").numberValue, 1);
  EXPECT_EQ(list.Get("sources").items[1].Get("path").AsString(), "say \"hi\"");
  // remove and clear have no JSON form.
  EXPECT_EQ(Run("sources remove 0").json, "");
  EXPECT_EQ(Run("sources clear").output, "All sources cleared.\n");
}

}  // namespace
}  // namespace Tarnwell
