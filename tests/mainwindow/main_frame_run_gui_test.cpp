// A comparison run through the main window's command table: start, worker, progress, close.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <string>

#include "cli/collab_session.h"
#include "core/comparison_status.h"
#include "core/event_bus.h"
#include "dialogs/alignment_dialog.h"
#include "dialogs/directory_input_panel.h"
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
using TestKit::MessageTestServer;
using TestKit::WriteFile;

// A provider whose listing takes a while, as a remote source's does.
class SlowProvider : public ISourceProvider {
 public:
  // The flag tells the test that listing has begun. The 300 ms sleep keeps the worker inside
  // ListFiles while the test acts, and the empty result adds no rows.
  explicit SlowProvider(std::atomic<bool>* started) : started_(started) {}
  std::vector<FileInfo> ListFiles(const SourceLocation&, const ScanOptions&, ProgressCallback) override {
    started_->store(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return {};
  }
  // No file paths and no content comparison, so a run over this provider only lists.
  std::string GetFilePath(const SourceLocation&, const std::string&) override { return {}; }
  bool CanCompareContent() override { return false; }
  std::string GetName() override { return "slow"; }

 private:
  std::atomic<bool>* started_;
};

class MainFrameRunTest : public TestKit::MainFrameWindowTest {
 protected:
  // Starts a run by clicking the compare button, the same path a user's click takes.
  void Compare() { GuiTest::SendButton(frame->compareButton); }
};

TEST_F(MainFrameRunTest, ARunOfTwoFoldersStoresItsRowsAndTheSkippedLink) {
  WriteFile(dir / "a/same.txt", "same\n");
  WriteFile(dir / "a/only-a.txt", "a\n");
  WriteFile(dir / "b/same.txt", "same\n");
  // A relative link inside b pointing at same.txt. The scan must skip it and list its absolute
  // path in the message.
  ASSERT_EQ(symlink("same.txt", (dir / "b/link.txt").c_str()), 0);
  MakeFrame();
  frame->inputPanel->SetSources({SourceLocation(dir / "a"), SourceLocation(dir / "b")});

  std::map<std::string, std::string> startedEvent;
  int subscription = EventBus::Instance().Subscribe("comparison_started", [&](const BusEvent& event) {
    startedEvent = event.data;
  });
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Symbolic Links Skipped",
                        "The following 1 symbolic link(s) were skipped during scanning:\n\n" + (dir / "b/link.txt") +
                            "\n\nSymbolic links are skipped to prevent infinite loops and unintended traversal into "
                            "system directories.");
  Compare();
  // Right after the click, the run is in progress: compare is off, stop is on, and every result
  // button waits for rows.
  EXPECT_FALSE(frame->compareButton->IsEnabled());
  EXPECT_TRUE(frame->stopButton->IsEnabled());
  for (wxButton* button : frame->resultButtons) EXPECT_FALSE(button->IsEnabled());
  // The shared status store already reports the run at 0 percent with both sources as local.
  ComparisonStatus status = ComparisonStatusStore::Instance().Get();
  EXPECT_EQ(status.state, "comparing");
  EXPECT_EQ(status.running, 1);
  EXPECT_EQ(status.progressPercent, 0);
  EXPECT_EQ(status.sourceKinds, (std::vector<std::string>{"local", "local"}));
  // Bus event values are strings, so the count and the flag are compared as text.
  EXPECT_EQ(startedEvent["source_count"], "2");
  EXPECT_EQ(startedEvent["deep_compare"], "true");
  EXPECT_EQ(startedEvent["mode"], "path");

  ASSERT_TRUE(PumpUntil([&] { return Idle(); }));
  EventBus::Instance().Unsubscribe(subscription);
  EXPECT_FALSE(frame->stopButton->IsEnabled());
  EXPECT_EQ(frame->allResults.size(), 2u);  // only-a.txt and same.txt; the link is not listed
  EXPECT_EQ(frame->runProgress.SkippedSymlinks(), (std::vector<std::string>{dir / "b/link.txt"}));
  EXPECT_TRUE(frame->resultButtons[0]->IsEnabled());
  EXPECT_TRUE(frame->resultButtons[2]->IsEnabled());  // the three-way merge, for two sources
  GuiTest::SaveScreenshot(frame, "main_window_after_run");
}

TEST_F(MainFrameRunTest, TheWindowStartsWithTwoEmptySourcesAndTakesMore) {
  MakeFrame();
  EXPECT_EQ(frame->inputPanel->GetSources().size(), 2u);
  // The add button is found by its label.
  wxWindow* add = frame->FindWindowByLabel(wxS("+ Add Source"), frame);
  ASSERT_NE(add, nullptr);
  GuiTest::SendButton(add);
  EXPECT_EQ(frame->inputPanel->GetSources().size(), 3u);
  EXPECT_TRUE(Idle());
  EXPECT_FALSE(frame->stopButton->IsEnabled());
  for (wxButton* button : frame->resultButtons) EXPECT_FALSE(button->IsEnabled());
}

TEST_F(MainFrameRunTest, AnIncompleteSourceListIsRefusedWithoutAStart) {
  MakeFrame();
  // Only one source is given. Validation names the second, empty slot, shows the error box, and
  // starts no worker.
  frame->inputPanel->SetSources({SourceLocation(dir.Path())});
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Validation Error", "Source 2: Path cannot be empty");
  Compare();
  EXPECT_EQ(started, 0);
  EXPECT_TRUE(Idle());
  EXPECT_EQ(frame->workerThread, nullptr);
}

TEST_F(MainFrameRunTest, AnAcceptedAlignmentIsAskedOnceAndUsedAgain) {
  // The same tree, once one folder deeper.
  for (const char* name : {"src/main.cpp", "src/util.cpp", "src/util.h", "docs/guide.md", "docs/api.md", "README"}) {
    WriteFile(dir / (std::string("a/release/project/") + name), std::string(name) + "\n");
    WriteFile(dir / (std::string("b/project/") + name), std::string(name) + "\n");
  }
  MakeFrame();
  frame->enableAlignment->SetValue(true);  // the fixture turns it off
  frame->inputPanel->SetSources({SourceLocation(dir / "a"), SourceLocation(dir / "b")});
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectDialog([](wxDialog& dialog) {
      dialog.Show();
      GuiTest::SaveScreenshot(&dialog, "alignment_dialog");
      dialog.Hide();
      // Setting skipped to 0 and returning OK stands for accepting the proposed alignment.
      static_cast<AlignmentDialog&>(dialog).skipped = 0;  // what "Use Alignment" does
      return wxID_OK;
    });
    Compare();
  }
  EXPECT_EQ(frame->alignment.AlignedPaths().size(), 2u);
  ASSERT_TRUE(PumpUntil([&] { return Idle(); }));
  // The run compared the aligned subfolder, not the folder that was typed.
  EXPECT_EQ(frame->lastSources[0].location, frame->alignment.AlignedPaths()[0]);
  EXPECT_EQ(frame->allResults.size(), 6u);

  // A dialog shown here would fail the test. The accepted alignment is reused for the same sources
  // without asking again.
  ScriptedDialogs none;  // the same sources again: no question
  Compare();
  EXPECT_EQ(Status(), "Starting comparison...");
  ASSERT_TRUE(PumpUntil([&] { return Idle(); }));
  EXPECT_EQ(frame->lastSources[0].location, frame->alignment.AlignedPaths()[0]);
}

TEST_F(MainFrameRunTest, AConnectedSessionHearsOfTheStart) {
  // The session file under XDG_DATA_HOME points the session at this test server, which stands in
  // for the broker's socket.
  MessageTestServer broker(RuntimeSocketPath("broker"));
  WriteFile(std::string(std::getenv("XDG_DATA_HOME")) + "/Tarnwell/collab_session.json",
            R"({"session_id": "s-1", "pipe_name": ")" + RuntimeSocketPath("broker") + "\"}");
  auto session = std::make_shared<CollabSession>(dir / "no-broker");
  ASSERT_TRUE(session->Start("GUI"));
  WriteFile(dir / "a/x", "1");
  WriteFile(dir / "b/x", "2");
  MakeFrame();
  frame->collabSession = session;
  frame->inputPanel->SetSources({SourceLocation(dir / "a"), SourceLocation(dir / "b")});
  frame->deepComparison->SetValue(false);
  Compare();
  // Index 1 is the message checked for the start notice, and it must carry the unticked deep
  // comparison as false.
  std::vector<std::string> messages = broker.WaitForMessages(2);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[1].find("\"COMPARISON_STARTED\""), std::string::npos) << messages[1];
  EXPECT_NE(messages[1].find("\"deep_compare\":false"), std::string::npos) << messages[1];
  // Lets the worker finish before teardown.
  PumpUntil([&] { return Idle(); });
}

TEST_F(MainFrameRunTest, ClosingDuringARunStopsAndJoinsTheWorker) {
  std::atomic<bool> listing{false};
  MainFrameServices services;
  // Every source gets the slow provider, so Close arrives while the worker is still listing.
  services.makeProvider = [&](const SourceLocation&) { return std::make_unique<SlowProvider>(&listing); };
  MakeFrame(services);
  std::filesystem::create_directories(dir / "a");  // two folders: the same one twice would be asked about
  std::filesystem::create_directories(dir / "b");
  frame->inputPanel->SetSources({SourceLocation(dir / "a"), SourceLocation(dir / "b")});
  Compare();
  ASSERT_TRUE(PumpUntil([&] { return listing.load(); }));
  wxWindowID id = frame->GetId();
  frame->Close();
  // The pointer is dropped so that the fixture does not touch a destroyed window. Its id no longer
  // being found shows that Close completed during the run.
  frame = nullptr;
  EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindWindowById(id) == nullptr; }));
}

}  // namespace
}  // namespace Tarnwell
