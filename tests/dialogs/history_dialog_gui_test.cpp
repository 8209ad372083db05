// The recent-comparisons window over a real shared state file in the test's own data folder,
// written by the console's writer or by a script; the expected cells come from jq.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

#include "cli/shared_state_file.h"
#include "dialogs/history_dialog.h"
#include "dialogs/labelled_control.h"
#include "dialogs/rule_dialog_controls.h"
#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"
#include "support/private_user_folders.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

const auto* const kUserFolders = ::testing::AddGlobalTestEnvironment(new TestKit::PrivateUserFolders);

using GuiTest::ChildrenOf;
using GuiTest::Labelled;
using GuiTest::ScriptedDialogs;
using TestKit::ReadFile;
using TestKit::RunShell;
using TestKit::ShellQuote;

// The four cells of every row from the top, one cell a line.
std::string ListedCells(wxListCtrl* list) {
  std::string cells;
  for (long row = 0; row < list->GetItemCount(); ++row)
    for (const std::string& cell : GuiTest::RowCells(list, row)) cells += cell + "\n";
  return cells;
}

// The same cells, worked out by jq from the file: at most 100 entries with a positive
// timestamp, shown in the reverse of the file's order.
std::string JqCells(const std::string& file) {
  const std::string program =
      "[.history[] | select(.timestamp > 0)][:100] | reverse | .[] | "
      "(.timestamp | strflocaltime(\"%m/%d %H:%M\")), .runBy, "
      "((.sources | map(tojson) | join(\", \") | gsub(\"\\\\\\\\\\\\\\\\\"; \"\\\\\")) as $p "
      "| if ($p | length) > 120 then $p[0:117] + \"...\" else $p end), "
      "\"\\(.statistics.identical) identical, \\(.statistics.different) diff, \\(.statistics.missing) missing\"";
  const TestKit::CommandOutput result = RunShell("jq -r " + ShellQuote(program) + " " + ShellQuote(file));
  EXPECT_EQ(result.exitCode, 0);
  return result.out;
}

class HistoryDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file = SharedStateFile::Instance().FilePath();
    ASSERT_FALSE(file.empty());
    std::remove(file.c_str());
  }
  void TearDown() override { std::remove(file.c_str()); }

  wxListCtrl* ListOf(wxDialog& dialog) { return ChildrenOf<wxListCtrl>(&dialog).at(0); }

  std::string file;
};

TEST_F(HistoryDialogTest, ListsTheWritersEntriesNewestLastRefreshesAndClears) {
  {
    HistoryDialog empty(nullptr);  // no file yet: no rows and no message
    EXPECT_EQ(ListOf(empty)->GetItemCount(), 0);
  }
  SharedStateFile& state = SharedStateFile::Instance();
  ASSERT_TRUE(state.WriteComparison({"/srv/left", "/srv/right"}, 10, 7, 2, 1, "CLI", 1.5));
  ASSERT_TRUE(state.WriteComparison({"C:\\Users\\me\\a", "D:\\b"}, 3, 0, 0, 0, "GUI", 0.25));
  ASSERT_TRUE(state.WriteComparison({"/" + std::string(150, 'x'), "/y"}, 1, 1, 0, 0, "CLI", 2));

  HistoryDialog dialog(nullptr);
  wxListCtrl* list = ListOf(dialog);
  EXPECT_EQ(FromWx(dialog.GetTitle()), "Comparison History");
  EXPECT_EQ(dialog.GetSize(), wxSize(900, 500));
  EXPECT_NO_THROW(Labelled<wxStaticText>(&dialog, "Recent Comparisons (GUI and CLI)"));
  EXPECT_EQ(GuiTest::ColumnTitles(list), (std::vector<std::string>{"Time", "Source", "Paths", "Statistics"}));
  dialog.Show();
  GuiTest::Pump();
  ASSERT_EQ(list->GetItemCount(), 3);
  EXPECT_EQ(ListedCells(list), JqCells(file));
  // The oldest entry is on top.
  EXPECT_EQ(GuiTest::RowCells(list, 0)[2], "\"/srv/left\", \"/srv/right\"");
  EXPECT_EQ(GuiTest::RowCells(list, 1)[2], "\"C:\\Users\\me\\a\", \"D:\\b\"");
  EXPECT_EQ(GuiTest::RowCells(list, 1)[3], "0 identical, 0 diff, 0 missing");
  GuiTest::SaveScreenshot(&dialog, "history_dialog");

  ASSERT_TRUE(state.WriteComparison({}, 0, 0, 0, 0, "GUI", 0));
  EXPECT_EQ(list->GetItemCount(), 3);  // nothing changes until "Refresh"
  GuiTest::SendButton(Labelled<wxButton>(&dialog, "Refresh"));
  ASSERT_EQ(list->GetItemCount(), 4);
  EXPECT_EQ(GuiTest::RowCells(list, 3)[2], "");  // "[]"
  EXPECT_EQ(ListedCells(list), JqCells(file));

  // "Clear History" asks; No keeps the file, Yes empties the history and the list and keeps the
  // last comparison.
  const std::string before = ReadFile(file);
  const SharedStateEntry last = state.ReadLastComparison();
  {
    ScriptedDialogs boxes;
    boxes.ExpectMessage(wxID_NO, "Confirm Clear", "Clear all comparison history?");
    GuiTest::SendButton(Labelled<wxButton>(&dialog, "Clear History"));
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(list->GetItemCount(), 4);
    boxes.ExpectMessage(wxID_YES, "Confirm Clear", "Clear all comparison history?");
    GuiTest::SendButton(Labelled<wxButton>(&dialog, "Clear History"));
  }
  EXPECT_EQ(list->GetItemCount(), 0);
  EXPECT_TRUE(state.ReadHistory(100).empty());
  EXPECT_EQ(state.ReadLastComparison().timestamp, last.timestamp);
  EXPECT_EQ(RunShell("jq -e '.history == [] and .lastComparison.runBy == \"GUI\"' " + ShellQuote(file)).exitCode, 0);
  ASSERT_TRUE(state.WriteComparison({"/x", "/y"}, 1, 1, 0, 0, "CLI", 0));
  EXPECT_EQ(state.ReadHistory(100).size(), 1u);

  GuiTest::SendButton(Labelled<wxButton>(&dialog, "Close"));
  EXPECT_EQ(dialog.GetReturnCode(), wxID_CLOSE);
  EXPECT_FALSE(dialog.IsShown());
}

TEST_F(HistoryDialogTest, AScriptWrittenFileShowsAtMostAHundredEntries) {
  const std::string script = std::string(TARNWELL_SOURCE_DIR) + "/tests/dialogs/write_shared_state.sh";
  ASSERT_EQ(RunShell("sh " + ShellQuote(script) + " " + ShellQuote(file)).exitCode, 0);
  ASSERT_EQ(RunShell("jq -e '.history | length == 130' " + ShellQuote(file)).exitCode, 0);

  HistoryDialog dialog(nullptr);
  wxListCtrl* list = ListOf(dialog);
  ASSERT_EQ(list->GetItemCount(), 100);
  EXPECT_EQ(ListedCells(list), JqCells(file));
  EXPECT_EQ(GuiTest::RowCells(list, 99)[2], "\"C:\\data\\1\", \"/b/0\"");  // the file's first entry
  EXPECT_EQ(FromWx(list->GetItemText(0, 2)).size(), 120u);  // cut: 117 and "..."
}

}  // namespace
}  // namespace Tarnwell
