#pragma once
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dataview.h>
#include <wx/menu.h>
#include <wx/stattext.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/event_bus.h"
#include "dialogs/directory_input_panel.h"
#include "fakes/recording_taskbar.h"
#include "gui_support/gui_test.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/results_model.h"
#include "platform/gui/text_edge.h"
#include "support/test_support.h"

namespace Tarnwell::TestKit {

// A main window over temp folders, and what its command tests look at.
class MainFrameWindowTest : public ::testing::Test {
 protected:
  MainFrame* MakeFrame(MainFrameServices services = {}) {
    if (services.historyPath.empty()) services.historyPath = dir / "history.db";
    if (services.sessionsFolder.empty()) services.sessionsFolder = dir / "sessions";
    services.bookmarksPath = dir / "bookmarks.json";
    services.taskbar = taskbar;
    frame = new MainFrame(std::move(services));
    frame->Show();
    frame->enableAlignment->SetValue(false);
    GuiTest::Pump();
    started = 0;
    subscription = EventBus::Instance().Subscribe("comparison_started", [this](const BusEvent&) { ++started; });
    return frame;
  }
  void TearDown() override {
    EventBus::Instance().Unsubscribe(subscription);
    if (frame) frame->Destroy();
    GuiTest::Pump();
  }

  void SetSources(const std::vector<std::string>& folders) {
    std::vector<SourceLocation> sources;
    for (const std::string& folder : folders) sources.emplace_back(folder);
    frame->inputPanel->SetSources(sources);
  }
  bool Idle() { return frame->compareButton->IsEnabled() && !frame->IsRunning(); }
  void WaitForIdle() {
    ASSERT_TRUE(GuiTest::PumpUntil([&] { return Idle(); }));
    GuiTest::Pump();
  }
  // A run of the folders, from the Compare button until the window is idle again.
  void RunToEnd(const std::vector<std::string>& folders) {
    SetSources(folders);
    GuiTest::SendButton(frame->compareButton);
    WaitForIdle();
  }
  // Runs first to the end, then starts a run of next and returns while it is under way: the
  // first folder of next gets 2,000 files, so that the run cannot end before the caller looks.
  void StartRunAfter(const std::vector<std::string>& first, const std::vector<std::string>& next) {
    for (int i = 0; i < 2000; ++i) TestKit::WriteFile(next[0] + "/f" + std::to_string(i), "c");
    for (size_t i = 1; i < next.size(); ++i) TestKit::WriteFile(next[i] + "/f0", "c");
    RunToEnd(first);
    SetSources(next);
    GuiTest::SendButton(frame->compareButton);
  }
  // Selects the result row of relativePath in the flat results view.
  void SelectResult(const std::string& relativePath) {
    frame->flatView->SetValue(true);
    frame->RefreshResults();
    wxDataViewItemArray items;
    frame->resultsModel->GetResultItems(items);
    for (const wxDataViewItem& item : items) {
      if (frame->resultsModel->GetResult(item)->relativePath == relativePath) frame->resultsView->Select(item);
    }
    ASSERT_NE(frame->GetSelectedResult(), nullptr) << relativePath;
    ASSERT_EQ(frame->GetSelectedResult()->relativePath, relativePath);
  }
  // Runs the loop for a while, handling timers, watchers and queued calls.
  void PumpFor(std::chrono::milliseconds span) {
    auto end = std::chrono::steady_clock::now() + span;
    GuiTest::PumpUntil([&] { return std::chrono::steady_clock::now() >= end; }, span + std::chrono::seconds(5));
  }
  // A checkable menu entry set to checked and its command sent, as a click does.
  void SendCheck(int id, bool checked) {
    frame->GetMenuBar()->Check(id, checked);
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetInt(checked ? 1 : 0);
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
  }
  std::string Status() { return FromWx(frame->statusLabel->GetLabel()); }
  // The results shown as a flat list, with the row of path the only one selected.
  void SelectRow(const std::string& path) {
    frame->flatView->SetValue(true);
    frame->RefreshResults();
    wxDataViewItemArray items;
    frame->resultsModel->GetResultItems(items);
    for (const wxDataViewItem& item : items)
      if (frame->resultsModel->GetResult(item)->relativePath == path) frame->resultsView->Select(item);
    ASSERT_NE(frame->GetSelectedResult(), nullptr) << path;
  }

  ScopedTempDir dir;
  ScopedWorkingDirectory cwd{dir.Path()};  // what the window writes beside itself (the theme file)
  std::shared_ptr<RecordingTaskbar> taskbar = std::make_shared<RecordingTaskbar>();
  MainFrame* frame = nullptr;
  int started = 0;  // runs started since the frame was made
  int subscription = 0;
};

}  // namespace Tarnwell::TestKit
