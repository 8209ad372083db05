/*
 * Forwards window commands from the CLI to the GUI. invoke, set, goto and get each build one JSON
 * message and pass it to SendWindowRequest. That function fails when no GUI is connected or the
 * send fails, and otherwise returns a fixed acknowledgement. open shows a diff, tells the session
 * which file was opened and resets navigation to the first row.
 */
#include <string>
#include <vector>

#include "cli/automation_state.h"
#include "cli/command_helpers.h"
#include "cli/command_processor.h"
#include "cli/gui_answers.h"

namespace Tarnwell {
namespace {

const char* const kInvokeUsage =
    "Usage: /cmd <name|id>\nExamples: /cmd compare  /cmd export  /cmd toggle_theme  /cmd 5023\n";
const char* const kSetUsage =
    "Usage: /set <control> <value>\n"
    "Controls: source1-4, deep_compare, ignore_case, alignment,\n"
    "          filter_identical, results_tab\n"
    "Examples: /set source1 C:\\\\mydir\n"
    "          /set source2 https://example.com/page\n"
    "          /set deep_compare true\n"
    "          /set results_tab 1\n";
const char* const kGotoUsage = "Usage: /goto <path-fragment>\nExample: /goto README.md\n";

// The words from index first on, joined by single blanks.
std::string JoinWords(const std::vector<std::string>& words, size_t first) {
  std::string joined;
  // From index 2, {"/set", "source1", "a", "b"} gives "a b".
  for (size_t i = first; i < words.size(); ++i) joined += (i > first ? " " : "") + words[i];
  return joined;
}

// A usage answer: no "[ERROR] " line at the prompt, exit code 1 in a one-shot run.
CommandResult UsageResult(const char* usage) { return CommandResult(true, usage, 1, ""); }

}  // namespace

CommandResult CommandProcessor::SendWindowRequest(const std::string& message, const std::string& answer) {
  // The connection is checked before sending so that "not connected" and "did not receive" are
  // reported apart.
  if (!IsGuiConnected()) return OutputFailure(kNotConnectedToGui);
  if (!SendToGui(message)) return OutputFailure(kGuiDidNotReceive);
  // Success means only that the message went out; no reply from the GUI is read here.
  return SuccessResult(answer);
}

CommandResult CommandProcessor::HandleInvoke(const std::vector<std::string>& words) {
  if (words.size() < 2) return UsageResult(kInvokeUsage);
  const std::string name = EscapeJsonString(words[1]);
  // The same escaped word fills both name and id, so either a command name or a number such as
  // 5023 reaches the GUI in both fields.
  return SendWindowRequest("{\"type\":\"INVOKE_CMD\",\"name\":\"" + name + "\",\"id\":\"" + name + "\"}",
                           "Invoked GUI command: " + words[1] + "\n");
}

CommandResult CommandProcessor::HandleSet(const std::vector<std::string>& words) {
  if (words.size() < 3) return UsageResult(kSetUsage);
  const std::string& control = words[1];
  // The value joins every word after the control, so "/set source1 C:\my dir" sends "C:\my dir"
  // without quotes.
  const std::string value = JoinWords(words, 2);
  return SendWindowRequest("{\"type\":\"SET_CONTROL\",\"name\":\"" + EscapeJsonString(control) + "\",\"value\":\"" +
                               EscapeJsonString(value) + "\"}",
                           "Set " + control + " = " + value + "\n");
}

CommandResult CommandProcessor::HandleGoto(const std::vector<std::string>& words) {
  if (words.size() < 2) return UsageResult(kGotoUsage);
  const std::string path = JoinWords(words, 1);
  return SendWindowRequest("{\"type\":\"NAVIGATE_TO\",\"path\":\"" + EscapeJsonString(path) + "\"}",
                           "Navigating to: " + path + "\n");
}

CommandResult CommandProcessor::HandleGet(const std::vector<std::string>&) {
  return SendWindowRequest("{\"type\":\"GET_STATE\",\"req\":\"cli_get\"}", "State query sent to GUI.\n");
}

CommandResult CommandProcessor::HandleOpen(const std::vector<std::string>& words) {
  if (words.size() < 2) return OutputFailure("Usage: open <filename>\n");
  // The diff's result is returned unchanged, but the session notice and the navigation reset
  // happen even when the diff fails.
  CommandResult result = HandleDiff(words);
  NotifySession(NotificationMessage("FILE_OPENED", "\"file\":\"" + EscapeJsonString(words[1]) + "\""));
  state_->SetNavPosition(0);
  return result;
}

}  // namespace Tarnwell
