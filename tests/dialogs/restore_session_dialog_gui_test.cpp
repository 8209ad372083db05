// The history dialog lists, deletes and chooses stored comparisons of a real history database.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include <cstdio>
#include <map>

#include "dialogs/labelled_control.h"
#include "dialogs/restore_session_dialog.h"
#include "dialogs/rule_dialog_controls.h"
#include "engine/comparison_history.h"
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
using GuiTest::RowCells;
using GuiTest::ScriptedDialogs;

constexpr const char* kDeleteQuestion =
    "Delete this history entry? The comparison results will be permanently removed.";

// Adds one instance of size 3 per source index. The "Files" column counts rows, and file_instances
// holds rows × sources entries: for the second session, 2 × 3 = 6.
ComparisonResult StoredRow(const std::string& path, size_t sourceCount) {
  ComparisonResult row;
  row.relativePath = path;
  row.status = "Identical";
  for (size_t i = 0; i < sourceCount; ++i) {
    FileInstance instance;
    instance.sourceIndex = i;
    instance.exists = true;
    instance.size = 3;
    row.instances.push_back(instance);
  }
  return row;
}

// Each source gets the path /data/<name> and a display name. The list's last column joins the
// display names with "  |  ".
std::vector<SourceLocation> Named(const std::vector<std::string>& names) {
  std::vector<SourceLocation> sources;
  for (const std::string& name : names) {
    SourceLocation source("/data/" + name);
    source.displayName = name;
    sources.push_back(source);
  }
  return sources;
}

// A history database in the test's own data folder with three recorded comparisons.
class RestoreSessionDialogTest : public ::testing::Test {
 protected:
  // Records three sessions in order and requires their ids to increase strictly. The third session
  // has no sources and no results and is shown as "(no source info)".
  void SetUp() override {
    path = ComparisonHistory::DefaultPath();
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(history.Open(path));
    first = history.RecordComparison(Named({"alpha"}), {StoredRow("a.txt", 1)});
    second =
        history.RecordComparison(Named({"left", "right", "third ünï"}), {StoredRow("x.txt", 3), StoredRow("y.txt", 3)});
    third = history.RecordComparison({}, {});
    ASSERT_GT(first, 0);
    ASSERT_GT(second, first);
    ASSERT_GT(third, second);
  }
  // Closes the database before removing its file, and also removes SQLite's -wal and -shm side
  // files, so no journal is left for the next test.
  void TearDown() override {
    history.Close();
    std::remove(path.c_str());
    std::remove((path + "-wal").c_str());
    std::remove((path + "-shm").c_str());
  }

  // Rows the sqlite3 tool finds of a session in each of the four tables.
  std::string RowsOf(int64_t id) {
    const std::string n = std::to_string(id);
    const std::string sql = "SELECT (SELECT count(*) FROM sessions WHERE id=" + n +
                            ") || ' ' || (SELECT count(*) FROM session_sources WHERE session_id=" + n +
                            ") || ' ' || (SELECT count(*) FROM results WHERE session_id=" + n +
                            ") || ' ' || (SELECT count(*) FROM file_instances WHERE result_id IN (" + resultIds[id] +
                            "));";
    return TestKit::RunShell("sqlite3 " + TestKit::ShellQuote(path) + " " + TestKit::ShellQuote(sql)).out;
  }

  // The result ids of a session, comma-separated, noted while it is still stored.
  void NoteResultIds(int64_t id) {
    const std::string sql = "SELECT group_concat(id) FROM results WHERE session_id=" + std::to_string(id) + ";";
    std::string ids = TestKit::RunShell("sqlite3 " + TestKit::ShellQuote(path) + " " + TestKit::ShellQuote(sql)).out;
    while (!ids.empty() && ids.back() == '\n') ids.pop_back();
    // A session without results gets "-1", so the IN list is never empty.
    resultIds[id] = ids.empty() ? "-1" : ids;
  }

  std::string path;
  ComparisonHistory history;
  // These stay -1 until SetUp records the sessions.
  int64_t first = -1, second = -1, third = -1;
  std::map<int64_t, std::string> resultIds;
};

struct HistoryControls {
  explicit HistoryControls(wxDialog& dialog)
      : list(ChildrenOf<wxListCtrl>(&dialog).at(0)),
        hint(ChildrenOf<wxStaticText>(&dialog).at(0)),
        restore(Labelled<wxButton>(&dialog, "Restore")),
        remove(Labelled<wxButton>(&dialog, "Delete")) {}

  std::vector<std::vector<std::string>> Rows() const {
    std::vector<std::vector<std::string>> rows;
    for (long row = 0; row < list->GetItemCount(); ++row) {
      std::vector<std::string> cells = RowCells(list, row);
      cells[0] = "<date>";  // the stored local time of the write
      rows.push_back(cells);
    }
    return rows;
  }
  std::string Hint() const { return FromWx(hint->GetLabel()); }

  wxListCtrl* list;
  wxStaticText* hint;
  wxButton* restore;
  wxButton* remove;
};

TEST_F(RestoreSessionDialogTest, ListsNewestFirstAndDeletesAnEntryWithEverythingItHolds) {
  RestoreSessionDialog dialog(nullptr, history);
  EXPECT_EQ(FromWx(dialog.GetTitle()), "Comparison History");
  HistoryControls controls(dialog);
  EXPECT_EQ(GuiTest::ColumnTitles(controls.list),
            (std::vector<std::string>{"Date", "Sources", "Files", "Compared Directories / Repos"}));
  EXPECT_EQ(controls.Rows(), (std::vector<std::vector<std::string>>{
                                 {"<date>", "0", "0", "(no source info)"},
                                 {"<date>", "3", "2", "left  |  right  |  third ünï"},
                                 {"<date>", "1", "1", "alpha"},
                             }));
  EXPECT_EQ(FromWx(controls.list->GetItemText(0, 0)).size(), 19u);  // "YYYY-mm-dd HH:MM:SS"
  EXPECT_EQ(controls.Hint(), "Select a session to restore.");
  EXPECT_FALSE(controls.restore->IsEnabled());
  EXPECT_FALSE(controls.remove->IsEnabled());
  // -1 means no session is chosen.
  EXPECT_EQ(dialog.selectedSessionId, -1);

  dialog.Show();
  GuiTest::Pump();
  GuiTest::SaveScreenshot(&dialog, "restore_session_dialog");

  // The list is newest first, so row 1 is the second session.
  GuiTest::SelectRow(controls.list, 1);
  EXPECT_EQ(dialog.selectedSessionId, second);
  EXPECT_EQ(controls.Hint(), "Session " + std::to_string(second) + "  -  3 source(s), 2 file(s) compared");
  EXPECT_TRUE(controls.restore->IsEnabled());
  EXPECT_TRUE(controls.remove->IsEnabled());

  {
    ScriptedDialogs boxes;
    // Answering No keeps the row, the selection and the enabled buttons.
    boxes.ExpectMessage(wxID_NO, "Confirm Delete", kDeleteQuestion);
    GuiTest::SendButton(controls.remove);
  }
  EXPECT_EQ(controls.list->GetItemCount(), 3);
  EXPECT_EQ(dialog.selectedSessionId, second);
  EXPECT_TRUE(controls.restore->IsEnabled());

  // The result ids are noted while the session still exists, so RowsOf can still count its file
  // instances after the delete.
  NoteResultIds(second);
  EXPECT_EQ(RowsOf(second), "1 3 2 6\n");
  {
    ScriptedDialogs boxes;
    boxes.ExpectMessage(wxID_YES, "Confirm Delete", kDeleteQuestion);
    GuiTest::SendButton(controls.remove);
  }
  // All four counts are zero: the session, its sources, its results and their file instances are
  // all gone.
  EXPECT_EQ(RowsOf(second), "0 0 0 0\n");
  EXPECT_EQ(controls.Rows(), (std::vector<std::vector<std::string>>{{"<date>", "0", "0", "(no source info)"},
                                                                    {"<date>", "1", "1", "alpha"}}));
  // Deleting the entry also clears the selection, which disables Restore and Delete.
  EXPECT_EQ(dialog.selectedSessionId, -1);
  EXPECT_FALSE(controls.restore->IsEnabled());
  EXPECT_FALSE(controls.remove->IsEnabled());
  EXPECT_EQ(controls.Hint(), "Select a session to restore.");

  // Restore does nothing until another row is chosen; the deletion stays after Cancel.
  GuiTest::SendButton(controls.restore);
  EXPECT_TRUE(dialog.IsShown());
  GuiTest::SendButton(dialog.FindWindow(wxID_CANCEL));
  EXPECT_FALSE(dialog.IsShown());
  EXPECT_EQ(RowsOf(second), "0 0 0 0\n");
  // The first session is untouched: one row in each of the four tables.
  NoteResultIds(first);
  EXPECT_EQ(RowsOf(first), "1 1 1 1\n");
}

TEST_F(RestoreSessionDialogTest, RestoreAndDoubleClickChooseTheRowsSession) {
  {
    RestoreSessionDialog dialog(nullptr, history);
    HistoryControls controls(dialog);
    dialog.Show();
    GuiTest::Pump();
    // Row 2 is the oldest session, first.
    GuiTest::SelectRow(controls.list, 2);
    GuiTest::SendButton(controls.restore);
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(dialog.selectedSessionId, first);
  }
  RestoreSessionDialog dialog(nullptr, history);
  HistoryControls controls(dialog);
  dialog.Show();
  GuiTest::Pump();
  GuiTest::ActivateRow(controls.list, 1);  // no selection first, no Restore
  EXPECT_FALSE(dialog.IsShown());
  EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
  EXPECT_EQ(dialog.selectedSessionId, second);
}

TEST_F(RestoreSessionDialogTest, AFailedDeletionSaysSoAndKeepsTheList) {
  // The trigger aborts any DELETE on sessions, so the dialog's delete fails. It is added with the
  // sqlite3 tool while the history database is open.
  const std::string sql =
      "CREATE TRIGGER keep_sessions BEFORE DELETE ON sessions BEGIN SELECT RAISE(ABORT, 'kept'); END;";
  ASSERT_EQ(TestKit::RunShell("sqlite3 " + TestKit::ShellQuote(path) + " " + TestKit::ShellQuote(sql)).exitCode, 0);
  RestoreSessionDialog dialog(nullptr, history);
  HistoryControls controls(dialog);
  dialog.Show();
  GuiTest::Pump();
  GuiTest::SelectRow(controls.list, 0);
  {
    ScriptedDialogs boxes;
    boxes.ExpectMessage(wxID_YES, "Confirm Delete", kDeleteQuestion);
    boxes.ExpectMessage(wxID_OK, "Delete Failed", "Could not delete the history entry.");
    GuiTest::SendButton(controls.remove);
  }
  EXPECT_EQ(controls.list->GetItemCount(), 3);
  // After the failure, the selection stays on row 0, which is the newest session, third.
  EXPECT_EQ(dialog.selectedSessionId, third);
  EXPECT_TRUE(controls.remove->IsEnabled());
  EXPECT_EQ(controls.Hint(), "Session " + std::to_string(third) + "  -  0 source(s), 0 file(s) compared");
}

TEST_F(RestoreSessionDialogTest, DeletingTheLastEntriesLeavesAnEmptyList) {
  RestoreSessionDialog dialog(nullptr, history);
  HistoryControls controls(dialog);
  dialog.Show();
  GuiTest::Pump();
  // Each round selects row 0, because the list shrinks by one row per delete. Three rounds empty
  // it.
  for (int left = 3; left > 0; --left) {
    GuiTest::SelectRow(controls.list, 0);
    ScriptedDialogs boxes;
    boxes.ExpectMessage(wxID_YES, "Confirm Delete");
    GuiTest::SendButton(controls.remove);
  }
  EXPECT_EQ(controls.list->GetItemCount(), 0);
  EXPECT_FALSE(controls.restore->IsEnabled());
  EXPECT_FALSE(controls.remove->IsEnabled());
  EXPECT_EQ(controls.Hint(), "Select a session to restore.");
  // Checks the database itself as well as the list: no sessions remain.
  EXPECT_TRUE(history.WithDatabase([](ResultDatabase& database) { return database.ListSessions(); }).empty());
}

}  // namespace
}  // namespace Tarnwell
