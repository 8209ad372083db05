/*
 * Produces the texts of the grammar rules dialog from a rule or a language: the row cells, the
 * action label, the rule Add proposes, the removal question and the save report.
 */
#include "dialogs/model/grammar_rules_dialog_model.h"

#include "dialogs/model/rule_save_failure.h"

namespace Tarnwell {

std::array<std::string, kGrammarRuleColumns> GrammarRuleRowTexts(const GrammarRule& rule) {
  // The cells come in column order, with the action cell taken from GrammarActionLabel.
  return {rule.enabled ? "Yes" : "No", rule.name,
          rule.description,            GrammarActionLabel(rule.action),
          std::to_string(rule.weight), rule.pattern};
}

std::string GrammarActionLabel(int32_t action) {
  if (action == GrammarAction::Ignore) return "Ignore";
  if (action == GrammarAction::Highlight) return "Highlight";
  return "Weight";
}

GrammarRule NewGrammarRule(const GrammarLanguage& language) {
  GrammarRule rule;
  // The number counts from the language's rules: with 3 rules the proposal is "rule_4".
  rule.name = "rule_" + std::to_string(language.rules.size() + 1);
  return rule;
}

std::string RemoveGrammarRuleQuestion(const GrammarRule& rule) { return "Remove rule '" + rule.name + "'?"; }

BoxText GrammarRulesSaveMessage(bool saved, const std::string& path) {
  if (saved) return {"Grammar rules saved.", "Saved", BoxIcon::Information};
  // The failure text comes from RuleSaveFailureText, which names the path.
  return {RuleSaveFailureText("The grammar rules", path), "Save Failed", BoxIcon::Error};
}

}  // namespace Tarnwell
