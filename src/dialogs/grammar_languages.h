#pragma once

namespace Tarnwell {

class GrammarRuleRegistry;

// Adds one grammar language per language of the syntax highlighter, with its name and
// extensions and no rules; languages already present keep their rules. Call it before the
// registry is first used, so the saved rules join these languages in the highlighter's order.
void AddHighlighterLanguages(GrammarRuleRegistry& registry);

}  // namespace Tarnwell
