#include "analysis/rule_file_fields.h"

namespace Tarnwell {
namespace {

// The escape letter of a byte written as "\" + letter; 0 for a byte written as itself.
char EscapeLetter(char c, char separator) {
  if (c == '\\') return '\\';
  if (c == '\n') return 'n';
  if (c == separator) return separator == '\t' ? 't' : separator;
  return 0;
}

// The byte an escape letter stands for; 0 when "\" + letter is no escape.
char EscapedByte(char letter, char separator) {
  if (letter == '\\') return '\\';
  if (letter == 'n') return '\n';
  if (letter == 't') return '\t';
  if (letter == separator) return separator;
  return 0;
}

}  // namespace

std::string EscapeRuleField(std::string_view text, char separator) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    if (const char letter = EscapeLetter(c, separator)) {
      escaped += '\\';
      escaped += letter;
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::vector<std::string> SplitRuleFields(std::string_view record, char separator) {
  std::vector<std::string> fields(1);
  for (size_t i = 0; i < record.size(); ++i) {
    const char c = record[i];
    if (c == separator) {
      fields.emplace_back();
    } else if (c == '\\' && i + 1 < record.size() && EscapedByte(record[i + 1], separator)) {
      fields.back() += EscapedByte(record[++i], separator);
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

}  // namespace Tarnwell
