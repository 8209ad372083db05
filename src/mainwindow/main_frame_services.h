#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/nway_comparison_engine.h"
#include "platform/launcher.h"
#include "platform/task_scheduler.h"
#include "platform/taskbar_progress.h"
#include "tools/model/auto_updater.h"

namespace Tarnwell {

class CollabSession;

// What the main window is built over: where its stores live and how it reaches sources and the
// desktop. The application passes the user's own; tests pass fakes and temp folders.
struct MainFrameServices {
  // Makes each source's provider for the runs; empty: the provider factory.
  NWayComparisonEngine::ProviderMaker makeProvider;
  std::string historyPath;     // the comparison-history database
  std::string sessionsFolder;  // saved sessions and the auto-save session
  std::string bookmarksPath;   // N-way bookmarks
  std::shared_ptr<Launcher> launcher;
  std::shared_ptr<TaskbarProgress> taskbar;  // empty: no taskbar bar
  // The window's collaboration session, joined while the window lives (empty: none), and how
  // long the window waits between attempts to join it again after losing its broker.
  std::shared_ptr<CollabSession> collabSession;
  std::chrono::milliseconds collabRetryInterval{10000};
  // Where the user guide is looked for; empty: the executable's folder.
  std::string programFolder;
  // The scheduler that Scheduled Scripts manages; empty: CreateSystemTaskScheduler().
  std::function<std::unique_ptr<TaskScheduler>()> makeTaskScheduler;
  // How the update bar applies an offered update; empty: AutoUpdater::Run.
  UpdateRunner runUpdate;

  // The user's own: the provider factory, the per-user history and bookmark files, "./sessions"
  // xdg-open and the desktop's taskbar; no collaboration session (the application adds it).
  static MainFrameServices ForUser();
};

}  // namespace Tarnwell
