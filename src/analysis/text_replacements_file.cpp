/*
 * Converts between rule lists and their tab-separated text. Format writes four escaped text fields
 * and three flags per line, and Parse splits each line on the same separator, keeping only lines
 * whose field count and flags fit.
 */
#include "analysis/text_replacements_file.h"

#include "analysis/rule_file_fields.h"
#include "platform/text_lines.h"

namespace Tarnwell {
namespace {

const char* Flag(bool value) { return value ? "1" : "0"; }

bool ParseFlag(const std::string& text, bool& value) {
  if (text != "0" && text != "1") return false;
  value = text == "1";
  return true;
}

bool ParseRule(std::string_view line, TextReplacementRule& rule) {
  std::vector<std::string> fields = SplitRuleFields(line, '\t');
  // Exactly seven fields are needed; one tab too many or too few makes the whole line a problem.
  if (fields.size() != 7) return false;
  rule.id = std::move(fields[0]);
  rule.description = std::move(fields[1]);
  rule.pattern = std::move(fields[2]);
  rule.replacement = std::move(fields[3]);
  // The text fields are moved in before the flags are checked; on a false return the caller drops
  // the rule.
  return ParseFlag(fields[4], rule.isRegex) && ParseFlag(fields[5], rule.caseSensitive) &&
         ParseFlag(fields[6], rule.enabled);
}

}  // namespace

std::string FormatTextReplacementsFile(const std::vector<TextReplacementRule>& rules) {
  std::string text;
  for (const TextReplacementRule& rule : rules) {
    for (const std::string* field : {&rule.id, &rule.description, &rule.pattern, &rule.replacement})
      text += EscapeRuleField(*field, '\t') + "\t";
    text += std::string(Flag(rule.isRegex)) + "\t" + Flag(rule.caseSensitive) + "\t" + Flag(rule.enabled) + "\n";
  }
  return text;
}

std::vector<TextReplacementRule> ParseTextReplacementsFile(const std::string& text, std::vector<std::string>& problems) {
  std::vector<TextReplacementRule> rules;
  const std::vector<std::string> lines = SplitTextLines(text);
  for (size_t n = 0; n < lines.size(); ++n) {
    std::string_view line = lines[n];
    // Cuts a carriage return left by CRLF line ends, so the last flag still reads as "0" or "1".
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty()) continue;
    TextReplacementRule rule;
    if (ParseRule(line, rule))
      rules.push_back(std::move(rule));
    else
      problems.push_back("line " + std::to_string(n + 1) + " is not a rule");
  }
  return rules;
}

}  // namespace Tarnwell
