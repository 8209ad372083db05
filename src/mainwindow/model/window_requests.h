#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/comparison_events.h"
#include "records/source_location.h"

namespace Tarnwell {

// What the collaboration session brings the window: the requests the console's window commands
// send (RUN_COMPARISON, INVOKE_CMD, SET_CONTROL, NAVIGATE_TO, GET_STATE) and the notices of the
// other participants it shows (CHAT_MESSAGE, FILE_OPENED).
struct WindowRequest {
  enum class Kind { kOther, kRunComparison, kInvokeCommand, kSetControl, kNavigateTo, kGetState, kChat, kFileOpened };
  Kind kind = Kind::kOther;
  std::string type;                  // the message's "type"
  std::vector<std::string> sources;  // RUN_COMPARISON: the source words, in order
  std::string name;                  // INVOKE_CMD: "name", else "id"; SET_CONTROL: the control
  std::string value;                 // SET_CONTROL
  std::string path;                  // NAVIGATE_TO: a path or a fragment of one
  std::string request;               // GET_STATE: "req", handed back in the answer
  std::string sender;                // CHAT_MESSAGE, FILE_OPENED
  std::string text;                  // CHAT_MESSAGE: the text; FILE_OPENED: the file
};

// Reads one incoming message; kOther for a message that is no JSON object or of another type.
WindowRequest ReadWindowRequest(const std::string& message);

// The status-line text of a chat message or an opened file of another participant, safe to show
// ("[CLI] hello", "CLI opened: src/a.cpp", without a sender "Opened in the live session: x");
// empty for other kinds.
std::string CollabNoticeText(const WindowRequest& request);

// The controls SET_CONTROL names (ASCII letters in any case).
enum class WindowControl { kUnknown, kSource, kDeepCompare, kIgnoreCase, kAlignment, kFilterIdentical, kResultsTab };
struct ControlName {
  WindowControl control = WindowControl::kUnknown;
  size_t sourceIndex = 0;  // kSource: 0 for "source1" up to 3 for "source4"
};
ControlName ReadControlName(const std::string& name);

// "true", "on", "yes", "1" and "false", "off", "no", "0" (any case); nothing for anything else.
std::optional<bool> ReadSwitchValue(const std::string& value);
// A whole number of at most 9 decimal digits; nothing for anything else.
std::optional<int> ReadWholeNumber(const std::string& value);

// The source a text names, as the console's compare command reads its words
// (cli/compare_arguments.h: CompareSourceLocation), with an http or https address a web page.
SourceLocation SourceOfRequestText(const std::string& text);

// The position, among paths (the rows in the order shown), of the path that NAVIGATE_TO's
// fragment names: one equal to it, else the first that contains it (ASCII letters in any case).
std::optional<size_t> NavigationTarget(const std::vector<std::string>& paths, const std::string& fragment);

// What GET_STATE is answered with.
struct WindowState {
  std::vector<std::string> sources;  // as the source rows show them
  bool deepCompare = false;
  bool ignoreCase = false;
  bool alignment = false;
  bool filterIdentical = false;
  int resultsTab = 0;
  bool running = false;
  ComparisonCounts counts;  // the rows of the last run
  std::string selected;     // the selected row's path; empty: none
};

// The members of the STATE answer (for CollabSession::BuildEnvelope): "req", "sources",
// "options" (deep_compare, ignore_case, alignment, filter_identical), "results_tab", "running",
// "counts" (total, identical, different, minor, missing) and "selected".
std::string StatePayload(const WindowState& state, const std::string& request);
// The members of the ERROR answer to a request of type request: "request" and "reason".
std::string ErrorPayload(const std::string& request, const std::string& reason);

}  // namespace Tarnwell
