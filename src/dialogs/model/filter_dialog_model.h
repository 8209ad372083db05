#pragma once
#include <optional>
#include <string>
#include <vector>

#include "records/filter_rule.h"
#include "viewer/model/rgb_colour.h"

namespace Tarnwell {

inline constexpr RgbColour kValidRegexColour{200, 255, 200};
inline constexpr RgbColour kInvalidRegexColour{255, 200, 200};

// A rule's row in the list of active filters: "Exclude: " or "Include: ", the pattern, and
// " (regex)" for a regular expression.
std::string FilterRuleRowText(const FilterRule& rule);

// The background of the pattern field while the user types: none (the field's default) for a
// wildcard or an empty field, green when the regular expression compiles, red when not.
std::optional<RgbColour> PatternFieldColour(const std::string& text, bool isRegex);

// The text of the "How Filters Work" box.
std::string FilterHelpText();

// What adding a custom pattern came to.
struct CustomPatternOutcome {
  enum class Kind { Added, EmptyPattern, InvalidRegex };
  Kind kind = Kind::Added;
  std::string message;  // the message box to show unless Added
  std::string caption;
};

inline constexpr const char* kClearAllQuestion = "Remove all filters?";
inline constexpr const char* kClearAllCaption = "Confirm";

// The filter dialog's working copy of the rule list. Each change applies to the rule at the
// same place as the matching change of the dialog's list rows.
class FilterDialogModel {
 public:
  explicit FilterDialogModel(std::vector<FilterRule> rules) : rules_(std::move(rules)) {}

  const std::vector<FilterRule>& Rules() const { return rules_; }

  // Appends the exclude wildcard of quick-add choice entry `selection` (entry 0 is the
  // placeholder, so item k of QuickAddItems is entry k + 1); duplicates are allowed. False,
  // and nothing added, for the placeholder or an entry past the list.
  bool QuickAdd(int selection);

  // Appends the pattern typed as fieldText, without its trailing white space (blanks in front
  // stay): refused when nothing is left, or when a regular expression does not compile.
  CustomPatternOutcome AddCustom(const std::string& fieldText, bool isRegex, bool isExclude);

  // Erases rule `index`; later rules move up. False when there is no such rule.
  bool Remove(int index);

  // Whether "Clear All" has anything to ask about.
  bool HasRules() const { return !rules_.empty(); }
  void Clear() { rules_.clear(); }

 private:
  std::vector<FilterRule> rules_;
};

}  // namespace Tarnwell
