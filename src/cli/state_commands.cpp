#include <sstream>

#include "cli/automation_state.h"
#include "cli/command_helpers.h"
#include "cli/command_processor.h"
#include "core/json_escape.h"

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
    return snapshot.empty() ? "null" : snapshot;
  }
  return {};
}

// The count a verify field names (case-sensitive); 0 for any other word.
int VerifyCount(const AutomationState& state, const std::string& field) {
  if (field == "file-count" || field == "items") return state.GetTotalCount();
  if (field == "different") return state.GetDifferentCount();
  if (field == "missing") return state.GetMissingCount();
  if (field == "identical") return state.GetIdenticalCount();
  return 0;
}

bool Compare(int actual, const std::string& op, int expected) {
  if (op == ">") return actual > expected;
  if (op == "<") return actual < expected;
  if (op == ">=") return actual >= expected;
  if (op == "<=") return actual <= expected;
  if (op == "==") return actual == expected;
  if (op == "!=") return actual != expected;
  return false;
}

}  // namespace

CommandResult CommandProcessor::HandleQuery(const std::vector<std::string>& words) {
  if (words.size() < 2) return ErrorObjectResult("Usage: query <field>");
  const std::string field = LowerAscii(words[1]);
  std::string value = QueryValue(*state_, field);
  CommandResult result;
  if (value.empty()) {
    value = "null";
    result.error = "Unknown field: " + field;
  } else {
    result.success = true;
    result.exitCode = 0;
  }
  result.output = "{\n  \"command\": \"query\",\n  \"field\": \"" + EscapeJsonString(field) + "\",\n  \"value\": " +
                  value + "\n}\n";
  return result;
}

CommandResult CommandProcessor::HandleVerify(const std::vector<std::string>& words) {
  if (words.size() < 2) return ErrorObjectResult("Usage: verify <condition>");
  std::string condition = words[1];
  for (size_t i = 2; i < words.size(); ++i) condition += " " + words[i];
  const bool passed = EvaluateCondition(condition);
  CommandResult result;
  result.success = passed;
  result.exitCode = passed ? 0 : 1;
  result.output = "{\n  \"command\": \"verify\",\n  \"condition\": \"" + EscapeJsonString(condition) +
                  "\",\n  \"passed\": " + (passed ? "true" : "false") + "\n}\n";
  return result;
}

bool CommandProcessor::EvaluateCondition(const std::string& condition) const {
  std::istringstream in(condition);
  std::string field, op, number;
  in >> field >> op >> number;
  return Compare(VerifyCount(*state_, field), op, ParseLeadingInt(number).value_or(0));
}

}  // namespace Tarnwell
