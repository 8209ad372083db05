#pragma once
#include <string>
#include <vector>

#include "analysis/text_replacement_rule.h"

namespace Tarnwell {

// The text of "text_replacements.txt": one line per rule, disabled ones too, with the seven
// fields id, description, pattern, replacement, isRegex, caseSensitive and enabled ("1"/"0")
// separated by tabs; the text fields are escaped (analysis/rule_file_fields.h).
std::string FormatTextReplacementsFile(const std::vector<TextReplacementRule>& rules);

// The rules of such a text, in order. Blank lines are passed over; a line without seven fields
// or with a flag other than "0"/"1" is skipped and named in problems.
std::vector<TextReplacementRule> ParseTextReplacementsFile(const std::string& text, std::vector<std::string>& problems);

}  // namespace Tarnwell
