/*
 * Tests the filter command over rows placed in the process-wide AutomationState. Each mode
 * computes the selected row indices, records the filter name and resets the navigation position,
 * and Selected() reads that selection back as paths. Glob patterns must match the whole path and
 * ignore case. In JSON mode the answer is a small object. When the results channel reports a
 * connected window instance, mode changes are sent over the channel and the local selection stays
 * as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "cli/automation_state.h"
#include "cli/cli_test_support.h"
#include "cli/command_helpers.h"
#include "cli/command_processor.h"
#include "cli/result_rows.h"
#include "platform/ascii_text.h"

namespace Tarnwell {
namespace {

using TestKit::FakeResultsChannel;
using TestKit::MakeRow;
using TestKit::StoreRows;

// Appended after "Unknown filter mode: <mode>" to list the accepted modes.
const char* kUnknownMode = "\nModes: all|different|identical|missing|left-only|right-only|pattern <glob>\n";

class FilterCommandTest : public testing::Test {
 protected:
  // AutomationState is a single shared instance that outlives each test, so every test starts by
  // storing an empty row list.
  void SetUp() override { StoreRows({}); }

  CommandResult Run(const std::string& line) { return processor.Execute(line); }

  // The paths of the selected rows, joined by blanks.
  std::string Selected() const {
    AutomationState& state = AutomationState::Instance();
    std::vector<ComparisonResult> rows = state.GetResults();
    std::string paths;
    // The filtered indices point into the stored rows, so the paths come out in stored order, not
    // in match order.
    for (size_t index : state.GetFilteredIndices()) paths += (paths.empty() ? "" : " ") + rows[index].relativePath;
    return paths;
  }

  FakeResultsChannel channel;
  // The processor keeps the channel's address, so channel must be declared, and therefore
  // constructed, before it.
  CommandProcessor processor{&channel, nullptr};
};

// Three sources: the presence string says which hold the path.
std::vector<ComparisonResult> ThreeSourceRows() {
  // Each presence character stands for one source in order, with 1 meaning that source holds the
  // path. sizes.txt has its different flag false despite its status text, so it is listed as
  // identical.
  return {MakeRow("same.txt", "111"),
          MakeRow("changed.txt", "111", true, "different"),
          MakeRow("sizes.txt", "111", false, "different sizes"),  // the flag decides, not the text
          MakeRow("first-only.txt", "100", false, "missing in some"),
          MakeRow("third-only.txt", "001", false, "missing in some"),
          MakeRow("two-of-three.txt", "110", true)};
}

TEST_F(FilterCommandTest, StatusBeforeAnyComparison) {
  // A bare "filter", any case of "status", and extra trailing words all report the status line.
  for (const char* line : {"filter", "filter status", "filter STATUS extra"}) {
    CommandResult result = Run(line);
    EXPECT_EQ(result.output, "Active filter: all (0 items)\n");
    EXPECT_TRUE(result.success);
    EXPECT_EQ(result.exitCode, 0);
  }
}

TEST_F(FilterCommandTest, ModesSelectTheirRows) {
  StoreRows(ThreeSourceRows());
  const std::pair<const char*, const char*> cases[] = {
      {"all", "same.txt changed.txt sizes.txt first-only.txt third-only.txt two-of-three.txt"},
      {"different", "changed.txt"},
      {"DIFFERENT", "changed.txt"},
      {"identical", "same.txt sizes.txt"},
      {"missing", "first-only.txt third-only.txt two-of-three.txt"},
      {"left-only", "first-only.txt"},
      {"right-only", "third-only.txt"},
  };
  for (const auto& [mode, paths] : cases) {
    // The position is set to 4 before each mode so the check below proves that applying a filter
    // resets it to 0.
    AutomationState::Instance().SetNavPosition(4);
    CommandResult result = Run(std::string("filter ") + mode);
    const std::string name = AsciiLower(mode);
    // The item count is the number of blanks plus one, which works because each case lists at
    // least one path.
    const size_t count = std::count(paths, paths + std::strlen(paths), ' ') + 1;
    EXPECT_EQ(result.output, "Filter \"" + name + "\" applied: " + std::to_string(count) + " items.\n");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(Selected(), paths) << mode;
    EXPECT_EQ(AutomationState::Instance().GetFilter(), name);
    EXPECT_EQ(AutomationState::Instance().GetNavPosition(), 0);
  }
  // missing selects any row with an absent copy. left-only needs "100" and right-only needs "001",
  // so "110" falls under neither.
  EXPECT_EQ(Run("filter status").output, "Active filter: right-only (1 items)\n");
  EXPECT_EQ(Run("filter clear").output, "Filter cleared. Showing all 6 items.\n");
  EXPECT_EQ(AutomationState::Instance().GetFilter(), "all");
  EXPECT_EQ(AutomationState::Instance().GetFilteredCount(), 6);
  // Without a connected window instance, nothing is sent over the channel.
  EXPECT_TRUE(channel.sent.empty());
}

TEST_F(FilterCommandTest, PatternsMatchTheWholePathIgnoringCase) {
  StoreRows({MakeRow("src/a.txt", "11"), MakeRow("docs/b.TXT", "11"), MakeRow("abc", "11"), MakeRow("ABC", "11"),
             MakeRow("abbc", "11"), MakeRow("a.md", "11")});
  const std::pair<const char*, const char*> cases[] = {
      {"*.TXT", "src/a.txt docs/b.TXT"}, {"a?c", "abc ABC"}, {"*", "src/a.txt docs/b.TXT abc ABC abbc a.md"},
      {"**", "src/a.txt docs/b.TXT abc ABC abbc a.md"}, {"a*", "abc ABC abbc a.md"}, {"*b*c", "abc ABC abbc"},
      {"src/?.txt", "src/a.txt"}, {"nothing", ""},
  };
  for (const auto& [glob, paths] : cases) {
    CommandResult result = Run(std::string("filter Pattern ") + glob);
    EXPECT_EQ(Selected(), paths) << glob;
    // The mode word "Pattern" is stored in lower case, but the glob keeps its own case.
    EXPECT_EQ(AutomationState::Instance().GetFilter(), std::string("pattern:") + glob);
    EXPECT_EQ(result.output.rfind(std::string("Filter \"pattern:") + glob + "\" applied: ", 0), 0u) << result.output;
  }
  EXPECT_FALSE(CommandProcessor::GlobMatch("a*", "docs/a.txt"));
  EXPECT_TRUE(CommandProcessor::GlobMatch("", ""));
  // "?" needs exactly one character, so it cannot match an empty path, while an empty glob matches
  // an empty path.
  EXPECT_FALSE(CommandProcessor::GlobMatch("?", ""));
}

TEST_F(FilterCommandTest, BadModesChangeNothing) {
  StoreRows(ThreeSourceRows());
  // This sets a known selection so the failures below can be shown to leave it in place.
  Run("filter different");
  CommandResult usage = Run("filter pattern");
  EXPECT_EQ(usage.output, "Usage: filter pattern <glob>\n");
  EXPECT_EQ(usage.exitCode, 1);
  EXPECT_FALSE(usage.success);
  CommandResult unknown = Run("filter Bogus");
  // The unknown mode is reported in lower case.
  EXPECT_EQ(unknown.output, std::string("Unknown filter mode: bogus") + kUnknownMode);
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_TRUE(unknown.error.empty());
  EXPECT_EQ(Selected(), "changed.txt");
  EXPECT_EQ(AutomationState::Instance().GetFilter(), "different");

  StoreRows({});
  // The mode is checked even when there are no rows; a valid mode over no rows applies with 0
  // items.
  EXPECT_EQ(Run("filter bogus").exitCode, 1);  // rejected without rows as well
  EXPECT_EQ(Run("filter missing").output, "Filter \"missing\" applied: 0 items.\n");
  EXPECT_EQ(AutomationState::Instance().GetFilter(), "missing");
}

TEST_F(FilterCommandTest, JsonMode) {
  StoreRows(ThreeSourceRows());
  processor.SetJsonMode(true);
  // The quoted argument unescapes to the glob *"x, and the JSON answer escapes that quote again.
  CommandResult applied = Run("filter pattern \"*\\\"x\"");  // a glob holding a quote
  EXPECT_EQ(applied.json, "{\"filter\":\"pattern:*\\\"x\",\"count\":0}");
  EXPECT_EQ(applied.output, applied.json + "\n");
  CommandResult status = Run("filter status");
  EXPECT_EQ(status.json, "{\"filter\":\"pattern:*\\\"x\",\"count\":0}");
  EXPECT_EQ(status.output, status.json + "\n");
  CommandResult clear = Run("filter clear");
  // clear has no JSON form and answers in plain text even in JSON mode.
  EXPECT_TRUE(clear.json.empty());
  EXPECT_EQ(clear.output, "Filter cleared. Showing all 6 items.\n");
}

TEST_F(FilterCommandTest, AConnectedWindowInstanceAppliesTheFilter) {
  StoreRows(ThreeSourceRows());
  // Once connected, every line except status and clear is forwarded as an APPLY_FILTER message,
  // bad modes and a bare "pattern" included. Only the lower-cased mode word is sent, so "pattern
  // *.txt" sends "pattern" without its glob.
  channel.connected = true;
  const std::pair<const char*, const char*> cases[] = {
      {"filter Missing", "missing"}, {"filter bogus", "bogus"}, {"filter pattern", "pattern"},
      {"filter pattern *.txt", "pattern"}};
  for (const auto& [line, mode] : cases) {
    channel.sent.clear();
    CommandResult result = Run(line);
    EXPECT_EQ(result.output, std::string("Filter '") + mode + "' sent to GUI.\n");
    EXPECT_EQ(result.exitCode, 0);
    ASSERT_EQ(channel.sent.size(), 1u);
    EXPECT_EQ(channel.sent[0], std::string("{\"type\":\"APPLY_FILTER\",\"filter\":\"") + mode + "\"}");
  }
  // The forwarded lines leave the local filter as "all".
  EXPECT_EQ(AutomationState::Instance().GetFilter(), "all");  // the local selection stays

  // status and clear stay local.
  channel.sent.clear();
  EXPECT_EQ(Run("filter status").output, "Active filter: all (6 items)\n");
  EXPECT_EQ(Run("filter clear").output, "Filter cleared. Showing all 6 items.\n");
  EXPECT_TRUE(channel.sent.empty());

  // A request that does not reach the window instance fails.
  channel.writesSucceed = false;
  CommandResult failed = Run("filter different");
  EXPECT_EQ(failed.output, "Error: GUI did not receive the request\n");
  EXPECT_FALSE(failed.success);
  EXPECT_EQ(failed.exitCode, 1);
}

}  // namespace
}  // namespace Tarnwell
