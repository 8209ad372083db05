/*
 * Scans an HTML body one byte at a time for href and src attribute values and returns the distinct
 * same-site links. MatchAttribute recognises one attribute at a given position. ExtractPageLinks
 * moves one byte on when nothing matches, or jumps past the closing quote when something does,
 * then filters the value.
 */
#include "sources/web_page_links.h"

#include <array>
#include <set>

#include "platform/ascii_text.h"

namespace Tarnwell {
namespace {

constexpr std::array<std::string_view, 17> kAcceptedEndings = {
    ".html", ".htm", ".css", ".js",  ".json", ".xml",  ".png", ".jpg", ".jpeg",
    ".gif",  ".svg", ".ico", ".woff", ".woff2", ".ttf", ".pdf", ".txt"};

constexpr std::array<std::string_view, 5> kSkippedBeginnings = {"http://", "https://", "data:", "mailto:", "//"};

bool IsQuote(char c) { return c == '"' || c == '\''; }

size_t SkipSpaces(std::string_view text, size_t at) {
  while (at < text.size() && IsAsciiSpace(text[at])) ++at;
  return at;
}

// When an attribute starts at `at`, its value and the position after its closing quote.
bool MatchAttribute(std::string_view body, size_t at, std::string_view& value, size_t& end) {
  size_t pos;
  // Matching is not tied to the start of a word, so the "src" inside "data-src" also matches.
  if (StartsWithIgnoringAsciiCase(body.substr(at), "href"))
    pos = at + 4;
  else if (StartsWithIgnoringAsciiCase(body.substr(at), "src"))
    pos = at + 3;
  else
    return false;
  pos = SkipSpaces(body, pos);
  if (pos >= body.size() || body[pos] != '=') return false;
  pos = SkipSpaces(body, pos + 1);
  if (pos >= body.size() || !IsQuote(body[pos])) return false;
  size_t first = ++pos;
  while (pos < body.size() && !IsQuote(body[pos]) && body[pos] != '#' && body[pos] != '?') ++pos;
  // A value cut short by '#' or '?' is not followed by a quote, so href="a.css?v=1" is rejected as
  // a whole.
  if (pos == first || pos >= body.size() || !IsQuote(body[pos])) return false;
  value = body.substr(first, pos - first);
  end = pos + 1;
  return true;
}

bool HasAcceptedEnding(std::string_view link) {
  const std::string lower = AsciiLower(std::string(link));
  for (std::string_view ending : kAcceptedEndings)
    if (lower.ends_with(ending)) return true;
  return false;
}

bool HasSkippedBeginning(std::string_view link) {
  for (std::string_view beginning : kSkippedBeginnings)
    if (link.starts_with(beginning)) return true;
  return false;
}

}  // namespace

std::vector<std::string> ExtractPageLinks(std::string_view body) {
  std::vector<std::string> links;
  // The views point into body and are stored after leading slashes are removed, so "/a.css" and
  // "a.css" count as one link.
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
    // The beginnings are tested before slashes are stripped, so "//cdn/x.js" is dropped while
    // "/x.js" is kept.
    if (HasSkippedBeginning(link)) continue;
    while (!link.empty() && link.front() == '/') link.remove_prefix(1);
    if (link.empty() || !HasAcceptedEnding(link)) continue;
    if (seen.insert(link).second) links.emplace_back(link);
  }
  return links;
}

}  // namespace Tarnwell
