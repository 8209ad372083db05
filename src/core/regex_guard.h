#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct pcre2_real_match_data_8;

namespace Tarnwell {

// Regular expressions that users write (filters, grammar and replacement rules), run by PCRE2
// in Perl syntax, which covers what ECMAScript patterns use, with ECMAScript's meaning kept
// where the two differ: '.' never matches CR or LF, '$' matches only at the very end, "[^]"
// matches any byte and "[]" none, "\xhh" and "\uhhhh" are hex escapes. Bytes are matched as
// bytes (no UTF mode); ignoring case folds ASCII letters only.
//
// Every match runs under PCRE2's match limit and depth limit (settings "Regex/MatchLimit" and
// "Regex/DepthLimit", read when an expression is compiled), so no pattern backtracks without
// bound. A match that hits a limit counts as no match, and logs the warning
// "Regular expression too costly, skipped: <pattern>" once per pattern and run.

// Groups nested deeper than this are refused before compiling.
inline constexpr size_t kMaxRegexNesting = 1000;

// Texts longer than this are never matched against a regular expression.
inline constexpr size_t kMaxRegexTextLength = 4096;

inline constexpr long long kDefaultRegexMatchLimit = 1'000'000;
inline constexpr long long kDefaultRegexDepthLimit = 100'000;

enum class RegexCase { Sensitive, Ignore };

// One compiled expression. Copies share the compiled code; any number of threads may match
// with one at the same time. A default-constructed one matches nothing.
class GuardedRegex {
 public:
  GuardedRegex() = default;

  // Whether the expression matches somewhere in text.
  bool Search(std::string_view text) const;

  // Whether the expression matches somewhere in text, which is the start of a longer text:
  // '$' does not match at its end.
  bool SearchStart(std::string_view text) const;

  // Whether the expression matches all of text.
  bool MatchWhole(std::string_view text) const;

  // text with every match replaced, left to right, by format read as the standard library's
  // ECMAScript format did before: "$&" and "$0" the match, "$1".."$99" a group (two digits are
  // one number; empty when the group took no part or does not exist), "$`" the text between the
  // previous match and this one, "$'" the text after the match, "$$" a dollar sign; any other
  // '$' stands for itself. An empty match is never taken twice at one position. text as it was
  // when it is longer than kMaxRegexTextLength or a match hits a limit.
  std::string Replace(std::string_view text, std::string_view format) const;

  // The pattern as written; empty for a default-constructed expression.
  const std::string& Pattern() const;

 private:
  struct Code;
  explicit GuardedRegex(std::shared_ptr<const Code> code) : code_(std::move(code)) {}
  friend std::optional<GuardedRegex> CompileGuardedRegex(const std::string& pattern, RegexCase letterCase,
                                                         std::string& error);

  // One pcre2_match from offset: above 0 a match (its groups in data), 0 none. A limit hit
  // is reported and gives -1.
  int Match(std::string_view text, size_t offset, uint32_t options, pcre2_real_match_data_8* data) const;
  // Whether one match from the start with these options succeeds.
  bool Matches(std::string_view text, uint32_t options) const;

  std::shared_ptr<const Code> code_;
};

// pattern compiled; nothing, with the reason in error, when it is not a valid expression or
// its groups nest deeper than kMaxRegexNesting.
std::optional<GuardedRegex> CompileGuardedRegex(const std::string& pattern, RegexCase letterCase, std::string& error);

// Whether a pattern compiles as a regular expression (case-sensitive): nothing when it does,
// otherwise the reason to show.
std::optional<std::string> RegexProblem(const std::string& pattern);

// Starts a new run for the warning about costly expressions: each pattern is logged once
// more after this. Called when a comparison starts.
void ResetCostlyRegexReports();

}  // namespace Tarnwell
