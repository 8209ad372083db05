/*
 * Tests the query, verify and status commands against the fixture's state. RecordCounts stores
 * counts larger than its rows, so the tests can tell recorded counts from row counts. Query and
 * verify print a pretty JSON document to output and leave the json field empty even with --json.
 * Failures set exitCode 1, and query also puts the message in error. Status prints a nine-line
 * report, or a compact JSON object, built from sources, counts, filter, navigation, bookmarks,
 * session and whether a collaboration session is attached.
 */
#include <gtest/gtest.h>

#include "cli/cli_state_fixture.h"
#include "cli/result_rows.h"
#include "cli/command_helpers.h"
#include "core/json_reader.h"
#include "core/json_value.h"
#include "platform/ascii_text.h"

namespace Tarnwell {
namespace {

using TestKit::MakeRow;
using TestKit::StoreRows;

class StateCommandsTest : public TestKit::CliStateTest {
 protected:
  // A recorded comparison whose counts (2 identical, 3 different, 4 missing) cover more
  // than its one row, as the main window may record them.
  void RecordCounts() { state.RecordComparison({"/a", "/b"}, {MakeRow("f.txt", "1")}, 2, 3, 4, "GUI"); }
};

// Builds the exact text query prints; value is inserted as given, so callers pass JSON text such
// as 9, null or a whole object.
std::string QueryDocument(const std::string& field, const std::string& value) {
  return "{\n  \"command\": \"query\",\n  \"field\": \"" + field + "\",\n  \"value\": " + value + "\n}\n";
}

TEST_F(StateCommandsTest, QueryAnswersTheRecordedCounts) {
  RecordCounts();
  // last-result-count is 9, the sum 2 + 3 + 4, not the single stored row; field names are lowered
  // before being echoed back.
  const std::pair<const char*, const char*> cases[] = {{"last-result-count", "9"},
                                                       {"LAST-DIFFERENT-COUNT", "3"},
                                                       {"last-missing-count", "4"},
                                                       {"last-identical-count", "2"}};
  for (const auto& [field, value] : cases) {
    CommandResult result = Run(std::string("query ") + field + " --json");
    EXPECT_TRUE(result.success) << field;
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, QueryDocument(AsciiLower(field), value));
    EXPECT_TRUE(result.json.empty());  // in either mode
  }
  CommandResult time = Run("query last-timestamp");
  EXPECT_EQ(time.output, QueryDocument("last-timestamp", std::to_string(state.GetLastTimestamp())));

  // The value is the GetLastResultsJson text, whose statistics count the one stored row, so
  // totalItems is 1 here while the count queries above say 9.
  CommandResult results = Run("query last-results");
  EXPECT_EQ(results.output, QueryDocument("last-results", state.GetLastResultsJson()));
  JsonValue document = ParseJson(results.output);
  EXPECT_EQ(document.Get("value").Get("statistics").Get("totalItems").numberValue, 1);
  EXPECT_EQ(document.Get("value").Get("results").items.at(0).Get("path").AsString(), "f.txt");
}

TEST_F(StateCommandsTest, QueryFailures) {
  CommandResult unknown = Run("query NoSuch");
  EXPECT_FALSE(unknown.success);
  EXPECT_EQ(unknown.exitCode, 1);
  // An unknown field still prints a document, with its name lowered and value null.
  EXPECT_EQ(unknown.output, QueryDocument("nosuch", "null"));
  EXPECT_EQ(unknown.error, "Unknown field: nosuch");

  // The field is escaped, so the answer stays valid JSON.
  CommandResult quoted = Run("query a\\b\"c");
  EXPECT_EQ(ParseJson(quoted.output).Get("field").AsString(), "a\\b\"c");

  CommandResult usage = Run("query");
  EXPECT_EQ(usage.output, "{ \"error\": \"Usage: query <field>\" }");
  EXPECT_EQ(usage.error, "Usage: query <field>");
  EXPECT_EQ(usage.exitCode, 1);
}

TEST_F(StateCommandsTest, VerifyTurnsTheConditionIntoTheExitCode) {
  RecordCounts();
  // The field must match exactly once lowered in the way shown (Different and diferent fail), the
  // number reads like std::stoi (9x is 9, while x and a value beyond int fail), a missing operand
  // or unknown operator fails, and runs of blanks between words are allowed; file-count and items
  // both read the total of 9.
  const std::pair<const char*, bool> cases[] = {
      {"items > 0", true},        {"file-count == 9", true},  {"different == 3", true},
      {"missing != 4", false},    {"identical <= 2", true},   {"identical < 2", false},
      {"items >= x", false},      {"items == 9x", true},      {"items > -10", true},
      {"Different == 0", false},  {"diferent == 0", false},   {"nosuch != 0", false},
      {"items", false},           {"items >", false},         {"items <> 1", false},
      {"items =", false},         {"missing   >=   4", true},  {"items == 99999999999", false}};
  for (const auto& [condition, passed] : cases) {
    // HandleVerify takes the argument already split, and EvaluateCondition must agree with it on
    // every case.
    CommandResult result = processor.HandleVerify({"verify", condition});
    EXPECT_EQ(result.success, passed) << condition;
    EXPECT_EQ(result.exitCode, passed ? 0 : 1) << condition;
    EXPECT_EQ(processor.EvaluateCondition(condition), passed) << condition;
  }
  // The words of the condition are joined with single blanks.
  CommandResult result = Run("verify  different   ==  3 --json");
  EXPECT_EQ(result.output, "{\n  \"command\": \"verify\",\n  \"condition\": \"different == 3\",\n  \"passed\": true\n}\n");
  EXPECT_TRUE(result.json.empty());
  EXPECT_TRUE(result.error.empty());

  // A false condition is an answer, not an error, so error stays empty.
  CommandResult failed = Run("verify items < 0");
  EXPECT_NE(failed.output.find("\"passed\": false\n"), std::string::npos);
  EXPECT_TRUE(failed.error.empty());

  CommandResult usage = Run("verify");
  EXPECT_EQ(usage.output, "{ \"error\": \"Usage: verify <condition>\" }");
  EXPECT_EQ(usage.exitCode, 1);
}

TEST_F(StateCommandsTest, StatusReportsTheWholeState) {
  // Two stored rows against recorded counts of 9: Filter counts rows, Results shows the counts,
  // and nav position 1 prints one-based as [2/2] with that row's name.
  state.SetSources({"/a", "b c"});
  RecordCounts();
  StoreRows({MakeRow("x.txt", "1"), MakeRow("y \"q\".txt", "1")});
  state.SetNavPosition(1);
  Run("bookmark add x.txt");
  state.SetSessionName("s1");
  CommandResult text = Run("status");
  EXPECT_TRUE(text.success);
  EXPECT_EQ(text.exitCode, 0);
  EXPECT_EQ(text.output,
            "--- Status ---\n"
            "Sources      : [0] /a [1] b c\n"
            "Options      : deep=no ignore-case=no\n"
            "Results      : 9 total | 3 different | 4 missing | 2 identical\n"
            "Filter       : all (2 items)\n"
            "Navigation   : [2/2] y \"q\".txt\n"
            "Bookmarks    : 1\n"
            "Session      : s1\n"
            "Collab       : standalone\n");
  EXPECT_TRUE(text.json.empty());

  CommandResult json = Run("--json status");
  // The JSON form keeps nav_position zero-based and escapes the quotes in the file name.
  EXPECT_EQ(json.json,
            "{\"sources\":[\"/a\", \"b c\"],\"results\":{\"total\":9,\"identical\":2,\"different\":3,\"missing\":4},"
            "\"filter\":\"all\",\"filter_count\":2,\"nav_position\":1,\"nav_filename\":\"y \\\"q\\\".txt\","
            "\"bookmark_count\":1,\"session\":\"s1\",\"collab\":false}");
  EXPECT_EQ(json.output, json.json + "\n");
  EXPECT_EQ(ParseJson(json.json).Get("nav_filename").AsString(), "y \"q\".txt");
}

TEST_F(StateCommandsTest, StatusTellsWhetherASessionExists) {
  // Status reports connected as soon as a session is attached, whether or not it ever connected.
  TestKit::FakeCollabSession session;  // never connected
  processor.SetCollabSession(&session);
  EXPECT_EQ(TestKit::Lines(Run("status").output).at(8), "Collab       : connected");
  EXPECT_TRUE(ParseJson(Run("status --json").json).Get("collab").boolValue);
}

TEST_F(StateCommandsTest, StatusNamesNoFileOutsideTheSelection) {
  StoreRows({MakeRow("x.txt", "1")});
  // A filter that selects nothing: Navigation prints [1/0] with no name, and Session shows (none)
  // when unset.
  state.SetFilter("different");
  state.SetFilteredIndices({});
  std::vector<std::string> lines = TestKit::Lines(Run("status").output);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[1], "Sources      : (none)");
  EXPECT_EQ(lines[4], "Filter       : different (0 items)");
  EXPECT_EQ(lines[5], "Navigation   : [1/0] ");
  EXPECT_EQ(lines[7], "Session      : (none)");

  state.SetFilteredIndices({0});
  // Position 3 with one selected row prints [4/1] with no name, so status neither clamps the
  // position nor names a row outside the selection.
  state.SetNavPosition(3);
  EXPECT_EQ(TestKit::Lines(Run("status").output)[5], "Navigation   : [4/1] ");
}

}  // namespace
}  // namespace Tarnwell
