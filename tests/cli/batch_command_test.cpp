/*
 * Tests the batch command through the CommandTest fixture. A script is read line by line; blank
 * and '#' lines are skipped, and each remaining line is trimmed and run by the same processor. The
 * processor prints a JSON summary with the script name, one entry per run line (line number,
 * command, success), totalCommands and overall success. A failing line makes the batch fail with
 * exit code 1, yet later lines still run, and scripts may call scripts sixteen levels deep.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/command_test_fixture.h"
#include "core/json_reader.h"
#include "core/json_value.h"

namespace Tarnwell {
namespace {

using TestKit::WriteFile;

class BatchCommandTest : public TestKit::CommandTest {
 protected:
  // The (lineNumber, command, success) of each entry of a batch summary.
  struct Entry {
    // A double, because the JSON reader gives numbers as numberValue. The defaulted == lets whole
    // vectors of entries be compared.
    double lineNumber;
    std::string command;
    bool success;
    bool operator==(const Entry&) const = default;
  };
  static std::vector<Entry> Entries(const JsonValue& summary) {
    std::vector<Entry> entries;
    for (const JsonValue& item : summary.Get("results").items)
      entries.push_back({item.Get("lineNumber").numberValue, item.Get("command").AsString(),
                         item.Get("success").boolValue});
    return entries;
  }
};

TEST_F(BatchCommandTest, CommentsAndBlankLinesRunNothing) {
  // A line of only blanks, a tab and \r counts as blank, and an indented '#' line is still a
  // comment.
  WriteFile(sandbox / "s.txt", "# only comments\n\n   \t\r\n  # indented comment\n");
  CommandResult result = Run("batch s.txt");
  EXPECT_TRUE(result.success);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output,
            "{\n  \"batchScript\": \"s.txt\",\n  \"results\": [\n  ],\n  \"totalCommands\": 0,\n"
            "  \"success\": true\n}\n");
  WriteFile(sandbox / "empty.txt", "");
  EXPECT_TRUE(Run("batch empty.txt").success);
}

TEST_F(BatchCommandTest, EveryLineRunsAndAFailureMarksTheBatch) {
  // Line numbers count the skipped lines too (3, 5, 6). Trailing blanks and \r are trimmed, a last
  // line without a newline still runs, and "exit" is recorded as a failure.
  WriteFile(sandbox / "s.txt", "help\n# a comment\n   test state-management \r\n\nexit\ntest Ipc-Sync");
  // Words after the script name are ignored.
  CommandResult result = Run("batch s.txt extra words");
  EXPECT_FALSE(result.success);
  EXPECT_EQ(result.exitCode, 1);
  // Even on failure the summary goes to output only; json and error stay empty.
  EXPECT_TRUE(result.json.empty() && result.error.empty());
  JsonValue summary = ParseJson(result.output);
  EXPECT_EQ(Entries(summary), (std::vector<Entry>{{1, "help", true},
                                                   {3, "test state-management", true},
                                                   {5, "exit", false},
                                                   {6, "test Ipc-Sync", true}}));
  EXPECT_EQ(summary.Get("totalCommands").numberValue, 4);
  EXPECT_FALSE(summary.Get("success").boolValue);
  // Entries are separated by commas, none after the last.
  EXPECT_NE(result.output.find("    },\n    {\n"), std::string::npos);
  EXPECT_NE(result.output.find("    }\n  ],\n"), std::string::npos);
}

TEST_F(BatchCommandTest, QuotesAndBackslashesStayValidJson) {
  const std::string path = "odd \"name\" \\ x.txt";
  WriteFile(sandbox / path, "compare \"a\\\"b\" c\\d\n");
  // The command parser turns \" into a quote and keeps a backslash that is not before a quote.
  CommandResult result = Run("batch \"odd \\\"name\\\" \\ x.txt\"");
  JsonValue summary = ParseJson(result.output);
  EXPECT_EQ(summary.Get("batchScript").AsString(), path);
  // The command text is escaped in the summary and reads back unchanged.
  EXPECT_EQ(Entries(summary), (std::vector<Entry>{{1, "compare \"a\\\"b\" c\\d", false}}));
}

TEST_F(BatchCommandTest, LinesShareTheProcessorsState) {
  Files({{"a/f.txt", "1"}, {"b/f.txt", "2"}});
  // The compare result feeds the export on the next line. "--json" as a script line fails as a
  // command, yet it still switches the processor into JSON mode.
  WriteFile(sandbox / "s.txt", "compare a b\nexport csv out.csv\n--json\n");
  CommandResult result = Run("batch s.txt");
  EXPECT_EQ(Entries(ParseJson(result.output)),
            (std::vector<Entry>{{1, "compare a b", true}, {2, "export csv out.csv", true}, {3, "--json", false}}));
  EXPECT_EQ(TestKit::ReadFile(sandbox / "out.csv").rfind("Path,Status", 0), 0u);
  EXPECT_TRUE(processor.JsonMode());
}

TEST_F(BatchCommandTest, ScriptsNestSixteenLevelsDeep) {
  // chain<k>.txt runs chain<k+1>.txt; the last link runs help.
  auto makeChain = [this](const std::string& name, int links) {
    for (int k = 1; k <= links; ++k)
      WriteFile(sandbox / (name + std::to_string(k) + ".txt"),
                k < links ? "batch " + name + std::to_string(k + 1) + ".txt\n" : "help\n");
  };
  // 16 links run; 17 exceed the limit, and that refusal makes every enclosing batch fail.
  makeChain("ok", 16);
  EXPECT_TRUE(Run("batch ok1.txt").success);
  makeChain("deep", 17);
  CommandResult deep = Run("batch deep1.txt");
  EXPECT_FALSE(deep.success);
  EXPECT_EQ(deep.exitCode, 1);

  // A script that runs itself stops at the limit, and every level goes on after the refused line.
  WriteFile(sandbox / "self.txt", "batch self.txt\ntest state-management\n");
  // The refusal at the deepest level makes each enclosing "batch self.txt" line report false,
  // while each level's second line still succeeds.
  CommandResult self = Run("batch self.txt");
  EXPECT_EQ(Entries(ParseJson(self.output)),
            (std::vector<Entry>{{1, "batch self.txt", false}, {2, "test state-management", true}}));
  EXPECT_TRUE(Run("batch ok1.txt").success);  // every level gave its depth back
}

TEST_F(BatchCommandTest, UsageAndUnreadableScripts) {
  CommandResult usage = Run("batch");
  // Usage errors come as the error text and as a one-line JSON object in output.
  EXPECT_EQ(usage.output, "{ \"error\": \"Usage: batch <script-file>\" }");
  EXPECT_EQ(usage.error, "Usage: batch <script-file>");
  EXPECT_EQ(usage.exitCode, 1);
  std::filesystem::create_directory(sandbox / "folder");
  // A missing file and a directory both get the same "Cannot open" message.
  for (const char* path : {"nope.txt", "folder"}) {
    CommandResult missing = Run(std::string("batch ") + path);
    EXPECT_EQ(missing.error, std::string("Cannot open script file: ") + path);
    EXPECT_EQ(missing.output, "{ \"error\": \"Cannot open script file: " + std::string(path) + "\" }");
    EXPECT_EQ(missing.exitCode, 1);
  }
}

}  // namespace
}  // namespace Tarnwell
