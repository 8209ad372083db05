/*
 * Turns one collaboration message into terminal text for the command-line client. Most members are
 * picked out by searching the raw text for "key": patterns; only STATE is parsed as JSON. Every
 * value sent by a peer goes through TerminalSafeText before it is shown. Each event begins with a
 * carriage return and ends with a fresh "> " prompt, so it takes over the prompt line;
 * PrintCollabEvent writes the text and flushes it.
 */
#include "cli/collab_event_printer.h"

#include <cctype>
#include <cstdio>
#include <exception>

#include "cli/terminal_text.h"
#include "core/json_escape.h"
#include "core/json_reader.h"

namespace Tarnwell {
namespace {

// Cap on the result rows printed for one completed comparison.
constexpr size_t kMaxRows = 50;
// How much of a message of unknown type is echoed.
constexpr size_t kUnknownKindBytes = 100;

std::string Value(const std::string& message, const std::string& key) {
  return TerminalSafeText(ExtractCollabString(message, key));
}

std::string Number(const std::string& message, const std::string& key) {
  return TerminalSafeText(ExtractCollabNumber(message, key));
}

// The text from start up to the next double quote (or the end), escapes left as they are.
std::string UpToQuote(const std::string& message, size_t start) {
  size_t end = message.find('"', start);
  // A value without a closing quote runs to the end of the message.
  return message.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool IsTrueMember(const std::string& message, const std::string& key) {
  size_t at = message.find("\"" + key + "\":");
  if (at == std::string::npos) return false;
  // Skips the opening quote, the key, the closing quote and the colon: key.size() + 3 characters.
  at += key.size() + 3;
  while (at < message.size() && message[at] == ' ') ++at;
  // Only a literal true counts; false, a string or a short tail all give false.
  return message.compare(at, 4, "true") == 0;
}

std::string StartedText(const std::string& message) {
  std::string text = ">> Comparison started";
  const std::string sources = "\"sources\":[\"";
  // Only the first source is shown, e.g. sources ["/a","/b"] give ": /a...".
  size_t at = message.find(sources);
  if (at != std::string::npos) {
    std::string first = UpToQuote(message, at + sources.size());
    if (!first.empty()) text += ": " + TerminalSafeText(first) + "...";
  }
  if (IsTrueMember(message, "deep_compare")) text += " [deep]";
  return text;
}

// The rows of "results": "  f  [s]" each, at most kMaxRows of them.
std::string ResultRows(const std::string& message) {
  const std::string results = "\"results\":[";
  size_t pos = message.find(results);
  if (pos == std::string::npos) return {};
  pos += results.size();
  std::string rows;
  size_t count = 0;
  // Walks the row objects by jumping from one '{' to the next until the array's closing ']'.
  while (pos < message.size() && message[pos] != ']') {
    size_t f = message.find("\"f\":\"", pos);
    size_t s = message.find("\"s\":\"", pos);
    size_t nextRow = message.find('{', pos + 1);
    size_t close = message.find(']', pos);
    // Stops when no path remains or the next path lies past the ']' of the array, in a later
    // member.
    if (f == std::string::npos || close < f) break;
    std::string path = UpToQuote(message, f + 5);
    // A status counts only when it lies before the next row's '{', so a row without "s" does not
    // borrow the next row's status.
    std::string status = s != std::string::npos && s < nextRow ? UpToQuote(message, s + 5) : std::string();
    // A path of "..." marks a list the sender cut short; it prints a marker and is not counted.
    if (path == "...") {
      rows += "  ... (truncated)\n";
    } else {
      rows += "  " + TerminalSafeText(path);
      if (!status.empty()) rows += "  [" + TerminalSafeText(status) + "]";
      rows += "\n";
      if (++count == kMaxRows) {
        rows += "  ... (showing first 50)\n";
        break;
      }
    }
    if (nextRow == std::string::npos) break;
    pos = nextRow;
  }
  return rows;
}

std::string Whole(const JsonValue& value) { return std::to_string(value.AsInt64()); }

std::string Flag(const JsonValue& value) { return value.kind == JsonKind::Bool && value.boolValue ? "on" : "off"; }

// A window's answer to GET_STATE: its sources, the counts of its rows, its options and the
// selected row. Empty when the message is not JSON.
std::string StateText(const std::string& message) {
  JsonValue state;
  try {
    state = ParseJson(message);
  } catch (const std::exception&) {
    return {};
  }
  std::string sources;
  // Empty source strings are left out; when none remain, "(none)" is printed.
  for (const JsonValue& source : state.Get("sources").items)
    if (!source.AsString().empty()) sources += (sources.empty() ? "" : ", ") + TerminalSafeText(source.AsString());
  const JsonValue& counts = state.Get("counts");
  const JsonValue& options = state.Get("options");
  std::string text = ">> State of " + TerminalSafeText(state.Get("sender").AsString()) + ": sources " +
                     (sources.empty() ? "(none)" : sources) + "; " + Whole(counts.Get("total")) + " rows: " +
                     Whole(counts.Get("identical")) + " identical, " + Whole(counts.Get("different")) +
                     " different, " + Whole(counts.Get("missing")) + " missing";
  // Only a boolean true marks the window as comparing.
  if (state.Get("running").kind == JsonKind::Bool && state.Get("running").boolValue) text += " (comparing)";
  text += "; deep " + Flag(options.Get("deep_compare")) + ", ignore case " + Flag(options.Get("ignore_case")) +
          ", alignment " + Flag(options.Get("alignment")) + ", hide identical " + Flag(options.Get("filter_identical"));
  std::string selected = state.Get("selected").AsString();
  if (!selected.empty()) text += "; selected: " + TerminalSafeText(selected);
  return text;
}

}  // namespace

std::string ExtractCollabString(const std::string& message, const std::string& key) {
  std::string member = "\"" + key + "\":\"";
  size_t at = message.find(member);
  if (at == std::string::npos) return {};
  // open points at the value's opening quote, where FindJsonStringEnd starts.
  size_t open = at + member.size() - 1;
  size_t close = FindJsonStringEnd(message, open);
  std::string_view body(message);
  // Without a closing quote the value takes the rest of the message.
  body = body.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
  return JsonUnescape(body);
}

std::string ExtractCollabNumber(const std::string& message, const std::string& key) {
  std::string member = "\"" + key + "\":";
  size_t at = message.find(member);
  if (at == std::string::npos) return {};
  at += member.size();
  while (at < message.size() && message[at] == ' ') ++at;
  std::string number;
  // Collects only digits and minus signs, so 12.5 gives "12" and a string value gives an empty
  // text.
  while (at < message.size() && (std::isdigit(static_cast<unsigned char>(message[at])) || message[at] == '-'))
    number += message[at++];
  return number;
}

std::string FormatCollabEvent(const std::string& message) {
  std::string type = ExtractCollabString(message, "type");
  // Bookkeeping messages give empty text, which PrintCollabEvent skips.
  if (type == "WELCOME" || type == "HISTORY_START" || type == "HISTORY_END" || type == "SESSION_STARTED") return {};
  // The carriage return moves to the start of the prompt line, so the event overwrites the shown
  // prompt.
  std::string prefix = "\r[" + Value(message, "ts") + "] ";
  // COMPARISON_COMPLETE spans several lines, so it appends its result rows and the prompt itself.
  if (type == "COMPARISON_COMPLETE")
    return prefix + ">> Done \u2014 " + Number(message, "different") + " different, " + Number(message, "missing") +
           " missing, " + Number(message, "identical") + " identical\n" + ResultRows(message) + "> ";

  std::string line;
  // Each branch builds one line; a STATE that is not JSON gives empty StateText and falls to the
  // last branch, which echoes the type and the first 100 bytes.
  if (type == "CHAT_MESSAGE")
    line = "[" + Value(message, "sender") + "] " + Value(message, "text");
  else if (type == "COMPARISON_STARTED")
    line = StartedText(message);
  else if (type == "FILE_OPENED")
    line = ">> Opened: " + Value(message, "file");
  else if (type == "PARTICIPANT_JOINED")
    line = "** " + Value(message, "role") + " connected";
  else if (type == "PARTICIPANT_LEFT")
    line = "** " + Value(message, "role") + " disconnected";
  else if (type == "BROKER_SHUTDOWN")
    line = "** Session ended";
  else if (type == "FILTER_CHANGED")
    line = ">> Filter: " + Value(message, "filter") + "=" + Value(message, "value") + " (" + Number(message, "after") +
           " items)";
  else if (type == "BOOKMARK_CHANGED")
    line = ">> Bookmark " + Value(message, "action") + ": " + Value(message, "filename");
  else if (type == "SESSION_LOADED")
    line = ">> Session loaded: " + Value(message, "name");
  else if (type == "NAVIGATION_CHANGED")
    line = ">> Navigate [" + Number(message, "position") + "]: " + Value(message, "filename");
  else if (type == "OPTIONS_CHANGED")
    line = ">> Options: deep=" + Value(message, "deep_compare") + " ignore-case=" + Value(message, "ignore_case");
  else if (type == "ERROR")
    line = ">> " + Value(message, "sender") + " could not do " + Value(message, "request") + ": " +
           Value(message, "reason");
  else if (type == "STATE" && !(line = StateText(message)).empty()) {
  } else
    line = "[" + TerminalSafeText(type) + "] " + TerminalSafeText(message.substr(0, kUnknownKindBytes));
  // The trailing "> " redraws the prompt after the event line.
  return prefix + line + "\n> ";
}

void PrintCollabEvent(const std::string& message) {
  std::string text = FormatCollabEvent(message);
  if (text.empty()) return;
  // Flushes because the text ends in a prompt without a line feed, which would otherwise wait in
  // the buffer.
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

}  // namespace Tarnwell
