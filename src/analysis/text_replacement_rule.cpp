#include "analysis/text_replacement_rule.h"

#include <functional>

#include "core/logger.h"
#include "core/regex_guard.h"
#include "platform/ascii_text.h"

namespace Tarnwell {
namespace {

// text with each line (without its line feed and a carriage return before it) rewritten.
std::string RewriteLines(const std::string& text, const std::function<std::string(const std::string&)>& rewrite) {
  std::string result;
  result.reserve(text.size());
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t contentEnd = end;
    if (contentEnd > start && text[contentEnd - 1] == '\r') --contentEnd;
    result += rewrite(text.substr(start, contentEnd - start));
    result.append(text, contentEnd, end - contentEnd);  // the carriage return, when there is one
    if (end < text.size()) result += '\n';
    start = end + 1;
  }
  return result;
}

// line with every occurrence of pattern replaced; a shadow copy (lower-cased when letters may
// differ in case) is searched, and each replacement is blanked out in it so it is not searched again.
std::string ReplaceLiteral(const std::string& line, const std::string& pattern, const std::string& replacement,
                           bool caseSensitive) {
  std::string result = line;
  std::string shadow = caseSensitive ? line : AsciiLower(line);
  const std::string needle = caseSensitive ? pattern : AsciiLower(pattern);
  for (size_t at = shadow.find(needle); at != std::string::npos; at = shadow.find(needle, at)) {
    result.replace(at, needle.size(), replacement);
    shadow.replace(at, needle.size(), replacement.size(), ' ');
    at += replacement.size();
  }
  return result;
}

}  // namespace

std::string TextReplacementRule::Apply(const std::string& text) const {
  if (!enabled || pattern.empty()) return text;
  try {
    if (!isRegex)
      return RewriteLines(text, [&](const std::string& line) { return ReplaceLiteral(line, pattern, replacement, caseSensitive); });
    std::string error;
    const std::optional<GuardedRegex> regex =
        CompileGuardedRegex(pattern, caseSensitive ? RegexCase::Sensitive : RegexCase::Ignore, error);
    if (!regex) throw std::runtime_error(error);
    return RewriteLines(text, [&](const std::string& line) { return regex->Replace(line, replacement); });
  } catch (const std::exception& failure) {
    Logger::Instance().Warning(std::string("TextReplacementRule::Apply failed: ") + failure.what());
  }
  return text;
}

std::string ApplyTextReplacements(const std::vector<TextReplacementRule>& rules, const std::string& text) {
  std::string result = text;
  for (const TextReplacementRule& rule : rules)
    if (rule.enabled) result = rule.Apply(result);
  return result;
}

}  // namespace Tarnwell
