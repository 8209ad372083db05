/*
 * Converts grammar languages to and from the text of the rules file. FormatGrammarRulesFile writes
 * a header, one language line per language and one pipe-separated line per enabled rule, with the
 * fields escaped. ParseGrammarRulesFile reads lines in order, opening a language at each language
 * line and attaching the rule lines after it to that language. Action words map to GrammarAction
 * values in both directions, and any unknown word reads as Weight.
 */
#include "analysis/grammar_rules_file.h"

#include <charconv>

#include "analysis/rule_file_fields.h"
#include "platform/text_lines.h"

namespace Tarnwell {
namespace {

constexpr std::string_view kHeader = "# Tarnwell - Grammar Rules (user overrides)";
constexpr std::string_view kLanguageOpen = "[language:";
constexpr std::string_view kRulePrefix = "rule=";

const char* ActionWord(int32_t action) {
  if (action == GrammarAction::Ignore) return "ignore";
  if (action == GrammarAction::Highlight) return "highlight";
  // Actions other than Ignore and Highlight are written as weight, the same way Score treats them.
  return "weight";
}

int32_t ActionOfWord(const std::string& word) {
  if (word == "ignore") return GrammarAction::Ignore;
  if (word == "highlight") return GrammarAction::Highlight;
  return GrammarAction::Weight;
}

// A weight written in decimal digits and nothing else.
bool ParseWeight(const std::string& text, uint32_t& weight) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, weight);
  // Checking stop against end rejects trailing text such as "12x"; values beyond uint32_t fail
  // through error.
  return !text.empty() && error == std::errc() && stop == end;
}

bool ParseRule(std::string_view payload, GrammarRule& rule) {
  std::vector<std::string> fields = SplitRuleFields(payload, '|');
  // At least name, description, pattern, action and weight.
  if (fields.size() < 5) return false;
  const size_t last = fields.size() - 1;
  if (!ParseWeight(fields[last], rule.weight)) return false;
  rule.name = fields[0];
  rule.description = fields[1];
  rule.pattern = fields[2];
  // Fields between the pattern and the action are joined back with "|". Example: a|b|x|y|ignore|3
  // gives pattern "x|y" and action ignore.
  for (size_t i = 3; i < last - 1; ++i) rule.pattern += "|" + fields[i];
  rule.action = ActionOfWord(fields[last - 1]);
  return true;
}

}  // namespace

std::string FormatGrammarRulesFile(const std::vector<GrammarLanguage>& languages) {
  std::string text = std::string(kHeader) + "\n";
  for (const GrammarLanguage& language : languages) {
    text += std::string(kLanguageOpen) + language.name + "]\n";
    for (const GrammarRule& rule : language.rules) {
      // Disabled rules are left out, so after saving and reloading they are gone.
      if (!rule.enabled) continue;
      text += std::string(kRulePrefix) + EscapeRuleField(rule.name, '|') + "|" + EscapeRuleField(rule.description, '|') +
              "|" + EscapeRuleField(rule.pattern, '|') + "|" + ActionWord(rule.action) + "|" +
              std::to_string(rule.weight) + "\n";
    }
  }
  return text;
}

std::vector<GrammarLanguage> ParseGrammarRulesFile(const std::string& text, std::vector<std::string>& problems) {
  std::vector<GrammarLanguage> languages;
  const std::vector<std::string> lines = SplitTextLines(text);
  for (size_t n = 0; n < lines.size(); ++n) {
    std::string_view line = lines[n];
    // Dropping a trailing carriage return lets files with CR LF line ends parse the same way.
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty() || line.starts_with('#')) continue;
    if (line.starts_with(kLanguageOpen) && line.ends_with(']')) {
      GrammarLanguage language;
      // The name is everything between the prefix and the final ']', and may be empty.
      language.name = line.substr(kLanguageOpen.size(), line.size() - kLanguageOpen.size() - 1);
      languages.push_back(std::move(language));
      continue;
    }
    GrammarRule rule;
    // A rule line seen before any language line is reported as a problem.
    if (!languages.empty() && line.starts_with(kRulePrefix) && ParseRule(line.substr(kRulePrefix.size()), rule)) {
      languages.back().rules.push_back(std::move(rule));
      continue;
    }
    // n + 1 makes the reported line number 1-based.
    problems.push_back("line " + std::to_string(n + 1) + " is not a language or rule line");
  }
  return languages;
}

}  // namespace Tarnwell
