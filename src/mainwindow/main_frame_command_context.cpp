// The copy of the window's state that a command on the selected row works with.
#include "mainwindow/main_frame.h"
#include "mainwindow/model/command_context.h"

namespace Tarnwell {

CommandContext MainFrame::MakeCommandContext() const {
  CommandContext context;
  if (const ComparisonResult* row = GetSelectedResult()) context.selected = *row;
  context.lastRunSources = lastSources;
  context.sessionManager = sessionManager;
  context.currentSessionName = currentSessionName;
  context.collabSession = collabSession;
  return context;
}

}  // namespace Tarnwell
