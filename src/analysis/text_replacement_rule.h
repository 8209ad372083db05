#pragma once
#include <string>
#include <vector>

namespace Tarnwell {

// One rewrite of a text: every occurrence of a literal text or a regular expression (a
// GuardedRegex of core/regex_guard.h) is replaced, to blank out noise such as time stamps, build numbers and GUIDs.
struct TextReplacementRule {
  std::string id;
  std::string description;
  std::string pattern;      // the text, or the regular expression, to find
  std::string replacement;  // for regular expressions in ECMAScript replacement syntax ($&, $1, $`, $', $$)
  bool isRegex = false;
  bool caseSensitive = false;
  bool enabled = true;

  // text with every occurrence replaced, line by line (lines end at a line feed; a carriage
  // return before it is kept out of the match), so "^" and "$" match at each line and a match
  // never spans a line end. Replacements are never searched again. A disabled rule or an empty
  // pattern changes nothing. A regular expression is compiled on every call; one that does not
  // compile logs "TextReplacementRule::Apply failed: " and the error and changes nothing. Lines
  // longer than kMaxRegexTextLength, and lines where a match hits the expression's limits, are
  // passed over by a regular expression.
  std::string Apply(const std::string& text) const;
};

// text rewritten by every enabled rule in order, each working on the previous one's output.
std::string ApplyTextReplacements(const std::vector<TextReplacementRule>& rules, const std::string& text);

}  // namespace Tarnwell
