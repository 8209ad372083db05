/*
 * Tests CommandProcessor's dispatch on processors built with null channel and broadcaster, so only
 * local answers are checked. It covers empty lines, unknown command words, the --json flag,
 * matching command words whole and in any case, help, and the layout of the help text. Results are
 * compared field by field: success, exit code, output text, error text and json.
 */
#include "cli/command_processor.h"

#include <gtest/gtest.h>

#include "cli/help_text.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

// The error object compare answers when fewer than two paths remain.
const char* kCompareUsage = "{ \"error\": \"Usage: compare <path1> <path2> [path3...]\" }";

// Blank and whitespace-only lines, and a line that is just a quoted empty word, all count as
// empty.
TEST(CommandProcessorTest, EmptyLinesAnswerEmptyCommand) {
  CommandProcessor processor(nullptr, nullptr);
  for (const char* line : {"", "   \t ", "\"\""}) {
    CommandResult result = processor.Execute(line);
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output, "{ \"error\": \"Empty command\" }");
    EXPECT_EQ(result.error, "Empty command");
    EXPECT_TRUE(result.json.empty());
  }
  // An empty line does not turn on JSON mode.
  EXPECT_FALSE(processor.JsonMode());
}

// Only the first word is reported, lower-cased: "EXIT" and "Quit" are not treated as quit commands
// here.
TEST(CommandProcessorTest, UnknownWordsAreLowerCased) {
  CommandProcessor processor(nullptr, nullptr);
  const std::pair<const char*, const char*> cases[] = {{"bogus", "bogus"}, {"EXIT", "exit"}, {"Quit now", "quit"}};
  for (const auto& [line, word] : cases) {
    CommandResult result = processor.Execute(line);
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output, std::string("Error: Unknown command \"") + word + "\". Type \"help\" for command list.\n");
    EXPECT_EQ(result.error, std::string("Unknown command: ") + word);
  }
}

// A line of only "--json" is answered as the unknown command "--json", yet JSON mode is turned on.
TEST(CommandProcessorTest, JsonWordsAreRemovedAndSticky) {
  CommandProcessor processor(nullptr, nullptr);
  CommandResult onlyJson = processor.Execute("--json");
  EXPECT_EQ(onlyJson.error, "Unknown command: --json");
  EXPECT_TRUE(processor.JsonMode());
  processor.Execute("help");
  // Running another command does not turn JSON mode off again.
  EXPECT_TRUE(processor.JsonMode());  // never cleared

  CommandProcessor other(nullptr, nullptr);
  // "--json" is dropped wherever it stands: one path is left, so compare answers its usage.
  CommandResult compare = other.Execute("Compare --json a");
  EXPECT_EQ(compare.output, kCompareUsage);
  EXPECT_TRUE(other.JsonMode());
}

// "comp" and "compares" show that neither prefixes nor longer words match.
TEST(CommandProcessorTest, CommandWordsMatchWholeAndInAnyCase) {
  CommandProcessor processor(nullptr, nullptr);
  EXPECT_EQ(processor.Execute("COMPARE a").output, kCompareUsage);
  EXPECT_EQ(processor.Execute("compare").output, kCompareUsage);
  EXPECT_EQ(processor.Execute("comp a b").error, "Unknown command: comp");
  EXPECT_EQ(processor.Execute("compares a b").error, "Unknown command: compares");
}

// help succeeds with the full help text whatever follows it.
TEST(CommandProcessorTest, HelpIgnoresItsArguments) {
  CommandProcessor processor(nullptr, nullptr);
  CommandResult help = processor.Execute("HELP status");
  EXPECT_TRUE(help.success);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.error.empty() && help.json.empty());
  EXPECT_EQ(help.output, CommandHelpText());
}

TEST(HelpTextTest, LayoutAndLines) {
  const std::string& text = CommandHelpText();
  // The text starts with the title, a rule of 36 '=' and the first section heading.
  EXPECT_EQ(text.rfind("Tarnwell - CLI Commands\n" + std::string(36, '=') + "\n\nSOURCE MANAGEMENT:\n", 0), 0u);
  const std::string tail = "\nGLOBAL FLAGS:\n  --json                              Output structured JSON for all commands\n\n"
                           "EXIT CODES: 0=success  1=error  2=merge-conflicts  3=connection-failed\n";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  for (const char* line : {
           "  compare [src1] [src2] [options]     Run N-way comparison\n"
           "    Options: --deep --shallow --recursive --no-recursive\n"
           "             --ignore-case --ignore-whitespace\n"
           "    Source prefixes: git:<path>@<ref>  github:<owner/repo>@<branch>\n"
           "                     archive:<path>\n\n",
           "  filter <mode>                       Filter: all|different|identical|missing\n"
           "                                              left-only|right-only|pattern <glob>\n",
           "  merge <file> [--output <file>]      3-way merge; exits 2 if conflicts\n",
           "  sources add <path> [--type T]       Add source (type: local|git|github|archive)\n",
       })
    EXPECT_NE(text.find(line), std::string::npos) << line;
  // Every command line puts its description at column 39.
  size_t commandLines = 0;
  // Lines starting with exactly two spaces are command lines; deeper-indented lines continue an
  // entry.
  for (const std::string& line : TestKit::Lines(text)) {
    if (line.rfind("  ", 0) != 0 || line.rfind("   ", 0) == 0) continue;
    ++commandLines;
    // Index 37 must be a blank and index 38 not, so each description starts at the 39th column.
    EXPECT_NE(line[38], ' ') << line;
    EXPECT_EQ(line[37], ' ') << line;
  }
  // The help text holds 33 command lines in all.
  EXPECT_EQ(commandLines, 33u);
  EXPECT_EQ(text.find("  cmd"), std::string::npos);
}

}  // namespace
}  // namespace Tarnwell
