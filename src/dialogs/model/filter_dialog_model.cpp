/*
 * Holds the filter dialog's texts and its working rule list. Adding checks a regular expression
 * with RegexProblem before the rule joins the list. Quick-add turns a choice entry into an exclude
 * wildcard, and removal works by row index.
 */
#include "dialogs/model/filter_dialog_model.h"

#include "core/regex_guard.h"
#include "dialogs/model/filter_quick_add.h"
#include "platform/ascii_text.h"

namespace Tarnwell {

std::string FilterRuleRowText(const FilterRule& rule) {
  // An excluding regular expression ".*\.bak$" reads "Exclude: .*\.bak$ (regex)".
  return std::string(rule.isExclude ? "Exclude: " : "Include: ") + rule.pattern + (rule.isRegex ? " (regex)" : "");
}

std::optional<RgbColour> PatternFieldColour(const std::string& text, bool isRegex) {
  if (!isRegex || text.empty()) return std::nullopt;
  // RegexProblem gives a message only when the pattern fails to compile, so any message means red.
  return RegexProblem(text) ? kInvalidRegexColour : kValidRegexColour;
}

std::string FilterHelpText() {
  return "Filters control which files are included or excluded from comparison.\n"
         "\n"
         "Wildcard patterns (default):\n"
         "  *.log         - matches all .log files\n"
         "  *.tmp         - matches all .tmp files\n"
         "  .git          - matches .git folder\n"
         "  node_modules  - matches node_modules folder\n"
         "  __pycache__   - matches Python cache folders\n"
         "\n"
         "Regex patterns (check 'Regular Expression'):\n"
         "  .*\\.bak$      - matches files ending in .bak\n"
         "  ^test_.*      - matches files starting with test_";
}

bool FilterDialogModel::QuickAdd(int selection) {
  const std::vector<std::string>& items = QuickAddItems();
  if (selection < 1 || static_cast<size_t>(selection) > items.size()) return false;
  std::string pattern = QuickAddPattern(items[selection - 1]);
  if (pattern.empty()) return false;
  // Built in the same field order as in AddCustom: a wildcard (not a regular expression) that
  // excludes.
  rules_.push_back(FilterRule{std::move(pattern), false, true});
  return true;
}

CustomPatternOutcome FilterDialogModel::AddCustom(const std::string& fieldText, bool isRegex, bool isExclude) {
  using Kind = CustomPatternOutcome::Kind;
  // Only trailing blanks go, so "  *.log  " is stored as "  *.log".
  std::string pattern = TrimTrailingSpace(fieldText);
  if (pattern.empty()) return {Kind::EmptyPattern, "Please enter a pattern", "Info"};
  if (isRegex) {
    if (std::optional<std::string> problem = RegexProblem(pattern))
      return {Kind::InvalidRegex, "Invalid regular expression:\n" + *problem, "Regex Error"};
  }
  rules_.push_back(FilterRule{std::move(pattern), isRegex, isExclude});
  return {};
}

bool FilterDialogModel::Remove(int index) {
  if (index < 0 || static_cast<size_t>(index) >= rules_.size()) return false;
  rules_.erase(rules_.begin() + index);
  return true;
}

}  // namespace Tarnwell
