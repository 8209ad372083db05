#include "sources/web_page_links.h"

#include <array>
#include <cctype>
#include <set>

namespace Tarnwell {
namespace {

constexpr std::array<std::string_view, 17> kAcceptedEndings = {
    ".html", ".htm", ".css", ".js",  ".json", ".xml",  ".png", ".jpg", ".jpeg",
    ".gif",  ".svg", ".ico", ".woff", ".woff2", ".ttf", ".pdf", ".txt"};

constexpr std::array<std::string_view, 5> kSkippedBeginnings = {"http://", "https://", "data:", "mailto:", "//"};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsQuote(char c) { return c == '"' || c == '\''; }

bool StartsWithNoCase(std::string_view text, size_t at, std::string_view word) {
  if (text.size() - at < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
  return true;
}

size_t SkipSpaces(std::string_view text, size_t at) {
  while (at < text.size() && IsSpace(text[at])) ++at;
  return at;
}

// When an attribute starts at `at`, its value and the position after its closing quote.
bool MatchAttribute(std::string_view body, size_t at, std::string_view& value, size_t& end) {
  size_t pos;
  if (StartsWithNoCase(body, at, "href"))
    pos = at + 4;
  else if (StartsWithNoCase(body, at, "src"))
    pos = at + 3;
  else
    return false;
  pos = SkipSpaces(body, pos);
  if (pos >= body.size() || body[pos] != '=') return false;
  pos = SkipSpaces(body, pos + 1);
  if (pos >= body.size() || !IsQuote(body[pos])) return false;
  size_t first = ++pos;
  while (pos < body.size() && !IsQuote(body[pos]) && body[pos] != '#' && body[pos] != '?') ++pos;
  if (pos == first || pos >= body.size() || !IsQuote(body[pos])) return false;
  value = body.substr(first, pos - first);
  end = pos + 1;
  return true;
}

bool HasAcceptedEnding(std::string_view link) {
  std::string lower(link);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::string_view ending : kAcceptedEndings)
    if (lower.size() >= ending.size() && lower.compare(lower.size() - ending.size(), ending.size(), ending) == 0)
      return true;
  return false;
}

bool HasSkippedBeginning(std::string_view link) {
  for (std::string_view beginning : kSkippedBeginnings)
    if (link.substr(0, beginning.size()) == beginning) return true;
  return false;
}

}  // namespace

std::vector<std::string> ExtractPageLinks(std::string_view body) {
  std::vector<std::string> links;
  std::set<std::string_view> seen;
  size_t at = 0;
  while (at < body.size()) {
    std::string_view link;
    size_t end;
    if (!MatchAttribute(body, at, link, end)) {
      ++at;
      continue;
    }
    at = end;
    if (HasSkippedBeginning(link)) continue;
    while (!link.empty() && link.front() == '/') link.remove_prefix(1);
    if (link.empty() || !HasAcceptedEnding(link)) continue;
    if (seen.insert(link).second) links.emplace_back(link);
  }
  return links;
}

}  // namespace Tarnwell
