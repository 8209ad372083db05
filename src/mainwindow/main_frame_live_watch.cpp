// Live watch: a change below a watched source folder re-runs the comparison after 1500 ms of
// quiet. What is watched and which changes count is decided in model/live_watch.
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include "core/logger.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/main_frame_ids.h"
#include "mainwindow/model/live_watch.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

constexpr int kQuietPeriodMs = 1500;

bool OnlyTouchesStateFiles(const wxFileSystemWatcherEvent& event, const ProgramStateFiles& stateFiles) {
  if (event.GetChangeType() & (wxFSW_EVENT_WARNING | wxFSW_EVENT_ERROR)) return false;  // changes may be lost
  if (!stateFiles.Contains(FromWx(event.GetPath().GetFullPath()))) return false;
  return event.GetChangeType() != wxFSW_EVENT_RENAME || stateFiles.Contains(FromWx(event.GetNewPath().GetFullPath()));
}

}  // namespace

void MainFrame::OnToggleLiveWatch(wxCommandEvent& event) {
  if (!event.IsChecked()) {
    StopLiveWatch();
    SetStatus("Live Watch stopped.", -1);
    return;
  }
  if (lastSources.empty()) {
    wxMessageBox(wxS("Run a comparison first, then enable Live Watch to auto-refresh when files change."),
                 wxS("Live Watch"), wxOK | wxICON_INFORMATION, this);
    if (wxMenuBar* bar = GetMenuBar()) bar->Check(kIdToggleLiveWatch, false);
    return;
  }
  StartLiveWatch();
  SetStatus("Live Watch active \u2014 comparison will auto-refresh on file changes.", -1);
}

void MainFrame::StartLiveWatch() {
  StopLiveWatch();
  fileWatcher = new wxFileSystemWatcher;
  fileWatcher->SetOwner(this);
  for (const std::string& folder : WatchedFolders(lastSources)) {
    bool added = false;
    {
      wxLogNull quiet;  // the toolkit would show its own error box; the warning below says it
      added = fileWatcher->AddTree(wxFileName::DirName(ToWx(folder)),
                                   wxFSW_EVENT_CREATE | wxFSW_EVENT_DELETE | wxFSW_EVENT_RENAME | wxFSW_EVENT_MODIFY);
    }
    if (!added) Logger::Instance().Warning("MainFrame: Live Watch could not watch " + folder);
  }
  stateFiles = std::make_unique<ProgramStateFiles>(
      ProgramStateFiles::Of(sessionManager.GetAutoSavePath(), services.historyPath));
  watchTimer = new wxTimer(this, kIdWatchTimer);
  changePending = false;
}

void MainFrame::StopLiveWatch() {
  if (watchTimer != nullptr) {
    watchTimer->Stop();
    delete watchTimer;
    watchTimer = nullptr;
  }
  delete fileWatcher;
  fileWatcher = nullptr;
  stateFiles.reset();
  changePending = false;
}

void MainFrame::OnWatchedFileChanged(wxFileSystemWatcherEvent& event) {
  if (watchTimer == nullptr) return;
  // The program's own state files change after every run; counting them would re-run forever.
  if (stateFiles && OnlyTouchesStateFiles(event, *stateFiles)) return;
  changePending = true;
  watchTimer->StartOnce(kQuietPeriodMs);
}

void MainFrame::OnWatchTimer(wxTimerEvent&) {
  if (!changePending) return;
  if (IsRunning()) {
    watchTimer->StartOnce(kQuietPeriodMs);  // one run at a time: try again once it has ended
    return;
  }
  changePending = false;
  wxCommandEvent compare(wxEVT_BUTTON, kIdCompare);
  OnCompare(compare);
}

}  // namespace Tarnwell
