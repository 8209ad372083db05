// The state the window starts in: the last auto-saved source list and options.
#include <wx/checkbox.h>

#include "dialogs/directory_input_panel.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/model/saved_sessions.h"

namespace Tarnwell {

void MainFrame::RestoreAutoSavedSession() {
  SessionData session;
  if (!sessionManager.ReadSession("autosave", session) || session.sourcePaths.empty()) return;
  inputPanel->SetSources(SourcesOfSession(session));
  deepComparison->SetValue(session.deepComparison);
  ignoreCase->SetValue(session.ignoreCase);
}

}  // namespace Tarnwell
