/*
 * Turns one command line into a CommandResult. Execute wraps Dispatch so that any exception
 * becomes a logged failure. Dispatch tokenizes the line, strips the "--json" words and looks up
 * the lower-cased command word through FindHandler. The Send helpers pick the route to the window
 * instance, and they prefer the collaboration session over the results pipe.
 */
#include "cli/command_processor.h"

#include <algorithm>
#include <exception>

#include "cli/automation_state.h"
#include "cli/collab_session.h"
#include "cli/command_helpers.h"
#include "cli/command_line_tokenizer.h"
#include "cli/help_text.h"
#include "cli/results_ipc_channel.h"
#include "core/logger.h"
#include "platform/ascii_text.h"

namespace Tarnwell {
namespace {

// Logs the reason, then returns it both as the printed "Error: <what>" output and as the error
// text, with exit code 1.
CommandResult CommandFailure(const std::string& what) {
  Logger::Instance().Error("CommandProcessor: " + what);
  return CommandResult(false, "Error: " + what + "\n", 1, what);
}

}  // namespace

// state_ points at the process-wide automation record, so every processor shares the same results.
CommandProcessor::CommandProcessor(ResultsIpcChannel* ipc, ResultsBroadcaster* broadcaster)
    : ipc_(ipc), broadcaster_(broadcaster), state_(&AutomationState::Instance()) {}

bool CommandProcessor::IsSessionConnected() const { return collab_ && collab_->IsConnected(); }

bool CommandProcessor::IsGuiConnected() const { return IsSessionConnected() || (ipc_ && ipc_->IsConnected()); }

bool CommandProcessor::SendToGui(const std::string& message) {
  // While the session is connected, its send result is final and the pipe is not tried as a
  // fallback.
  if (IsSessionConnected()) return collab_->Send(message);
  return ipc_ && ipc_->IsConnected() && ipc_->Send(message);
}

bool CommandProcessor::NotifySession(const std::string& message) { return collab_ && collab_->Send(message); }

CommandResult CommandProcessor::Execute(const std::string& line) {
  try {
    return Dispatch(line);
  } catch (const std::exception& e) {
    return CommandFailure(e.what());
  } catch (...) {
    return CommandFailure("unexpected failure");
  }
}

CommandResult CommandProcessor::Dispatch(const std::string& line) {
  std::vector<std::string> words = TokenizeCommandLine(line);
  if (words.empty()) return CommandResult(false, "{ \"error\": \"Empty command\" }", 1, "Empty command");

  std::string command = AsciiLower(words[0]);
  auto json = std::remove(words.begin(), words.end(), "--json");
  if (json != words.end()) {
    jsonMode_ = true;
    words.erase(json, words.end());
  }
  // The command word is read again after the removal, so a leading "--json" does not become the
  // command. A line holding only "--json" keeps "--json" as the command and ends as an unknown
  // command.
  if (!words.empty()) command = AsciiLower(words[0]);

  if (command == "help") return CommandResult(true, CommandHelpText(), 0, "");
  if (Handler handler = FindHandler(command)) return (this->*handler)(words);
  return CommandResult(false, "Error: Unknown command \"" + command + "\". Type \"help\" for command list.\n", 1,
                       "Unknown command: " + command);
}

}  // namespace Tarnwell
