#pragma once
#include <cstddef>
#include <optional>
#include <regex>
#include <string>

namespace Tarnwell {

// Bounds for regular expressions that users write. libstdc++'s std::regex recurses once per
// nesting level while compiling and once per character while matching, so a deeply nested
// pattern or a long text would exhaust the stack.

// Groups nested deeper than this are refused before compiling.
inline constexpr size_t kMaxRegexNesting = 1000;

// Texts longer than this are never matched against a regular expression.
inline constexpr size_t kMaxRegexTextLength = 4096;

// pattern compiled with flags; nothing, with the reason in error, when the library throws or the
// groups nest deeper than kMaxRegexNesting.
std::optional<std::regex> CompileGuardedRegex(const std::string& pattern, std::regex::flag_type flags,
                                              std::string& error);

// Whether a pattern compiles as a regular expression (ECMAScript, case-sensitive): nothing when
// it does, otherwise the reason to show.
std::optional<std::string> RegexProblem(const std::string& pattern);

}  // namespace Tarnwell
