#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/session_manager.h"
#include "records/comparison_result.h"
#include "records/source_location.h"

namespace Tarnwell {

class CollabSession;

// What a command on the main window reads, copied from the window before the command shows
// its first dialog: a run that completes while a dialog is open replaces the window's rows,
// and the command must go on with what it started with.
struct CommandContext {
  std::optional<ComparisonResult> selected;    // the selected result row; empty when none
  std::vector<SourceLocation> lastRunSources;  // the order of every row's instances
  SessionManager sessionManager;
  std::string currentSessionName;              // empty: the window works in no saved session
  std::shared_ptr<CollabSession> collabSession;  // empty: no collaboration session
};

}  // namespace Tarnwell
