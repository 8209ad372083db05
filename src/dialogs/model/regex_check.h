#pragma once
#include <optional>
#include <string>

namespace Tarnwell {

// Whether a filter pattern compiles as a regular expression (ECMAScript, case-sensitive):
// nothing when it does, otherwise the reason to show. Whatever the regular-expression library
// throws counts as a reason, and groups nested deeper than kMaxRegexNesting are refused
// before compiling, because the library's compiler recurses once per level and would exhaust
// the stack.
inline constexpr size_t kMaxRegexNesting = 1000;
std::optional<std::string> RegexProblem(const std::string& pattern);

}  // namespace Tarnwell
