/*
 * Splits a console line into words. The outer loop skips blanks and tabs, then reads either a
 * quoted word through ReadQuotedWord or a plain run of characters up to the next separator.
 */
#include "cli/command_line_tokenizer.h"

namespace Tarnwell {
namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

// Reads the quoted word whose opening quote is at line[i]; returns the position after it.
size_t ReadQuotedWord(const std::string& line, size_t i, std::string& word) {
  for (++i; i < line.size(); ++i) {
    char c = line[i];
    // A closing quote ends the word even when letters follow it: "ab"cd gives the words ab and cd,
    // because the next pass starts at c.
    if (c == '"') return i + 1;
    if (c == '\\' && i + 1 < line.size() && line[i + 1] == '"') {
      word += '"';
      ++i;
    } else {
      word += c;
    }
  }
  // Reached only when no closing quote is found, so the word runs to the end of the line.
  return i;
}

}  // namespace

std::vector<std::string> TokenizeCommandLine(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSeparator(line[i])) ++i;
    if (i == line.size()) break;
    std::string word;
    if (line[i] == '"') {
      i = ReadQuotedWord(line, i, word);
    } else {
      size_t end = i;
      while (end < line.size() && !IsSeparator(line[end])) ++end;
      word = line.substr(i, end - i);
      i = end;
    }
    // Only a quoted word can be empty here, so "" adds no word.
    if (!word.empty()) words.push_back(std::move(word));
  }
  return words;
}

}  // namespace Tarnwell
