/*
 * Finds one string member by plain text search instead of parsing. The quoted key can match
 * anywhere, even inside another string or at any depth. After it the code expects optional blanks,
 * ':', optional blanks and an opening quote, and then decodes the string up to its unescaped
 * closing quote.
 */
#include "core/json_string_field.h"

#include "core/json_escape.h"

namespace Tarnwell {
namespace {

size_t SkipBlanks(std::string_view text, size_t at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) ++at;
  return at;
}

}  // namespace

std::string ExtractJsonStringField(std::string_view text, std::string_view key) {
  const std::string quotedKey = "\"" + std::string(key) + "\"";
  size_t at = text.find(quotedKey);
  if (at == std::string_view::npos) return {};
  // Only the first occurrence of the quoted key is tried; when it fails to fit, later occurrences
  // are not searched.
  at = SkipBlanks(text, at + quotedKey.size());
  if (at >= text.size() || text[at] != ':') return {};
  at = SkipBlanks(text, at + 1);
  if (at >= text.size() || text[at] != '"') return {};
  size_t close = FindJsonStringEnd(text, at);
  if (close == std::string_view::npos) return {};
  return JsonUnescape(text.substr(at + 1, close - at - 1));
}

}  // namespace Tarnwell
