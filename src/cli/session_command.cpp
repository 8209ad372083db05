/*
 * Handles the session command against a SessionManager created per call. list prints the saved
 * sessions; save stores the automation state's sources and two comparison flags under a name; load
 * puts a stored session's sources back into the state. A successful save or load records the name
 * in the state and sends the same SESSION_LOADED notification. A missing subcommand means list,
 * and subcommands match case-insensitively.
 */
#include "cli/automation_state.h"
#include "cli/command_helpers.h"
#include "cli/command_processor.h"
#include "core/json_escape.h"
#include "engine/session_manager.h"
#include "platform/ascii_text.h"

namespace Tarnwell {
namespace {

// Sent after a save as after a load.
std::string SessionLoadedMessage(const std::string& name) {
  return NotificationMessage("SESSION_LOADED", "\"name\":" + JsonQuote(name));
}

std::string ListText(const std::vector<SessionInfo>& sessions) {
  if (sessions.empty()) return "No saved sessions.\n";
  std::string text = "Sessions (" + std::to_string(sessions.size()) + "):\n";
  // Example: two sessions give "Sessions (2):" and then one indented line each, with the modified
  // text in parentheses.
  for (const SessionInfo& session : sessions) text += "  " + session.name + "  (" + session.modified + ")\n";
  return text;
}

}  // namespace

CommandResult CommandProcessor::HandleSession(const std::vector<std::string>& words) {
  const std::string subcommand = words.size() > 1 ? AsciiLower(words[1]) : "list";
  SessionManager manager;

  if (subcommand == "list") return SuccessResult(ListText(manager.ListSessions()));

  if (subcommand == "save") {
    if (words.size() < 3) return OutputFailure("Usage: session save <name>\n");
    const std::string& name = words[2];
    SessionData session;
    session.name = name;
    // Only the sources, this flag and the deep-comparison and ignore-case options go into the
    // saved session.
    session.isNWayMode = true;
    session.sourcePaths = state_->GetSources();
    const ComparisonOptions options = state_->GetOptions();
    session.deepComparison = options.deepComparison;
    session.ignoreCase = options.ignoreCase;
    if (!manager.SaveSession(session)) return OutputFailure("Error: Failed to save session \"" + name + "\"\n");
    // The name and the notification follow only a successful save; a failed save leaves the state
    // untouched.
    state_->SetSessionName(name);
    NotifySession(SessionLoadedMessage(name));
    return SuccessResult("Session saved: " + name + "\n");
  }

  if (subcommand == "load") {
    if (words.size() < 3) return OutputFailure("Usage: session load <name>\n");
    const std::string& name = words[2];
    SessionData session;
    if (!manager.LoadSession(name, session)) return OutputFailure("Error: Session not found: " + name + "\n");
    // Load restores only the sources; the saved comparison flags are not applied to the state.
    state_->SetSources(session.sourcePaths);
    state_->SetSessionName(name);
    NotifySession(SessionLoadedMessage(name));
    return SuccessResult("Session loaded: " + name + " (" + std::to_string(session.sourcePaths.size()) +
                         " sources)\n");
  }

  return OutputFailure("Unknown session subcommand. Use: list|save|load\n");
}

}  // namespace Tarnwell
