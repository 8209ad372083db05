// The history commands on a real window over a real history database: restoring a stored
// comparison, the change heatmap, clearing the history and the diff of diffs.
#include <gtest/gtest.h>
#include <wx/choicdlg.h>
#include <wx/gauge.h>
#include <wx/dataview.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treelist.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>

#include "dialogs/restore_session_dialog.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "mainwindow/main_frame_ids.h"
#include "mainwindow/main_frame_window_fixture.h"
#include "mainwindow/model/history_command_texts.h"
#include "mainwindow/results_model.h"
#include "result_rows.h"
#include "sources/local_file_provider.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::PumpUntil;
using GuiTest::ScriptedDialogs;
using TestKit::WriteFile;

// Relative paths of the rows, in order, for comparing row lists by path.
std::vector<std::string> PathsOf(const std::vector<ComparisonResult>& rows) {
  std::vector<std::string> paths;
  for (const ComparisonResult& row : rows) paths.push_back(row.relativePath);
  return paths;
}

// A stored row of a file present in every source.
ComparisonResult StoredRow(const std::string& path, size_t sourceCount) {
  return TestKit::Row(path, std::vector<int64_t>(sourceCount, 3));
}

// A local listing that starts only once the test opens the gate.
class GatedProvider : public LocalFileProvider {
 public:
  // The future is shared, so the providers of every source in one run can wait on the same gate.
  explicit GatedProvider(std::shared_future<void> gate) : gate_(std::move(gate)) {}
  std::vector<FileInfo> ListFiles(const SourceLocation& source, const ScanOptions& options,
                                  ProgressCallback progress) override {
    // Blocks the listing thread until the test sets the promise; while it waits, the frame reports
    // a comparison as running.
    gate_.wait();
    return LocalFileProvider::ListFiles(source, options, progress);
  }

 private:
  std::shared_future<void> gate_;
};

// SetUp only writes the files: a and b share same.txt, differ in x.txt, and only a has only-a.txt.
// Each test calls MakeFrame itself, so it can choose the history path or the provider.
class MainFrameHistoryTest : public TestKit::MainFrameWindowTest {
 protected:
  void SetUp() override {
    WriteFile(dir / "a/same.txt", "same\n");
    WriteFile(dir / "a/x.txt", "one\n");
    WriteFile(dir / "a/only-a.txt", "a\n");
    WriteFile(dir / "b/same.txt", "same\n");
    WriteFile(dir / "b/x.txt", "two\n");
  }

  // Reads the stored sessions through the frame's database wrapper. TwoRuns takes back() as the
  // first run, so the list is expected newest first.
  std::vector<StoredSession> Sessions() {
    return frame->resultDatabase.WithDatabase([](ResultDatabase& database) { return database.ListSessions(); });
  }
  // Waits until the history-save thread has stored count sessions.
  void WaitForSessions(size_t count) {
    // History is saved on another thread, so events are pumped until the stored count reaches the
    // expected value or PumpUntil gives up.
    ASSERT_TRUE(PumpUntil([&] { return Sessions().size() == count; }));
  }
  // Two runs of a against b: x.txt differs in the first and is fixed in the second, only-a.txt
  // goes and new.txt comes. The first stored session's id ends up in firstSession.
  void TwoRuns() {
    // After the first run, b/x.txt is made equal to a's, only-a.txt is removed and b gets new.txt,
    // so the second run has no differing file.
    RunToEnd({dir / "a", dir / "b"});
    WriteFile(dir / "b/x.txt", "one\n");
    std::filesystem::remove(dir / "a/only-a.txt");
    WriteFile(dir / "b/new.txt", "new\n");
    RunToEnd({dir / "a", dir / "b"});
    ASSERT_EQ(PathsOf(frame->allResults), (std::vector<std::string>{"new.txt", "same.txt", "x.txt"}));
    WaitForSessions(2);
    firstSession = Sessions().back().id;
  }
  // The history window's answer: the row of the stored session id chosen, then Restore.
  static std::function<int(wxDialog&)> Choose(int64_t id, std::function<void()> meanwhile = {}) {
    return [id, meanwhile](wxDialog& dialog) {
      auto* history = dynamic_cast<RestoreSessionDialog*>(&dialog);
      EXPECT_NE(history, nullptr);
      if (history == nullptr) return wxID_CANCEL;
      wxListCtrl* list = ChildrenOf<wxListCtrl>(history).at(0);
      for (long row = 0; row < list->GetItemCount() && history->selectedSessionId != id; ++row)
        list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
      EXPECT_EQ(history->selectedSessionId, id);
      if (meanwhile) meanwhile();
      return wxID_OK;
    };
  }
  // A single-choice step of Diff of Diffs: checks its title and entry count, picks index.
  static std::function<int(wxDialog&)> Pick(const std::string& title, size_t entries, int index) {
    return [title, entries, index](wxDialog& dialog) {
      EXPECT_EQ(FromWx(dialog.GetTitle()), title);
      auto* choice = dynamic_cast<wxSingleChoiceDialog*>(&dialog);
      EXPECT_NE(choice, nullptr);
      if (choice == nullptr) return wxID_CANCEL;
      EXPECT_EQ(choice->GetSelection(), 0);  // the first entry is preselected
      EXPECT_EQ(ChildrenOf<wxListBox>(choice).at(0)->GetCount(), entries);
      choice->SetSelection(index);
      return wxID_OK;
    };
  }
  // A report dialog: its title, its text pane's text into *text, and a screenshot.
  static std::function<int(wxDialog&)> Report(const std::string& title, std::string* heading, std::string* text,
                                              const std::string& screenshot) {
    return [=](wxDialog& dialog) {
      EXPECT_EQ(FromWx(dialog.GetTitle()), title);
      std::vector<wxTextCtrl*> panes = ChildrenOf<wxTextCtrl>(&dialog);
      EXPECT_EQ(panes.size(), 1u);
      if (panes.empty()) return wxID_OK;
      *text = FromWx(panes[0]->GetValue());
      std::vector<wxStaticText*> labels = ChildrenOf<wxStaticText>(&dialog);
      if (heading != nullptr && !labels.empty()) *heading = FromWx(labels[0]->GetLabel());
      EXPECT_TRUE(panes[0]->GetFont().IsFixedWidth());
      EXPECT_FALSE(panes[0]->IsEditable());
      dialog.Show();
      GuiTest::Pump();
      GuiTest::SaveScreenshot(&dialog, screenshot);
      dialog.Hide();
      return wxID_OK;
    };
  }
  // The first two result buttons should be enabled when there are rows, and the third only when
  // there are also at most three sources. Each button also needs a command-table row for its
  // click.
  void CheckResultButtons(bool any, size_t sourceCount) {
    const bool expected[] = {any, any, any && sourceCount <= 3};
    for (size_t i = 0; i < 3; ++i) {
      wxButton* button = frame->resultButtons[i];
      EXPECT_EQ(button->IsEnabled(), expected[i] && frame->HasCommandTableRow(wxEVT_BUTTON, button->GetId())) << i;
    }
  }

  // Stays -1 until TwoRuns stores the older session's id.
  int64_t firstSession = -1;
};

TEST_F(MainFrameHistoryTest, TwoRunsThroughTheWindowThenRestoringTheFirstBringsBackItsRows) {
  MainFrameServices services;
  // The fixture's environment points XDG_DATA_HOME at a test folder, and the prefix check proves
  // the default path lands inside it.
  services.historyPath = ComparisonHistory::DefaultPath();  // in the test's own XDG_DATA_HOME
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  ASSERT_NE(dataHome, nullptr);
  ASSERT_EQ(services.historyPath.rfind(dataHome, 0), 0u) << services.historyPath;
  MakeFrame(services);
  TwoRuns();
  // Tab 0 is selected first, so the later switch to tab 1 done by the restore can be seen.
  frame->resultsNotebook->SetSelection(0);

  {
    ScriptedDialogs dialogs;
    dialogs.ExpectDialog(Choose(firstSession));
    GuiTest::SendMenu(frame, kIdRestoreFromHistory);
    EXPECT_EQ(dialogs.SeenDialogs().at(0).title, "Comparison History");
  }
  // The restore brings back the first run's rows, including only-a.txt, not the second run's rows
  // that the window showed.
  EXPECT_EQ(PathsOf(frame->allResults), (std::vector<std::string>{"only-a.txt", "same.txt", "x.txt"}));
  EXPECT_EQ(PathsOf(frame->shownResults), PathsOf(frame->allResults));
  ASSERT_EQ(frame->allResults.size(), 3u);
  EXPECT_TRUE(frame->allResults[2].contentDifferent);  // x.txt as the first run found it
  EXPECT_FALSE(frame->allResults[1].contentDifferent);
  // Rows are sorted by path, so index 0 is only-a.txt and instance 1 is its missing copy in b.
  EXPECT_FALSE(frame->allResults[0].instances.at(1).exists);  // only-a.txt: missing from b
  // Restored instances are marked as not local.
  for (const ComparisonResult& row : frame->allResults)
    for (const FileInstance& instance : row.instances) EXPECT_FALSE(instance.isLocal);
  ASSERT_EQ(frame->lastSources.size(), 2u);
  EXPECT_EQ(frame->lastSources[0].location, dir / "a");
  EXPECT_EQ(frame->lastSources[1].location, dir / "b");
  EXPECT_FALSE(frame->resultsModel->TopLevel().empty());
  // A restore leaves the identity groups empty.
  EXPECT_TRUE(frame->allIdentityResults.empty());
  EXPECT_TRUE(frame->shownIdentityResults.empty());
  CheckResultButtons(true, 2);
  EXPECT_EQ(Status(), "Restored 3 results from history (session " + std::to_string(firstSession) + ")");
  EXPECT_EQ(frame->progressGauge->GetValue(), 100);
  // The switch to the results tab happens after the command returns, so events are pumped until it
  // shows.
  EXPECT_TRUE(PumpUntil([&] { return frame->resultsNotebook->GetSelection() == 1; }));
  EXPECT_EQ(Sessions().size(), 2u);  // a restore stores nothing
  GuiTest::Pump();
  GuiTest::SaveScreenshot(frame, "restored_from_history");
}

// Setting the older run as baseline and the newer as current must list x.txt as fixed, new.txt as
// new and only-a.txt as removed. Picking the same run twice, or cancelling either step, must end
// the command.
TEST_F(MainFrameHistoryTest, DiffOfDiffsSetsTheChosenRunsAgainstEachOther) {
  MakeFrame();
  TwoRuns();
  std::string report;
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectDialog(Pick("Diff of Diffs — Step 1 of 2", 2, 1));  // the older run as the baseline
    dialogs.ExpectDialog(Pick("Diff of Diffs — Step 2 of 2", 2, 0));
    dialogs.ExpectDialog(Report("Diff of Diffs", nullptr, &report, "diff_of_diffs"));
    GuiTest::SendMenu(frame, kIdDiffOfDiffs);
  }
  // Each section heading in the report is followed by a line of 50 dashes.
  const std::string rule50(50, '-');
  EXPECT_EQ(report.rfind("DIFF OF DIFFS\nBaseline : [" + std::to_string(firstSession) + "] ", 0), 0u) << report;
  EXPECT_NE(report.find("  (3 files)\nCurrent  : ["), std::string::npos) << report;
  EXPECT_NE(report.find("\nFIXED — now identical  (+1)\n" + rule50 + "\n  x.txt\n"), std::string::npos) << report;
  EXPECT_NE(report.find("\nNEW FILES in current  (1)\n" + rule50 + "\n  new.txt\n"), std::string::npos);
  EXPECT_NE(report.find("\nREMOVED from current  (1)\n" + rule50 + "\n  only-a.txt\n"), std::string::npos);
  EXPECT_EQ(report.find("BROKE"), std::string::npos);
  // same.txt is identical in both runs, so it counts in none of the five totals.
  EXPECT_NE(report.find("\nSummary: 1 fixed, 0 broke, 0 still different, 1 new, 1 removed\n"), std::string::npos);

  // Three menu commands play out in order. In the first, step 1 is cancelled and no more dialogs
  // appear. In the second, the same run is picked twice and a warning follows. In the third, step
  // 2 is cancelled and the same warning follows.
  ScriptedDialogs dialogs;
  dialogs.ExpectDialog([](wxDialog&) { return wxID_CANCEL; });  // step 1 cancelled: nothing more
  dialogs.ExpectDialog(Pick("Diff of Diffs — Step 1 of 2", 2, 1));
  dialogs.ExpectDialog(Pick("Diff of Diffs — Step 2 of 2", 2, 1));
  dialogs.ExpectMessage(wxID_OK, "Diff of Diffs", "Please select two different sessions.");
  dialogs.ExpectDialog(Pick("Diff of Diffs — Step 1 of 2", 2, 0));
  dialogs.ExpectDialog([](wxDialog&) { return wxID_CANCEL; });
  dialogs.ExpectMessage(wxID_OK, "Diff of Diffs", "Please select two different sessions.");
  for (int i = 0; i < 3; ++i) GuiTest::SendMenu(frame, kIdDiffOfDiffs);
}

// Two identical runs store x.txt and only-a.txt as different twice each. Answering No to Clear
// History keeps both sessions, and answering Yes removes every stored row while the window keeps
// its own.
TEST_F(MainFrameHistoryTest, TheHeatmapCountsDifferencesUntilTheHistoryIsCleared) {
  MakeFrame();
  RunToEnd({dir / "a", dir / "b"});
  RunToEnd({dir / "a", dir / "b"});
  WaitForSessions(2);
  std::string heading;
  std::string table;
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectDialog(Report("Change Heatmap — Most Frequently Differing Files", &heading, &table, "heatmap"));
    GuiTest::SendMenu(frame, kIdChangeHeatmap);
  }
  EXPECT_EQ(heading, "Top 2 files by number of sessions where they appeared as different:");
  // The File header is padded to 50 characters (4 letters plus 46 spaces), followed by the Count
  // and frequency headers and a rule of 80 dashes.
  EXPECT_EQ(table.rfind("File" + std::string(46, ' ') + "  Count  Change frequency\n" + std::string(80, '-') + "\n", 0),
            0u)
      << table;
  // The name is padded to 50 characters (10 plus 40), and the count of 2 is right-aligned in a
  // column of 7 followed by two spaces. Both files count 2, and each bar has 20 marks.
  EXPECT_NE(table.find("\n" + std::string("only-a.txt") + std::string(40, ' ') + "      2  " + std::string(20, '#') +
                       "\n"),
            std::string::npos)
      << table;
  EXPECT_NE(table.find("\nx.txt" + std::string(45, ' ') + "      2  " + std::string(20, '#') + "\n"), std::string::npos);
  EXPECT_EQ(table.find("same.txt"), std::string::npos);

  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_NO, "Clear History", ClearHistoryQuestion(2));
    GuiTest::SendMenu(frame, kIdClearHistory);
  }
  EXPECT_EQ(Sessions().size(), 2u);
  {
    // The five commands, in order, are answered by these five messages. The second Clear History
    // finds nothing left to delete.
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_YES, "Clear History", ClearHistoryQuestion(2));
    dialogs.ExpectMessage(wxID_OK, "Done", "History cleared.");
    dialogs.ExpectMessage(wxID_OK, "Change Heatmap",
                          "No change history found yet.\n\nRun comparisons to build up history, then the heatmap will "
                          "show your most frequently changing files.");
    dialogs.ExpectMessage(wxID_OK, "Diff of Diffs",
                          "At least two saved sessions are needed.\n\nRun more comparisons to build up history.");
    dialogs.ExpectMessage(wxID_OK, "History Empty",
                          "No comparison history found.\n\nRun a comparison first - results are saved automatically.");
    dialogs.ExpectMessage(wxID_OK, "Info", "History is already empty.");
    for (int id : {kIdClearHistory, kIdChangeHeatmap, kIdDiffOfDiffs, kIdRestoreFromHistory, kIdClearHistory})
      GuiTest::SendMenu(frame, id);
  }
  // The sessions' sources, rows and file instances went with them.
  const std::string count = TestKit::RunShell("sqlite3 " + TestKit::ShellQuote(dir / "history.db") +
                                              " 'SELECT (SELECT count(*) FROM session_sources) + (SELECT count(*) "
                                              "FROM results) + (SELECT count(*) FROM file_instances);'")
                                .out;
  EXPECT_EQ(count, "0\n");
  EXPECT_EQ(frame->allResults.size(), 3u);  // the window's rows stay
}

// An abort trigger on the kept session makes one of the two deletes fail. The message reports 1
// failure out of 2, and only the kept session remains.
TEST_F(MainFrameHistoryTest, ClearingSaysHowManySessionsCouldNotBeDeleted) {
  MakeFrame();
  const int64_t kept = frame->resultDatabase.RecordComparison({SourceLocation(dir / "a")}, {StoredRow("k.txt", 1)});
  frame->resultDatabase.RecordComparison({SourceLocation(dir / "b")}, {StoredRow("g.txt", 1)});
  const std::string trigger = "CREATE TRIGGER refuse BEFORE DELETE ON sessions WHEN OLD.id = " + std::to_string(kept) +
                              " BEGIN SELECT RAISE(ABORT, 'kept'); END;";
  ASSERT_EQ(TestKit::RunShell("sqlite3 " + TestKit::ShellQuote(dir / "history.db") + " " + TestKit::ShellQuote(trigger))
                .exitCode,
            0);
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_YES, "Clear History", ClearHistoryQuestion(2));
  dialogs.ExpectMessage(wxID_OK, "Clear History Failed", ClearHistoryFailedText(1, 2));
  GuiTest::SendMenu(frame, kIdClearHistory);
  const std::vector<StoredSession> left = Sessions();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].id, kept);
}

// Identity matching is on before the first restore. The cases check a third button disabled with 4
// sources, all buttons off with no rows, and all on with 3 sources and 1 row. Every restore must
// empty the identity groups and show the normal results view.
TEST_F(MainFrameHistoryTest, RestoredButtonsFollowTheRowsAndTheNumberOfSources) {
  MakeFrame();
  frame->matchByIdentity->SetValue(true);  // the window shows identity groups before the first restore
  RunToEnd({dir / "a", dir / "b"});
  ASSERT_FALSE(frame->allIdentityResults.empty());
  ASSERT_TRUE(frame->identityList->GetFirstItem().IsOk());
  // Repeats a's location count times; only the number of sources matters to the buttons.
  auto sources = [&](size_t count) { return std::vector<SourceLocation>(count, SourceLocation(dir / "a")); };
  struct Case {
    size_t sourceCount;
    size_t rowCount;
  };
  const Case cases[] = {{4, 2}, {2, 0}, {3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sourceCount) + " sources, " + std::to_string(c.rowCount) + " rows");
    std::vector<ComparisonResult> rows;
    for (size_t i = 0; i < c.rowCount; ++i) rows.push_back(StoredRow("f" + std::to_string(i), c.sourceCount));
    const int64_t id = frame->resultDatabase.RecordComparison(sources(c.sourceCount), rows);
    ASSERT_GE(id, 0);
    ScriptedDialogs dialogs;
    dialogs.ExpectDialog(Choose(id));
    GuiTest::SendMenu(frame, kIdRestoreFromHistory);
    EXPECT_EQ(frame->allResults.size(), c.rowCount);
    EXPECT_EQ(frame->lastSources.size(), c.sourceCount);
    EXPECT_EQ(frame->resultsModel->TopLevel().empty(), c.rowCount == 0);
    CheckResultButtons(c.rowCount > 0, c.sourceCount);
    EXPECT_EQ(Status(), RestoredStatusText(c.rowCount, id));
    EXPECT_TRUE(frame->allIdentityResults.empty());
    EXPECT_TRUE(frame->shownIdentityResults.empty());
    EXPECT_FALSE(frame->identityList->GetFirstItem().IsOk());
    EXPECT_TRUE(frame->resultsView->IsShown());
    EXPECT_FALSE(frame->identityList->IsShown());
  }
}

// The first Restore is cancelled. The second drops the row tables after the choice and before the
// load, so the load fails. Neither may change the window's rows, sources or status.
TEST_F(MainFrameHistoryTest, AFailedLoadOrACancelledWindowKeepsTheWindowsRows) {
  MakeFrame();
  RunToEnd({dir / "a", dir / "b"});
  WaitForSessions(1);
  const int64_t stored = Sessions().front().id;
  const std::vector<std::string> paths = PathsOf(frame->allResults);
  const std::string status = Status();
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectDialog([](wxDialog&) { return wxID_CANCEL; });
    dialogs.ExpectDialog(Choose(stored, [&] {
      // The stored rows go before the load.
      TestKit::RunShell("sqlite3 " + TestKit::ShellQuote(dir / "history.db") +
                        " 'DROP TABLE file_instances; DROP TABLE results;'");
    }));
    dialogs.ExpectMessage(wxID_OK, "Error");
    GuiTest::SendMenu(frame, kIdRestoreFromHistory);
    GuiTest::SendMenu(frame, kIdRestoreFromHistory);
    // Index 2 is the error message, after the cancelled window at 0 and the chooser at 1.
    EXPECT_EQ(dialogs.SeenDialogs().at(2).message.rfind("Failed to load session from history:\n", 0), 0u);
    EXPECT_NE(dialogs.SeenDialogs().at(2).message.find("results"), std::string::npos)
        << dialogs.SeenDialogs().at(2).message;
  }
  EXPECT_EQ(PathsOf(frame->allResults), paths);
  EXPECT_EQ(frame->lastSources.size(), 2u);
  EXPECT_EQ(Status(), status);
}

// The gated provider keeps the comparison running until the promise is set. A restore asked for
// during the run is refused, and so is one whose chooser starts a run while it is open.
TEST_F(MainFrameHistoryTest, NoRestoreWhileAComparisonRuns) {
  auto gate = std::make_shared<std::promise<void>>();
  std::shared_future<void> opened = gate->get_future().share();
  MainFrameServices services;
  services.makeProvider = [&](const SourceLocation&) { return std::make_unique<GatedProvider>(opened); };
  MakeFrame(services);
  const int64_t stored = frame->resultDatabase.RecordComparison({SourceLocation(dir / "c")}, {StoredRow("c.txt", 1)});
  SetSources({dir / "a", dir / "b"});
  GuiTest::SendButton(frame->compareButton);
  ASSERT_TRUE(frame->IsRunning());
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_OK, "Restore from History", kRestoreWhileRunningText);
    GuiTest::SendMenu(frame, kIdRestoreFromHistory);
  }
  gate->set_value();
  WaitForIdle();

  // A run that starts while the history window is open (the live watch, a console) wins too.
  gate = std::make_shared<std::promise<void>>();
  opened = gate->get_future().share();
  {
    ScriptedDialogs dialogs;
    // Compare is clicked from inside the open chooser, so the run starts before the restore would
    // load. The restore is then refused, and the rows end up those of the run over a and b, not
    // those of the stored session for c.
    dialogs.ExpectDialog(Choose(stored, [&] { GuiTest::SendButton(frame->compareButton); }));
    dialogs.ExpectMessage(wxID_OK, "Restore from History", kRestoreWhileRunningText);
    GuiTest::SendMenu(frame, kIdRestoreFromHistory);
  }
  gate->set_value();
  WaitForIdle();
  EXPECT_EQ(PathsOf(frame->allResults), (std::vector<std::string>{"only-a.txt", "same.txt", "x.txt"}));
  ASSERT_EQ(frame->lastSources.size(), 2u);
  EXPECT_EQ(frame->lastSources[1].location, dir / "b");
}

// The history path points at a text file, so the database fails to open. Restore, the heatmap and
// Diff of Diffs each show their message, and Clear History shows none, since only three messages
// are scripted for four commands.
TEST_F(MainFrameHistoryTest, WithoutAHistoryDatabaseEachCommandSaysSoOrDoesNothing) {
  WriteFile(dir / "not-a-database", "just text, no SQLite file\n");
  MainFrameServices services;
  services.historyPath = dir / "not-a-database";
  MakeFrame(services);
  ASSERT_FALSE(frame->resultDatabase.IsOpen());
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Error", "History database is not available.");
  dialogs.ExpectMessage(wxID_OK, "Change Heatmap",
                        "No comparison history database is open.\n\nRun a few comparisons first — results are stored "
                        "automatically and the heatmap will show which files change most often.");
  dialogs.ExpectMessage(wxID_OK, "Diff of Diffs",
                        "No comparison history database is open.\n\nRun comparisons first to build up history, then "
                        "use Diff of Diffs to compare any two historical sessions.");
  for (int id : {kIdRestoreFromHistory, kIdChangeHeatmap, kIdClearHistory, kIdDiffOfDiffs}) GuiTest::SendMenu(frame, id);
}

}  // namespace
}  // namespace Tarnwell
