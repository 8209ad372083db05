#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/regex_guard.h"
#include "records/filter_rule.h"

namespace Tarnwell {

// The filter rules of an FTP listing, compiled once per listing and tested against a file's
// name alone, never its folders. A regular-expression rule (a GuardedRegex, case-insensitive)
// matches when it is found anywhere in the name; a wildcard rule when it matches the whole
// name (MatchesFilterPattern). A pattern that is not a valid expression is logged once, as
// "Invalid regex pattern: " + pattern, and matches nothing. Safe to share between threads.
class FtpNameFilter {
 public:
  explicit FtpNameFilter(const std::vector<FilterRule>& rules);

  // False when an exclude rule matches; with include rules present, true only when one matches.
  bool Passes(const std::string& name) const;

 private:
  struct Rule {
    FilterRule rule;
    std::optional<GuardedRegex> regex;  // regular-expression rules that compiled
  };
  static bool Matches(const Rule& rule, const std::string& name);

  std::vector<Rule> includes_;
  std::vector<Rule> excludes_;
};

}  // namespace Tarnwell
