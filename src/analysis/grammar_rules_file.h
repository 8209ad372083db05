#pragma once
#include <string>
#include <vector>

#include "analysis/grammar_rule_registry.h"

namespace Tarnwell {

// The text of "grammar_rules.conf": a header line, then per language "[language:<name>]" and one
// "rule=name|description|pattern|action word|weight" line per enabled rule. Fields are escaped
// (analysis/rule_file_fields.h); the extension lists are not written.
std::string FormatGrammarRulesFile(const std::vector<GrammarLanguage>& languages);

// The languages and rules of such a text, in file order, languages without extensions. Comment
// and blank lines are passed over; a line that is neither a language line nor a rule of one is
// skipped and named in problems. A pattern holding unescaped "|" (files written before fields
// were escaped) is taken whole: the first two fields are the name and description, the last two
// the action and weight.
std::vector<GrammarLanguage> ParseGrammarRulesFile(const std::string& text, std::vector<std::string>& problems);

}  // namespace Tarnwell
