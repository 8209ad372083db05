/*
 * Counts characters the way a text pane does: one per code point for valid UTF-8, one per byte
 * otherwise. DisplayCharacters answers each question by scanning from the start of the text.
 * CharacterCursor instead keeps a byte position and the number of code-point starts before it.
 * Each later question then scans only the bytes between the old and new positions, forwards or
 * backwards.
 */
#include "viewer/model/display_characters.h"

#include <algorithm>

#include "platform/utf8.h"

namespace Tarnwell {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx; every other byte starts a code point.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int32_t CodePointStarts(std::string_view text) {
  return static_cast<int32_t>(std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

}  // namespace

DisplayCharacters DisplayCharacters::ForPaneText(std::string_view paneText) {
  return DisplayCharacters(IsValidUtf8(paneText));
}

int32_t DisplayCharacters::Length(std::string_view text) const {
  return countsCodePoints_ ? CodePointStarts(text) : static_cast<int32_t>(text.size());
}

int32_t DisplayCharacters::CharacterOfByte(std::string_view text, size_t byteOffset) const {
  if (!countsCodePoints_) return static_cast<int32_t>(byteOffset);
  // The first byteOffset+1 bytes include the start of the code point that holds byteOffset.
  // Example: in "aé" (é is two bytes), byteOffset 2 counts 2 starts and gives character 1.
  return CodePointStarts(text.substr(0, byteOffset + 1)) - 1;
}

CharacterCursor::CharacterCursor(const DisplayCharacters& characters, std::string_view text)
    : countsCodePoints_(characters.CountsCodePoints()), text_(text) {}

int32_t CharacterCursor::CharacterOfByte(size_t byteOffset) {
  if (!countsCodePoints_) return static_cast<int32_t>(byteOffset);
  // Clamping to the text's size lets an offset at or past the end count the whole text.
  const size_t end = std::min(byteOffset + 1, text_.size());  // the counted bytes must hold byteOffset
  // Moving forwards adds the starts in the newly covered bytes; moving backwards subtracts the
  // starts in the uncovered bytes.
  if (end >= byte_)
    starts_ += CodePointStarts(text_.substr(byte_, end - byte_));
  else
    starts_ -= CodePointStarts(text_.substr(end, byte_ - end));
  byte_ = end;
  // Past the end, starts_ is the character count. Otherwise the last counted start belongs to the
  // character that holds the byte, so its index is one less.
  return byteOffset >= text_.size() ? starts_ : starts_ - 1;
}

}  // namespace Tarnwell
