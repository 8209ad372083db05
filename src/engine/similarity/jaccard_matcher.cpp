/*
 * Splits text into normalised words for the word-set comparison. Tokenize walks the text in
 * whitespace-delimited runs and hands each run to NormalizeWord, which strips ASCII punctuation at
 * both ends and lower-cases unless caseSensitive; minWordLength then filters what is left.
 */
#include "engine/similarity/jaccard_matcher.h"

#include "platform/ascii_text.h"

namespace Tarnwell {

std::vector<std::string> JaccardMatcher::GetExtensions() const {
  return {".txt", ".md",  ".log", ".csv", ".json", ".xml", ".html",       ".htm",
          ".css", ".sql", ".ini", ".cfg", ".yaml", ".yml", ".properties", ".conf"};
}

std::vector<std::string> JaccardMatcher::Tokenize(const std::string& text) const {
  std::vector<std::string> words;
  size_t position = 0;
  while (position < text.size()) {
    while (position < text.size() && IsAsciiSpace(text[position])) ++position;
    size_t end = position;
    while (end < text.size() && !IsAsciiSpace(text[end])) ++end;
    if (end > position) {
      std::string word = NormalizeWord(text.substr(position, end - position));
      // Length is counted in bytes after stripping: with minWordLength 2, "a," becomes "a" and is
      // dropped, while "ok!" becomes "ok" and is kept. The int64_t cast keeps the comparison
      // signed, so a negative minWordLength keeps every word.
      if (!word.empty() && static_cast<int64_t>(word.size()) >= minWordLength) words.push_back(std::move(word));
    }
    position = end;
  }
  return words;
}

std::string JaccardMatcher::NormalizeWord(const std::string& word) const {
  size_t begin = 0, end = word.size();
  while (begin < end && IsAsciiPunctuation(word[begin])) ++begin;
  while (end > begin && IsAsciiPunctuation(word[end - 1])) --end;
  std::string normalized = word.substr(begin, end - begin);
  return caseSensitive ? normalized : AsciiLower(normalized);
}

}  // namespace Tarnwell
