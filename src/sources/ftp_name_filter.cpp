/*
 * Sorts the rules into include and exclude lists once, compiling each regular-expression rule at
 * construction. Passes then tests a name against every exclude rule before any include rule.
 */
#include "sources/ftp_name_filter.h"

#include "core/logger.h"
#include "sources/filter_rules.h"

namespace Tarnwell {

FtpNameFilter::FtpNameFilter(const std::vector<FilterRule>& rules) {
  for (const FilterRule& rule : rules) {
    Rule compiled{rule, std::nullopt};
    std::string error;
    // A rule whose expression fails to compile is still stored, with an empty regex. It then
    // matches no name in Passes.
    if (rule.isRegex && !(compiled.regex = CompileGuardedRegex(rule.pattern, RegexCase::Ignore, error)))
      Logger::Instance().Error("Invalid regex pattern: " + rule.pattern);
    (rule.isExclude ? excludes_ : includes_).push_back(std::move(compiled));
  }
}

bool FtpNameFilter::Matches(const Rule& rule, const std::string& name) {
  if (!rule.rule.isRegex) return MatchesFilterPattern(name, rule.rule.pattern, false);
  return rule.regex && rule.regex->Search(name);
}

bool FtpNameFilter::Passes(const std::string& name) const {
  for (const Rule& rule : excludes_)
    if (Matches(rule, name)) return false;
  // With no include rules, every name that no exclude rule matched passes.
  if (includes_.empty()) return true;
  for (const Rule& rule : includes_)
    if (Matches(rule, name)) return true;
  return false;
}

}  // namespace Tarnwell
