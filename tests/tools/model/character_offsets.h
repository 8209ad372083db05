#pragma once
#include <string>

namespace Tarnwell::TestKit {

// The byte offset in text (UTF-8) of the character at position character, counted as a text
// control counts: one per code point; text.size() for the position after the last.
inline size_t ByteOfCharacter(const std::string& text, long character) {
  size_t byte = 0;
  for (long seen = 0; byte < text.size(); ++byte) {
    if ((static_cast<unsigned char>(text[byte]) & 0xC0) == 0x80) continue;
    if (seen++ == character) break;
  }
  return byte;
}

}  // namespace Tarnwell::TestKit
