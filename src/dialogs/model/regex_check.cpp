/*
 * Checks a filter pattern in two steps. It first measures group nesting with a cheap scan, then
 * compiles the pattern with std::regex only to see whether that throws. Any exception is turned
 * into the text to show.
 */
#include "dialogs/model/regex_check.h"

#include <algorithm>
#include <regex>

namespace Tarnwell {
namespace {

// The deepest nesting of groups; escaped characters and bracket expressions hold none.
size_t NestingDepth(const std::string& pattern) {
  size_t depth = 0, deepest = 0;
  bool inBrackets = false;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '\\') {
      // Skips the escaped character, so "\(" opens no group; a trailing backslash steps past the
      // end and ends the loop.
      ++i;
    } else if (inBrackets) {
      // Inside a bracket expression parentheses are literal, so "[(]" has depth 0.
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

std::optional<std::string> RegexProblem(const std::string& pattern) {
  if (NestingDepth(pattern) > kMaxRegexNesting)
    return "Groups are nested more than " + std::to_string(kMaxRegexNesting) + " levels deep";
  try {
    // The compiled object is discarded; only whether its construction throws matters.
    std::regex compiled(pattern, std::regex::ECMAScript);
    return std::nullopt;
  } catch (const std::exception& error) {
    return std::string(error.what());
  } catch (...) {
    return std::string("The regular expression could not be compiled");
  }
}

}  // namespace Tarnwell
