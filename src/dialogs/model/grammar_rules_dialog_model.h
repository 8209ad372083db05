#pragma once
#include <array>
#include <string>

#include "analysis/grammar_rule_registry.h"
#include "dialogs/model/box_text.h"

namespace Tarnwell {

// What the grammar rules dialog shows and proposes, without a window.

inline constexpr size_t kGrammarRuleColumns = 6;

// The cells of a rule's row: "Yes"/"No", ID, description, action label, weight, pattern.
std::array<std::string, kGrammarRuleColumns> GrammarRuleRowTexts(const GrammarRule& rule);

// "Ignore" for Ignore, "Highlight" for Highlight, "Weight" for every other value.
std::string GrammarActionLabel(int32_t action);

// The rule Add proposes: named "rule_" + (the language's rule count + 1), weight 5, Weight, enabled.
GrammarRule NewGrammarRule(const GrammarLanguage& language);

// "Remove rule '<name>'?"
std::string RemoveGrammarRuleQuestion(const GrammarRule& rule);

// What Save reports: "Grammar rules saved." ("Saved", information), or "Save Failed" naming
// path (error).
BoxText GrammarRulesSaveMessage(bool saved, const std::string& path);

}  // namespace Tarnwell
