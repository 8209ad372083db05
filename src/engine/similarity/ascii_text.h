#pragma once
#include <string>

namespace Tarnwell {

// Byte classes of the C locale, whatever the process's locale: bytes from 128 up are
// neither space nor punctuation.
inline bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool IsAsciiPunctuation(char c) {
  return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') || (c >= '{' && c <= '~');
}

// text with ASCII capitals turned into small letters; other bytes unchanged.
inline std::string AsciiLower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace Tarnwell
