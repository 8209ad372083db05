#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Tarnwell {

// Fields of the one-line records in the rule files ("grammar_rules.conf",
// "text_replacements.txt"). A field is written with "\" as "\\", the separator as "\" and the
// separator (a tab as "\t") and a line feed as "\n", so any text survives a write and a read.
// A backslash before any other byte is read as itself, so files without escapes read unchanged.

// text escaped for a record whose fields are separated by separator.
std::string EscapeRuleField(std::string_view text, char separator);

// The fields of record, split at every separator that is not escaped, each unescaped.
std::vector<std::string> SplitRuleFields(std::string_view record, char separator);

}  // namespace Tarnwell
