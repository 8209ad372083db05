/*
 * Evaluates the condition of an if line: either tokens 1 to 3 as left operand, operator and right
 * operand, or the single word has-results; anything unrecognised is false.
 */
#include "cli/command_helpers.h"
#include "cli/script_engine.h"

namespace Tarnwell {
namespace {

// "diff-count <op> N": only >, <, == and != are known.
bool CompareDifferenceCount(const ScriptContext& context, const std::string& op, const std::string& operand) {
  // The count is compared as a double, so diff-count > 2.5 holds for 3 differences, and an
  // unparsable N makes the condition false.
  std::optional<double> limit = ParseLeadingDouble(operand);
  if (!limit) return false;
  double count = static_cast<double>(context.DifferenceCount());
  if (op == ">") return count > *limit;
  if (op == "<") return count < *limit;
  if (op == "==") return count == *limit;
  if (op == "!=") return count != *limit;
  return false;
}

bool IsOrderOperator(const std::string& op) { return op == ">" || op == "<" || op == ">=" || op == "<="; }

}  // namespace

bool ScriptEngine::EvaluateCondition(const std::vector<std::string>& tokens, const ScriptContext& context) {
  if (tokens.size() >= 4) {
    const std::string& left = tokens[1];
    const std::string& op = tokens[2];
    const std::string& right = tokens[3];
    if (left == "diff-count") return CompareDifferenceCount(context, op, right);
    if (op == "==") return left == right;  // text comparison: "10 == 10.0" is false
    if (op == "!=") return left != right;
    // The order operators need both sides to parse as numbers. Otherwise, or for an unknown
    // operator, control falls to the has-results check, which fails unless tokens[1] is
    // has-results.
    std::optional<double> a = ParseLeadingDouble(left);
    std::optional<double> b = ParseLeadingDouble(right);
    if (IsOrderOperator(op) && a && b) {
      if (op == ">") return *a > *b;
      if (op == "<") return *a < *b;
      if (op == ">=") return *a >= *b;
      return *a <= *b;
    }
  }
  if (tokens.size() >= 2 && tokens[1] == "has-results") return context.hasResults;
  return false;
}

}  // namespace Tarnwell
