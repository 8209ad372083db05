/*
 * Holds the low-level scanners that the tokenizers build on. Each takes the text, a byte position
 * passed by reference and an output string. On a match it copies the token's bytes into out, moves
 * position past them and returns true. On a miss it returns false and leaves position unchanged.
 */
#include "presentation/syntax_bytes.h"
#include "presentation/syntax_highlighter.h"

namespace Tarnwell {
namespace {

bool HasAt(std::string_view text, size_t position, std::string_view bytes) {
  // A position past text.size() makes substr throw std::out_of_range, and an empty opener never
  // matches.
  return !bytes.empty() && text.substr(position).starts_with(bytes);
}

bool IsNumberByte(char c) {
  // Hex letters are accepted anywhere in the run, so "0x1F" and "1e5" each scan as one number.
  return IsAsciiDigit(c) || c == '.' || c == 'x' || c == 'X' || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsNumberSuffix(char c) { return c == 'L' || c == 'l' || c == 'U' || c == 'u'; }

}  // namespace

bool SyntaxHighlighter::ScanQuoted(std::string_view text, size_t& position, char quote, std::string& out) {
  if (position >= text.size() || text[position] != quote) return false;
  size_t end = position + 1;
  while (end < text.size()) {
    // A backslash takes the next byte with it, so an escaped quote does not close the string. An
    // unterminated string runs to the end of the text, and the token includes both quotes.
    if (text[end] == '\\' && end + 1 < text.size()) {
      end += 2;
    } else if (text[end++] == quote) {
      break;
    }
  }
  out.assign(text.substr(position, end - position));
  position = end;
  return true;
}

bool SyntaxHighlighter::ScanLineComment(std::string_view text, size_t& position, std::string_view opener,
                                        std::string& out) {
  if (!HasAt(text, position, opener)) return false;
  size_t end = text.find('\n', position + opener.size());
  if (end == std::string_view::npos) end = text.size();
  out.assign(text.substr(position, end - position));
  position = end;
  return true;
}

bool SyntaxHighlighter::ScanDelimited(std::string_view text, size_t& position, std::string_view opener,
                                      std::string_view closer, std::string& out) {
  if (!HasAt(text, position, opener)) return false;
  const size_t closerAt = text.find(closer, position + opener.size());
  const size_t end = closerAt == std::string_view::npos ? text.size() : closerAt + closer.size();
  out.assign(text.substr(position, end - position));
  position = end;
  return true;
}

bool SyntaxHighlighter::ScanIdentifier(std::string_view text, size_t& position, std::string& out) {
  out.clear();
  // out is cleared even when the scan fails, and '$' is accepted as a first byte alongside word
  // starts.
  if (position >= text.size() || !(IsWordStart(text[position]) || text[position] == '$')) return false;
  size_t end = position + 1;
  while (end < text.size() && IsWordByte(text[end])) ++end;
  out.assign(text.substr(position, end - position));
  position = end;
  return true;
}

bool SyntaxHighlighter::ScanNumber(std::string_view text, size_t& position, std::string& out) {
  out.clear();
  size_t end = position;
  if (end < text.size() && text[end] == '-') ++end;
  while (end < text.size() && IsNumberByte(text[end])) ++end;
  // At most one suffix byte is taken: "0x1FuL" yields "0x1Fu" and leaves "L" for the next scan.
  if (end < text.size() && IsNumberSuffix(text[end])) ++end;
  if (end == position) return false;
  out.assign(text.substr(position, end - position));
  position = end;
  return true;
}

}  // namespace Tarnwell
