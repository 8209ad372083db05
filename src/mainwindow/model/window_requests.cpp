/*
 * Turns collaboration-session messages into WindowRequest values and answers them.
 * ReadWindowRequest parses and classifies a JSON message, and the Read helpers check a SET_CONTROL
 * name and value. SourceOfRequestText serves RUN_COMPARISON and NavigationTarget serves
 * NAVIGATE_TO. StatePayload and ErrorPayload build the members of the answers. None of these
 * functions keep state between calls.
 */
#include "mainwindow/model/window_requests.h"

#include <exception>

#include "cli/command_helpers.h"
#include "cli/compare_arguments.h"
#include "cli/terminal_text.h"
#include "core/json_escape.h"
#include "core/json_reader.h"
#include "platform/ascii_text.h"

namespace Tarnwell {
namespace {

std::string Flag(bool value) { return value ? "true" : "false"; }

// Matches the type exactly and with case. Any other type, an empty one included, is kOther.
WindowRequest::Kind KindOfType(const std::string& type) {
  using Kind = WindowRequest::Kind;
  if (type == "RUN_COMPARISON") return Kind::kRunComparison;
  if (type == "INVOKE_CMD") return Kind::kInvokeCommand;
  if (type == "SET_CONTROL") return Kind::kSetControl;
  if (type == "NAVIGATE_TO") return Kind::kNavigateTo;
  if (type == "GET_STATE") return Kind::kGetState;
  if (type == "CHAT_MESSAGE") return Kind::kChat;
  if (type == "FILE_OPENED") return Kind::kFileOpened;
  return Kind::kOther;
}

}  // namespace

WindowRequest ReadWindowRequest(const std::string& message) {
  WindowRequest request;
  JsonValue document;
  try {
    document = ParseJson(message);
  } catch (const std::exception&) {
    return request;
  }
  if (document.kind != JsonKind::Object) return request;
  request.type = document.Get("type").AsString();
  request.kind = KindOfType(request.type);
  for (const JsonValue& source : document.Get("sources").items) request.sources.push_back(source.AsString());
  request.name = document.Get("name").AsString();
  // A command may be named by "id" instead; that key is read only when "name" is empty.
  if (request.name.empty()) request.name = document.Get("id").AsString();
  request.value = document.Get("value").AsString();
  request.path = document.Get("path").AsString();
  request.request = document.Get("req").AsString();
  request.sender = document.Get("sender").AsString();
  // FILE_OPENED carries its file under "file", which lands in text.
  request.text = document.Get(request.kind == WindowRequest::Kind::kFileOpened ? "file" : "text").AsString();
  return request;
}

std::string CollabNoticeText(const WindowRequest& request) {
  // Both parts pass through TerminalSafeText before they are joined. A chat without a sender shows
  // "?".
  const std::string sender = TerminalSafeText(request.sender);
  const std::string text = TerminalSafeText(request.text);
  if (request.kind == WindowRequest::Kind::kChat) return "[" + (sender.empty() ? "?" : sender) + "] " + text;
  if (request.kind == WindowRequest::Kind::kFileOpened)
    return (sender.empty() ? std::string("Opened in the live session") : sender + " opened") + ": " + text;
  return {};
}

ControlName ReadControlName(const std::string& name) {
  const std::string lower = AsciiLower(name);
  // Accepts exactly "source" plus one digit from 1 to 4. "Source3" gives index 2, while "source5"
  // and "source10" are kUnknown.
  if (lower.size() == 7 && lower.starts_with("source") && lower[6] >= '1' && lower[6] <= '4')
    return {WindowControl::kSource, static_cast<size_t>(lower[6] - '1')};
  if (lower == "deep_compare") return {WindowControl::kDeepCompare};
  if (lower == "ignore_case") return {WindowControl::kIgnoreCase};
  if (lower == "alignment") return {WindowControl::kAlignment};
  if (lower == "filter_identical") return {WindowControl::kFilterIdentical};
  if (lower == "results_tab") return {WindowControl::kResultsTab};
  return {};
}

std::optional<bool> ReadSwitchValue(const std::string& value) {
  const std::string lower = AsciiLower(value);
  if (lower == "true" || lower == "on" || lower == "yes" || lower == "1") return true;
  if (lower == "false" || lower == "off" || lower == "no" || lower == "0") return false;
  return std::nullopt;
}

std::optional<int> ReadWholeNumber(const std::string& value) {
  // Nine digits cap the value at 999999999, below the int maximum, so the loop cannot overflow.
  // Signs, blanks and empty text are refused, and "007" reads as 7.
  if (value.empty() || value.size() > 9) return std::nullopt;
  int number = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return number;
}

SourceLocation SourceOfRequestText(const std::string& text) {
  const std::string lower = AsciiLower(text);
  // The scheme test ignores case. Any other text is read as the compare command reads its words.
  if (!lower.starts_with("http://") && !lower.starts_with("https://")) return CompareSourceLocation(text);
  SourceLocation page(text);
  page.type = WEB_URL;
  return page;
}

std::optional<size_t> NavigationTarget(const std::vector<std::string>& paths, const std::string& fragment) {
  if (fragment.empty()) return std::nullopt;
  // The exact match is tried over all paths before the case-insensitive search. For
  // {"src/Main.cpp", "docs/main.md"} and "main", no path is equal, and index 0 is the first that
  // contains it.
  for (size_t i = 0; i < paths.size(); ++i)
    if (paths[i] == fragment) return i;
  const std::string wanted = AsciiLower(fragment);
  for (size_t i = 0; i < paths.size(); ++i)
    if (AsciiLower(paths[i]).find(wanted) != std::string::npos) return i;
  return std::nullopt;
}

std::string StatePayload(const WindowState& state, const std::string& request) {
  const ComparisonCounts& counts = state.counts;
  // Yields bare members without the enclosing braces, so the caller's envelope can wrap them.
  return "\"req\":" + JsonQuote(request) + ",\"sources\":" + CompactJsonStringArray(state.sources) +
         ",\"options\":{\"deep_compare\":" + Flag(state.deepCompare) + ",\"ignore_case\":" + Flag(state.ignoreCase) +
         ",\"alignment\":" + Flag(state.alignment) + ",\"filter_identical\":" + Flag(state.filterIdentical) +
         "},\"results_tab\":" + std::to_string(state.resultsTab) + ",\"running\":" + Flag(state.running) +
         ",\"counts\":{\"total\":" + std::to_string(counts.total) + ",\"identical\":" + std::to_string(counts.identical) +
         ",\"different\":" + std::to_string(counts.different) + ",\"minor\":" + std::to_string(counts.minor) +
         ",\"missing\":" + std::to_string(counts.missing) + "},\"selected\":" + JsonQuote(state.selected);
}

std::string ErrorPayload(const std::string& request, const std::string& reason) {
  return "\"request\":" + JsonQuote(request) + ",\"reason\":" + JsonQuote(reason);
}

}  // namespace Tarnwell
