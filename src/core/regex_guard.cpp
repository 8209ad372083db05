#include "core/regex_guard.h"

#include <algorithm>

namespace Tarnwell {
namespace {

// The deepest nesting of groups; escaped characters and bracket expressions hold none.
size_t NestingDepth(const std::string& pattern) {
  size_t depth = 0, deepest = 0;
  bool inBrackets = false;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '\\') {
      ++i;
    } else if (inBrackets) {
      if (c == ']') inBrackets = false;
    } else if (c == '[') {
      inBrackets = true;
    } else if (c == '(') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ')' && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

std::optional<std::regex> CompileGuardedRegex(const std::string& pattern, std::regex::flag_type flags,
                                              std::string& error) {
  if (NestingDepth(pattern) > kMaxRegexNesting) {
    error = "Groups are nested more than " + std::to_string(kMaxRegexNesting) + " levels deep";
    return std::nullopt;
  }
  try {
    return std::regex(pattern, flags);
  } catch (const std::exception& thrown) {
    error = thrown.what();
  } catch (...) {
    error = "The regular expression could not be compiled";
  }
  return std::nullopt;
}

std::optional<std::string> RegexProblem(const std::string& pattern) {
  std::string error;
  if (CompileGuardedRegex(pattern, std::regex::ECMAScript, error)) return std::nullopt;
  return error;
}

}  // namespace Tarnwell
