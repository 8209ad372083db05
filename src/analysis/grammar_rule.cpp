#include "analysis/grammar_rule.h"

#include <algorithm>
#include <climits>

#include "core/logger.h"
#include "core/regex_guard.h"

namespace Tarnwell {

int32_t GrammarRule::Score(const std::string& line) {
  if (!enabled || pattern.empty()) return -1;
  if (!compiled) {
    compiled = true;
    std::string error;
    std::optional<std::regex> compiledPattern =
        CompileGuardedRegex(pattern, std::regex::ECMAScript | std::regex::optimize, error);
    if (!compiledPattern) {
      Logger::Instance().Warning("GrammarRule '" + name + "' bad regex: " + error);
      regex = std::regex();  // an empty expression matches nothing, never the pattern it replaced
      return -1;
    }
    regex = std::move(*compiledPattern);
  }
  if (line.size() > kMaxRegexTextLength) return -1;
  try {
    if (!std::regex_search(line, regex)) return -1;
  } catch (const std::exception&) {
    return -1;
  }
  if (action == GrammarAction::Ignore) return 0;
  if (action == GrammarAction::Highlight) return 10;
  return static_cast<int32_t>(std::min<uint32_t>(weight, INT32_MAX));
}

}  // namespace Tarnwell
