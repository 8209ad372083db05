/*
 * Wraps the grammar rule registry as a LineSignificanceScorer that returns its score as an int.
 * The registry is looked up on every call, so rule changes reach later scores.
 */
#include "viewer/model/grammar_line_significance.h"

#include "analysis/grammar_rule_registry.h"

namespace Tarnwell {

LineSignificanceScorer GrammarRuleSignificanceScorer() {
  return [](const std::string& extension, const std::string& lineText) {
    return static_cast<int>(GrammarRuleRegistry::Instance().ScoreLine(extension, lineText));
  };
}

}  // namespace Tarnwell
