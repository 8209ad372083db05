#pragma once
#include <string>
#include <string_view>

namespace Tarnwell {

// Byte classes and letter case of the C locale, whatever the process's locale: bytes from
// 128 up are neither space, punctuation nor letters, and keep their value.

// ' ', '\t', '\n', '\v', '\f' or '\r'.
inline bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

inline bool IsAsciiPunctuation(char c) {
  return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') || (c >= '{' && c <= '~');
}

// A blank of a text line or of XML: ' ', '\t', '\r' or '\n'.
inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool IsAsciiAlphanumeric(char c) { return IsAsciiDigit(c) || IsAsciiLetter(c); }

inline char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
inline char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// text with ASCII capitals turned into small letters (AsciiUpper: the other way round).
std::string AsciiLower(std::string text);
std::string AsciiUpper(std::string text);

// Whether text begins with prefix, ASCII letters matched in either case.
bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix);

// Whether a and b are the same text, ASCII letters matched in either case.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

// text without the blanks (IsBlank) at its start and end.
std::string TrimBlanks(std::string_view text);

// text without the white space (IsAsciiSpace) at its end; the start is kept.
std::string TrimTrailingSpace(std::string_view text);

// Whether text holds nothing but blanks (also when it is empty).
bool IsAllBlanks(std::string_view text);

}  // namespace Tarnwell
