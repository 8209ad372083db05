/*
 * Scores one line against a grammar rule, compiling its pattern on the first call.
 */
#include "analysis/grammar_rule.h"

#include <algorithm>
#include <climits>

#include "core/logger.h"

namespace Tarnwell {

int32_t GrammarRule::Score(const std::string& line) {
  if (!enabled || pattern.empty()) return -1;
  // compiled is set before compiling, so a bad pattern warns once rather than on every line.
  if (!compiled) {
    compiled = true;
    std::string error;
    std::optional<GuardedRegex> compiledPattern = CompileGuardedRegex(pattern, RegexCase::Sensitive, error);
    if (!compiledPattern) {
      Logger::Instance().Warning("GrammarRule '" + name + "' bad regex: " + error);
      regex = GuardedRegex();  // matches nothing, never by the pattern it replaced
      return -1;
    }
    regex = std::move(*compiledPattern);
  }
  if (!regex.Search(line)) return -1;
  if (action == GrammarAction::Ignore) return 0;
  if (action == GrammarAction::Highlight) return 10;
  // weight is unsigned, so it is capped at INT32_MAX to keep the score non-negative.
  return static_cast<int32_t>(std::min<uint32_t>(weight, INT32_MAX));
}

}  // namespace Tarnwell
