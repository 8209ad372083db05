/*
 * Answers the query, status and verify commands from the automation state. query looks up one
 * field of the last comparison and wraps its JSON value in a fixed object. status gathers sources,
 * options, counts, filter, navigation, bookmarks, session and collaboration into JSON or aligned
 * text. verify joins its words into a "field operator number" condition that EvaluateCondition
 * checks against the counts. An unknown field gives null in query and a failed check in verify,
 * never a zero.
 */
#include <optional>
#include <sstream>

#include "cli/automation_state.h"
#include "cli/cli_bookmarks.h"
#include "cli/command_helpers.h"
#include "cli/command_processor.h"
#include "cli/terminal_text.h"
#include "core/json_escape.h"
#include "platform/ascii_text.h"

namespace Tarnwell {
namespace {

// The value of a query field as JSON text; empty for an unknown field.
std::string QueryValue(const AutomationState& state, const std::string& field) {
  if (field == "last-result-count") return std::to_string(state.GetTotalCount());
  if (field == "last-different-count") return std::to_string(state.GetDifferentCount());
  if (field == "last-missing-count") return std::to_string(state.GetMissingCount());
  if (field == "last-identical-count") return std::to_string(state.GetIdenticalCount());
  if (field == "last-timestamp") return std::to_string(state.GetLastTimestamp());
  if (field == "last-results") {
    std::string snapshot = state.GetLastResultsJson();
    // Without a snapshot the value is the JSON literal null; the value is still not empty, so the
    // query counts as a known field and succeeds.
    return snapshot.empty() ? "null" : snapshot;
  }
  // An empty string is the marker HandleQuery takes for an unknown field.
  return {};
}

// The count a verify field names (case-sensitive); empty for any other word, so that a
// mistyped field never passes as a count of 0.
std::optional<int> VerifyCount(const AutomationState& state, const std::string& field) {
  // Two field names map to the same total count.
  if (field == "file-count" || field == "items") return state.GetTotalCount();
  if (field == "different") return state.GetDifferentCount();
  if (field == "missing") return state.GetMissingCount();
  if (field == "identical") return state.GetIdenticalCount();
  return std::nullopt;
}

std::string YesNo(bool on) { return on ? "yes" : "no"; }

// The relative path of the row at the navigation position among the filtered rows; empty
// when the position lies outside them.
std::string CurrentFileName(const AutomationState& state, const std::vector<size_t>& filtered, int position) {
  // A negative position, or one past the filtered rows, yields no name.
  if (position < 0 || static_cast<size_t>(position) >= filtered.size()) return {};
  const std::vector<ComparisonResult> rows = state.GetResults();
  // Filtered entries are indices into the full results; an index past them gives an empty name
  // instead of reading out of range.
  return filtered[position] < rows.size() ? rows[filtered[position]].relativePath : std::string();
}

bool Compare(int actual, const std::string& op, int expected) {
  if (op == ">") return actual > expected;
  if (op == "<") return actual < expected;
  if (op == ">=") return actual >= expected;
  if (op == "<=") return actual <= expected;
  if (op == "==") return actual == expected;
  if (op == "!=") return actual != expected;
  // An unrecognised operator makes the check fail, so a mistyped operator never passes.
  return false;
}

}  // namespace

CommandResult CommandProcessor::HandleQuery(const std::vector<std::string>& words) {
  if (words.size() < 2) return ErrorObjectResult("Usage: query <field>");
  // The field is lower-cased here, but verify matches its fields case-sensitively.
  const std::string field = AsciiLower(words[1]);
  std::string value = QueryValue(*state_, field);
  CommandResult result;
  // success and exitCode are set only for a known field; an unknown one sets error and replaces
  // the value with null so the output stays valid JSON.
  if (value.empty()) {
    value = "null";
    result.error = "Unknown field: " + field;
  } else {
    result.success = true;
    result.exitCode = 0;
  }
  // The field is escaped, but the value goes in as raw JSON: a number, null or the stored
  // snapshot.
  result.output = "{\n  \"command\": \"query\",\n  \"field\": \"" + EscapeJsonString(field) + "\",\n  \"value\": " +
                  value + "\n}\n";
  return result;
}

CommandResult CommandProcessor::HandleStatus(const std::vector<std::string>&) {
  const std::vector<std::string> sources = state_->GetSources();
  const ComparisonOptions options = state_->GetOptions();
  const std::string total = std::to_string(state_->GetTotalCount());
  const std::string identical = std::to_string(state_->GetIdenticalCount());
  const std::string different = std::to_string(state_->GetDifferentCount());
  const std::string missing = std::to_string(state_->GetMissingCount());
  const std::string filter = state_->GetFilter();
  const std::vector<size_t> filtered = state_->GetFilteredIndices();
  const int position = state_->GetNavPosition();
  const std::string filename = CurrentFileName(*state_, filtered, position);
  const std::string bookmarks = std::to_string(LoadCliBookmarks().size());
  const std::string session = state_->GetSessionName();
  const bool collab = collab_ != nullptr;  // a session exists, connected or not

  if (JsonMode()) {
    return JsonAnswer("{\"sources\":" + FormatJsonStringArray(sources) + ",\"results\":{\"total\":" + total +
                      ",\"identical\":" + identical + ",\"different\":" + different + ",\"missing\":" + missing +
                      "},\"filter\":" + JsonQuote(filter) + ",\"filter_count\":" + std::to_string(filtered.size()) +
                      ",\"nav_position\":" + std::to_string(position) + ",\"nav_filename\":" + JsonQuote(filename) +
                      ",\"bookmark_count\":" + bookmarks + ",\"session\":" + JsonQuote(session) +
                      ",\"collab\":" + (collab ? "true" : "false") + "}");
  }
  std::string text = "--- Status ---\nSources      :";
  for (size_t i = 0; i < sources.size(); ++i) text += " [" + std::to_string(i) + "] " + TerminalName(sources[i]);
  if (sources.empty()) text += " (none)";
  text += "\nOptions      : deep=" + YesNo(options.deepComparison) + " ignore-case=" + YesNo(options.ignoreCase) + "\n";
  text += "Results      : " + total + " total | " + different + " different | " + missing + " missing | " + identical +
          " identical\n";
  text += "Filter       : " + TerminalName(filter) + " (" + std::to_string(filtered.size()) + " items)\n";
  // The position is shown one-based, so position 0 of 5 reads [1/5]; a position of -1 reads [0/5]
  // with an empty name.
  text += "Navigation   : [" + std::to_string(position + 1) + "/" + std::to_string(filtered.size()) + "] " +
          TerminalName(filename) + "\n";
  text += "Bookmarks    : " + bookmarks + "\n";
  text += "Session      : " + (session.empty() ? "(none)" : TerminalName(session)) + "\n";
  text += std::string("Collab       : ") + (collab ? "connected" : "standalone") + "\n";
  return SuccessResult(text);
}

CommandResult CommandProcessor::HandleVerify(const std::vector<std::string>& words) {
  if (words.size() < 2) return ErrorObjectResult("Usage: verify <condition>");
  std::string condition = words[1];
  // The words are rejoined with single blanks so EvaluateCondition can split them again: "verify
  // different > 0" becomes "different > 0".
  for (size_t i = 2; i < words.size(); ++i) condition += " " + words[i];
  const bool passed = EvaluateCondition(condition);
  CommandResult result;
  result.success = passed;
  // A failed condition gives exit code 1, so a one-shot run can test the outcome.
  result.exitCode = passed ? 0 : 1;
  result.output = "{\n  \"command\": \"verify\",\n  \"condition\": \"" + EscapeJsonString(condition) +
                  "\",\n  \"passed\": " + (passed ? "true" : "false") + "\n}\n";
  return result;
}

bool CommandProcessor::EvaluateCondition(const std::string& condition) const {
  std::istringstream in(condition);
  std::string field, op, number;
  in >> field >> op >> number;
  const std::optional<int> actual = VerifyCount(*state_, field);
  const std::optional<int32_t> expected = ParseLeadingInt(number);
  // The check passes only with a known field, a parsed number and a known operator: with 3
  // differing rows, "different >= 2" passes.
  return actual && expected && Compare(*actual, op, *expected);
}

}  // namespace Tarnwell
