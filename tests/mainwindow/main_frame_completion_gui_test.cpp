// Whole runs of the main window over temp folders: what a finished, stopped or failed run
// shows and hands on.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dataview.h>
#include <wx/gauge.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/treelist.h>

#include <atomic>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>

#include "cli/automation_state.h"
#include "cli/collab_session.h"
#include "cli/shared_state_file.h"
#include "core/comparison_status.h"
#include "core/event_bus.h"
#include "dialogs/directory_input_panel.h"
#include "engine/comparison_history.h"
#include "engine/session_manager.h"
#include "fakes/held_provider.h"
#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "mainwindow/main_frame_window_fixture.h"
#include "platform/gui/text_edge.h"
#include "platform/message_socket.h"
#include "sources/local_file_provider.h"
#include "support/message_test_server.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using GuiTest::PumpUntil;
using GuiTest::ScriptedDialogs;
using TestKit::HeldProvider;
using TestKit::ReadFile;
using TestKit::MessageTestServer;
using TestKit::WriteFile;

// The local folder provider, telling the run of a failing source first.
class ComplainingProvider : public LocalFileProvider {
 public:
  // Sends one ERROR line naming the source through the progress callback, then lists the folder as
  // the base provider does, so the run still gets the real files while also collecting a source
  // error for every source it scans.
  std::vector<FileInfo> ListFiles(const SourceLocation& source, const ScanOptions& options,
                                  ProgressCallback progress) override {
    Report(progress, "ERROR: Source " + source.location + " answered late", -1);
    return LocalFileProvider::ListFiles(source, options, progress);
  }
};

// Each test writes folders under dir, builds the frame with MakeFrame (optionally with services
// that replace the provider or launcher), runs a comparison and then inspects widgets, the shared
// singletons and the files the run leaves behind.
class MainFrameCompletionTest : public TestKit::MainFrameWindowTest {
 protected:
  // Joining the history save thread after the run makes sure the history database has been written
  // before StoredRuns reads it; otherwise a check could find no rows only because the thread had
  // not finished.
  void Run(const std::vector<std::string>& folders) {
    RunToEnd(folders);  // its last pump handles the queued page selection
    if (frame->historySaveThread.joinable()) frame->historySaveThread.join();
  }
  // Opens history.db under dir through a second ComparisonHistory and returns the sessions listed
  // in it, so the checks see what reached the file rather than the frame's in-memory state.
  std::vector<StoredSession> StoredRuns() {
    ComparisonHistory history;  // a connection of its own on the window's file
    EXPECT_TRUE(history.Open(dir / "history.db"));
    return history.WithDatabase([](ResultDatabase& db) { return db.ListSessions(); });
  }
  // Asks a SessionManager over dir/sessions for the auto-save path, which is the file the frame's
  // auto-save is expected to write.
  std::string AutoSavePath() { return SessionManager(dir / "sessions").GetAutoSavePath(); }
};

// Worked numbers: a holds diff.txt "one\n" (4 B) and only-a.txt "a\n" (2 B), so 2 files and 6 B; b
// holds diff.txt "two\n", so 1 file and 4 B. That gives two rows: diff.txt different and
// only-a.txt missing.
TEST_F(MainFrameCompletionTest, AFinishedRunReportsItsCountsAndHandsTheRunOn) {
  WriteFile(dir / "a/diff.txt", "one\n");
  WriteFile(dir / "b/diff.txt", "two\n");
  WriteFile(dir / "a/only-a.txt", "a\n");
  MakeFrame();
  std::map<std::string, std::string> event;
  int subscription =
      EventBus::Instance().Subscribe("comparison_complete", [&](const BusEvent& published) { event = published.data; });
  Run({dir / "a", dir / "b"});
  EventBus::Instance().Unsubscribe(subscription);

  EXPECT_TRUE(Status().starts_with("Comparison complete (")) << Status();
  EXPECT_TRUE(Status().ends_with("s) - 2 items: 1 different, 0 minor, 0 identical, 1 missing")) << Status();
  // The second status field shows each source's file count and byte total, separated by a bar, in
  // source order.
  EXPECT_EQ(FromWx(frame->GetStatusBar()->GetStatusText(1)), "2 file(s), 6 B  |  1 file(s), 4 B");
  EXPECT_EQ(frame->progressGauge->GetValue(), 100);
  EXPECT_EQ(frame->resultsNotebook->GetSelection(), 1);
  EXPECT_TRUE(frame->resultButtons[0]->IsEnabled());
  EXPECT_TRUE(frame->resultButtons[1]->IsEnabled());
  EXPECT_TRUE(frame->resultButtons[2]->IsEnabled());  // two sources
  ASSERT_TRUE(taskbar->bar.has_value());
  EXPECT_EQ(*taskbar->bar, std::make_pair(int64_t{2}, int64_t{2}));  // every row differs or is missing

  ComparisonStatus status = ComparisonStatusStore::Instance().Get();
  EXPECT_EQ(status.state, "complete");
  EXPECT_EQ(status.running, 0);
  EXPECT_EQ(status.progressPercent, 100);
  EXPECT_EQ(status.counters, (std::array<int32_t, 6>{0, 2, 0, 1, 1, 0}));
  EXPECT_EQ(event, (std::map<std::string, std::string>{
                       {"total_files", "2"}, {"identical", "0"}, {"different", "1"}, {"minor", "0"}, {"missing", "1"}}));
  EXPECT_EQ(AutomationState::Instance().GetDifferentCount(), 1);
  EXPECT_EQ(AutomationState::Instance().GetMissingCount(), 1);
  // The shared state file must record that this run came from the GUI.
  EXPECT_NE(ReadFile(SharedStateFile::Instance().FilePath()).find("\"runBy\": \"GUI\""), std::string::npos);

  std::vector<StoredSession> runs = StoredRuns();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].resultCount, 2);
  SessionData autoSave;
  // The auto-save must parse back into a session that keeps the source paths, the types and the
  // deep comparison flag that were in effect for the run.
  ASSERT_TRUE(SessionManager::DeserializeSession(ReadFile(AutoSavePath()), autoSave));
  EXPECT_EQ(autoSave.name, "Auto-save");
  EXPECT_EQ(autoSave.sourcePaths, (std::vector<std::string>{dir / "a", dir / "b"}));
  EXPECT_EQ(autoSave.sourceTypes, (std::vector<std::string>{"local", "local"}));
  EXPECT_TRUE(autoSave.deepComparison);
  GuiTest::SaveScreenshot(frame, "completed_run");
}

// With two empty folders the run has no rows, so the result buttons stay off and no history entry
// is written, but an auto-save is still produced. Turning off deep comparison adds the quick
// compare tag to the status text.
TEST_F(MainFrameCompletionTest, ARunWithoutRowsStoresNoHistoryButStillAutoSaves) {
  std::filesystem::create_directories(dir / "a");
  std::filesystem::create_directories(dir / "b");
  MakeFrame();
  frame->deepComparison->SetValue(false);
  // The bar is set beforehand so the test can see that the run clears it when nothing differs.
  taskbar->bar = std::make_pair(int64_t{1}, int64_t{1});
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Source Errors");  // each empty source says so
  Run({dir / "a", dir / "b"});
  EXPECT_NE(dialogs.SeenDialogs().at(0).message.find("returned 0 files\n"), std::string::npos);
  EXPECT_TRUE(Status().ends_with("s) - 0 items: 0 different, 0 minor, 0 identical"
                                 "  [QUICK COMPARE - file content NOT verified]"))
      << Status();
  EXPECT_EQ(FromWx(frame->GetStatusBar()->GetStatusText(1)), "0 file(s), 0 B  |  0 file(s), 0 B");
  for (wxButton* button : frame->resultButtons) EXPECT_FALSE(button->IsEnabled());
  EXPECT_FALSE(taskbar->bar.has_value());
  EXPECT_TRUE(StoredRuns().empty());
  EXPECT_TRUE(std::filesystem::exists(AutoSavePath()));

  // With a total of zero, SetTaskbarProgress leaves no bar, whatever the done count is.
  frame->SetTaskbarProgress(3, 0);  // no total: no bar either
  EXPECT_FALSE(taskbar->bar.has_value());
}

// Four folders each hold the same identical file. Every source goes through ComplainingProvider,
// so its error lines are gathered into one Source Errors dialog, and with more than three sources
// the third result button stays disabled.
TEST_F(MainFrameCompletionTest, FourSourcesLeaveTheThirdResultButtonOffAndSourceErrorsAreListed) {
  for (const char* name : {"a", "b", "c", "d"}) WriteFile(dir / (std::string(name) + "/same.txt"), "same\n");
  MainFrameServices services;
  services.makeProvider = [](const SourceLocation&) { return std::make_unique<ComplainingProvider>(); };
  MakeFrame(services);
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Source Errors");
  Run({dir / "a", dir / "b", dir / "c", dir / "d"});
  ASSERT_EQ(dialogs.SeenDialogs().size(), 1u);
  const std::string& errors = dialogs.SeenDialogs()[0].message;
  EXPECT_TRUE(errors.starts_with("One or more sources encountered errors:\n\n")) << errors;
  // Checking the line for the last source, d, shows that the error list covers the sources after
  // the first as well.
  EXPECT_NE(errors.find("ERROR: Source " + (dir / "d") + " answered late\n"), std::string::npos) << errors;
  EXPECT_TRUE(frame->resultButtons[0]->IsEnabled());
  EXPECT_TRUE(frame->resultButtons[1]->IsEnabled());
  EXPECT_FALSE(frame->resultButtons[2]->IsEnabled());
  EXPECT_FALSE(taskbar->bar.has_value());  // nothing differs
}

// The two copies of notes.txt hold the same 100 lines, one with CRLF and one with LF endings. When
// the user answers Yes to the normalize prompt, source a's file is rewritten to the LF bytes, and
// the summary reports 1 file checked and 1 file normalized.
TEST_F(MainFrameCompletionTest, TheLineEndingOfferRewritesTheCrLfCopyWhenTheUserAgrees) {
  std::string crlf, lf;
  for (int i = 0; i < 100; ++i) {
    crlf += "line " + std::to_string(i) + "\r\n";
    lf += "line " + std::to_string(i) + "\n";
  }
  WriteFile(dir / "a/notes.txt", crlf);
  WriteFile(dir / "b/notes.txt", lf);
  MakeFrame();
  frame->autoNormalizeEOL->SetValue(true);
  frame->deepComparison->SetValue(false);  // a content check would class the pair as minor
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_YES, "Normalize Line Endings",
                        "Auto-Normalize will rewrite source files with mixed or Windows line endings to Unix (\\n) "
                        "format.\n\nThis modifies files on disk. Continue?");
  dialogs.ExpectMessage(wxID_OK, "Line Ending Auto-Fix",
                        "Auto-Normalize Complete!\n\nFiles checked: 1\nFiles normalized: 1\n\nAll line endings have "
                        "been converted to Unix format (\\n).");
  Run({dir / "a", dir / "b"});
  EXPECT_EQ(ReadFile(dir / "a/notes.txt"), lf);
  EXPECT_EQ(frame->allResults.size(), 1u);  // the rows keep what the run found

  // In the second run the prompt is answered No, so the CRLF file written again just before the
  // run must stay as it is.
  ScriptedDialogs declined;
  WriteFile(dir / "a/notes.txt", crlf);
  declined.ExpectMessage(wxID_NO, "Normalize Line Endings");
  Run({dir / "a", dir / "b"});
  EXPECT_EQ(ReadFile(dir / "a/notes.txt"), crlf);
}

// The provider factory reads fail by reference: the first run succeeds and leaves one row, and the
// second throws from makeProvider, which must end in the failure dialog with the exception text as
// Details.
TEST_F(MainFrameCompletionTest, AFailedRunKeepsThePreviousRowsAndSaysSo) {
  WriteFile(dir / "a/x.txt", "x\n");
  WriteFile(dir / "b/x.txt", "y\n");
  bool fail = false;
  MainFrameServices services;
  services.makeProvider = [&fail](const SourceLocation&) -> std::unique_ptr<ISourceProvider> {
    if (fail) throw std::runtime_error("the source went away");
    return std::make_unique<LocalFileProvider>();
  };
  MakeFrame(services);
  Run({dir / "a", dir / "b"});
  ASSERT_EQ(frame->allResults.size(), 1u);

  fail = true;
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Comparison Failed",
                        "The comparison could not be completed.\n\nPlease check that all sources are accessible and "
                        "correctly configured.\n\nDetails: the source went away");
  Run({dir / "a", dir / "b"});
  EXPECT_EQ(Status(), "Comparison failed");
  EXPECT_EQ(FromWx(frame->GetStatusBar()->GetStatusText(0)), "Comparison failed");
  // The row from the earlier successful run is still there after the failure.
  EXPECT_EQ(frame->allResults.size(), 1u);
  EXPECT_FALSE(frame->stopButton->IsEnabled());
  ComparisonStatus status = ComparisonStatusStore::Instance().Get();
  EXPECT_EQ(status.state, "failed");
  EXPECT_EQ(status.running, 0);
}

// HeldProvider waits for release. cancelRequested is set before release, so once the provider
// returns, the run finds the stop request and ends as stopped: no history entry and no auto-save.
TEST_F(MainFrameCompletionTest, AStoppedRunIsReportedAsStoppedAndNotKept) {
  WriteFile(dir / "a/x.txt", "x\n");
  WriteFile(dir / "b/x.txt", "y\n");
  std::atomic<bool> release{false};
  MainFrameServices services;
  services.makeProvider = [&release](const SourceLocation&) { return std::make_unique<HeldProvider>(&release); };
  MakeFrame(services);
  frame->inputPanel->SetSources({SourceLocation(dir / "a"), SourceLocation(dir / "b")});
  GuiTest::SendButton(frame->compareButton);
  frame->cancelRequested.store(1);  // what Stop does
  release.store(true);
  // Compare being enabled again means the run has ended; the history thread is joined only after
  // that, so StoredRuns sees the final state of the database.
  ASSERT_TRUE(PumpUntil([&] { return frame->compareButton->IsEnabled(); }));
  if (frame->historySaveThread.joinable()) frame->historySaveThread.join();
  EXPECT_TRUE(Status().starts_with("Comparison stopped (")) << Status();
  EXPECT_EQ(ComparisonStatusStore::Instance().Get().state, "stopped");
  EXPECT_EQ(ComparisonStatusStore::Instance().Get().running, 0);
  EXPECT_TRUE(StoredRuns().empty());
  EXPECT_FALSE(std::filesystem::exists(AutoSavePath()));
}

// The two files share content but not names. With match by identity on, the identity list replaces
// the results view, and the completion event reports zero for every count.
TEST_F(MainFrameCompletionTest, AnIdentityRunShowsTheIdentityListAndCountsNothing) {
  WriteFile(dir / "a/one.txt", "same\n");
  WriteFile(dir / "b/renamed.txt", "same\n");
  MakeFrame();
  frame->matchByIdentity->SetValue(true);
  std::map<std::string, std::string> event;
  int subscription =
      EventBus::Instance().Subscribe("comparison_complete", [&](const BusEvent& published) { event = published.data; });
  Run({dir / "a", dir / "b"});
  EventBus::Instance().Unsubscribe(subscription);
  EXPECT_TRUE(Status().starts_with("Identity comparison complete - ")) << Status();
  EXPECT_FALSE(frame->resultsView->IsShown());
  EXPECT_TRUE(frame->identityList->IsShown());
  EXPECT_EQ(frame->resultsNotebook->GetSelection(), 1);
  EXPECT_EQ(event, (std::map<std::string, std::string>{
                       {"total_files", "0"}, {"identical", "0"}, {"different", "0"}, {"minor", "0"}, {"missing", "0"}}));
  EXPECT_FALSE(frame->resultButtons[2]->IsEnabled());
  GuiTest::SaveScreenshot(frame, "identity_run");
}

TEST_F(MainFrameCompletionTest, AConnectedSessionHearsOfTheFinishedRunWithItsRows) {
  // The test broker listens on a runtime socket. The session file under XDG_DATA_HOME gives that
  // socket as the pipe name, and the session is started and then attached to the frame before the
  // run.
  MessageTestServer broker(RuntimeSocketPath("broker"));
  WriteFile(std::string(std::getenv("XDG_DATA_HOME")) + "/Tarnwell/collab_session.json",
            R"({"session_id": "s-1", "pipe_name": ")" + RuntimeSocketPath("broker") + "\"}");
  auto session = std::make_shared<CollabSession>(dir / "no-broker");
  ASSERT_TRUE(session->Start("GUI"));
  WriteFile(dir / "a/x", "1");
  WriteFile(dir / "b/x", "2");
  MakeFrame();
  frame->collabSession = session;
  Run({dir / "a", dir / "b"});
  // Only the third of the three messages received is checked. It must be the completion notice and
  // carry row x with the reason content differs (same size), since "1" and "2" are each one byte
  // long.
  std::vector<std::string> messages = broker.WaitForMessages(3);
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_NE(messages[2].find("\"COMPARISON_COMPLETE\""), std::string::npos) << messages[2];
  EXPECT_NE(messages[2].find(R"j({"f":"x","s":"Content differs (same size)"})j"), std::string::npos) << messages[2];
}

}  // namespace
}  // namespace Tarnwell
