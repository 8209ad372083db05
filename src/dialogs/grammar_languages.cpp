/*
 * Registers the syntax highlighter's languages with the grammar registry, each with its name and
 * file extensions.
 */
#include "dialogs/grammar_languages.h"

#include "analysis/grammar_rule_registry.h"
#include "presentation/syntax_highlighter.h"

namespace Tarnwell {

void AddHighlighterLanguages(GrammarRuleRegistry& registry) {
  // Walks the codes from Cpp up to but not including None, so every value between them counts as a
  // language.
  for (int32_t code = static_cast<int32_t>(SyntaxLanguage::Cpp); code < static_cast<int32_t>(SyntaxLanguage::None);
       ++code) {
    const auto language = static_cast<SyntaxLanguage>(code);
    registry.AddLanguage(std::string(SyntaxHighlighter::LanguageName(language)), SyntaxHighlighter::ExtensionsOf(language));
  }
}

}  // namespace Tarnwell
