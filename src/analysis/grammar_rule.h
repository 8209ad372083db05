#pragma once
#include <cstdint>
#include <string>

#include "core/regex_guard.h"

namespace Tarnwell {

enum GrammarAction : int32_t { Weight = 0, Ignore = 1, Highlight = 2 };

// One significance rule of a grammar language: lines its pattern finds score by its action.
struct GrammarRule {
  std::string name;         // shown as the rule's ID
  std::string description;
  std::string pattern;      // a GuardedRegex, case-sensitive
  uint32_t weight = 5;      // the score of a matching line for the Weight action
  int32_t action = GrammarAction::Weight;
  bool enabled = true;
  GuardedRegex regex;       // the compiled pattern; matches nothing until compiled
  bool compiled = false;    // a compilation of pattern has been attempted

  // The score of line: -1 when the rule has no opinion (disabled, empty pattern, no match, a
  // pattern that does not compile, a line longer than kMaxRegexTextLength, or a match that hit
  // the limits of core/regex_guard.h); otherwise 0 for
  // Ignore, 10 for Highlight and weight for any other action. Compiles the pattern on first use;
  // a bad pattern logs one warning, empties regex and keeps scoring -1 until the rule is edited
  // (compiled reset).
  int32_t Score(const std::string& line);
};

}  // namespace Tarnwell
