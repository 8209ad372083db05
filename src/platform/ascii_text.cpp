/*
 * Provides locale-independent string helpers built on the header's inline byte tests: case mapping
 * of whole strings, case-insensitive prefix and equality tests, trimming, and a blank test.
 */
#include "platform/ascii_text.h"

#include <algorithm>

namespace Tarnwell {

std::string AsciiLower(std::string text) {
  // Bytes outside A–Z and a–z, including those from 128 up, are left as they are.
  for (char& c : text) c = AsciiLower(c);
  return text;
}

std::string AsciiUpper(std::string text) {
  for (char& c : text) c = AsciiUpper(c);
  return text;
}

bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix) {
  // The size check comes first so std::equal never reads past the end of text.
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return AsciiLower(a) == AsciiLower(b);
         });
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  // With equal sizes the prefix test is a full comparison; for example, "ABC" and "abc" are equal.
  return a.size() == b.size() && StartsWithIgnoringAsciiCase(a, b);
}

std::string TrimBlanks(std::string_view text) {
  // Trims IsBlank bytes only; for example, " \tab\n" becomes "ab", while \v and \f are kept.
  size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

std::string TrimTrailingSpace(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && IsAsciiSpace(text[end - 1])) --end;
  return std::string(text.substr(0, end));
}

// An empty text holds no non-blank byte, so it gives true.
bool IsAllBlanks(std::string_view text) { return std::all_of(text.begin(), text.end(), IsBlank); }

}  // namespace Tarnwell
