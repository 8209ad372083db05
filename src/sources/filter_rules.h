#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/regex_guard.h"
#include "records/filter_rule.h"

namespace Tarnwell {

// Include/exclude filtering of listed paths, shared by every provider that filters.
//
// A regular-expression rule (a GuardedRegex, case-insensitive) must match the whole text. A
// wildcard rule ('*' any run, '?' one character, "\*" and "\?" literal, any other '\' a
// literal backslash; case-insensitive) matches the whole text or, failing that, the part
// after the last '/' or '\'. A pattern that cannot be compiled matches nothing, and so does a
// match that hits the limits of core/regex_guard.h. Texts longer than kMaxRegexTextLength
// are never matched by a regular expression.

// True when text matches the pattern under the rules above.
bool MatchesFilterPattern(const std::string& text, const std::string& pattern, bool isRegex);

// The keep-or-drop decision for one listed file: dropped when an exclude rule matches;
// with include rules present, kept only when one of them matches.
bool PassesFilterRules(const std::string& text, const std::vector<FilterRule>& rules);

// True when an exclude rule matches the folder's name or its path below the scanned folder.
bool IsFolderExcluded(const std::string& folderName, const std::string& folderPath,
                      const std::vector<FilterRule>& rules);

// The regular expression a wildcard pattern stands for.
std::string WildcardToRegex(const std::string& pattern);

// One rule against a relative path, matched as a regular expression when isRegex.
bool MatchesFilterRule(const std::string& relativePath, const FilterRule& rule, bool isRegex);

// A rule list compiled once, for a whole listing. Safe to share between threads.
class CompiledFilterRules {
 public:
  explicit CompiledFilterRules(const std::vector<FilterRule>& rules);

  bool Empty() const { return includes_.empty() && excludes_.empty(); }
  bool Passes(const std::string& text) const;
  bool ExcludesFolder(const std::string& folderName, const std::string& folderPath) const;

 private:
  struct Pattern {
    std::string text;
    bool isRegex = false;
    std::optional<GuardedRegex> regex;  // regular-expression rules only; empty when invalid
    bool Matches(const std::string& candidate) const;
  };
  static Pattern Compile(const FilterRule& rule);

  std::vector<Pattern> includes_;
  std::vector<Pattern> excludes_;
};

}  // namespace Tarnwell
