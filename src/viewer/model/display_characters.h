#pragma once
#include <cstdint>
#include <string_view>

namespace Tarnwell {

// How a text pane counts the characters of the text put into it: the window edge decodes a
// pane's whole text as UTF-8 when it is valid (one character per code point) and otherwise
// byte by byte (one character per byte). Positions the model hands to a window (line starts,
// style ranges) are counted this way, a line break counting 1.
class DisplayCharacters {
 public:
  // The counting for a pane whose whole text is paneText.
  static DisplayCharacters ForPaneText(std::string_view paneText);
  explicit DisplayCharacters(bool countsCodePoints) : countsCodePoints_(countsCodePoints) {}

  // The number of characters of text.
  int32_t Length(std::string_view text) const;

  // The 0-based index of the character of text that holds byte byteOffset (below text.size()).
  int32_t CharacterOfByte(std::string_view text, size_t byteOffset) const;

  bool CountsCodePoints() const { return countsCodePoints_; }

 private:
  bool countsCodePoints_;
};

// The character positions of byte offsets of one text, counted as DisplayCharacters counts
// them, for questions that go along the text: each answer counts only the bytes between it and
// the last one, so a pass over a line costs the line's length however many offsets it asks.
class CharacterCursor {
 public:
  // text must outlive the cursor.
  CharacterCursor(const DisplayCharacters& characters, std::string_view text);

  // The 0-based index of the character holding byte byteOffset; text.size() gives the number
  // of characters of text.
  int32_t CharacterOfByte(size_t byteOffset);

 private:
  bool countsCodePoints_;
  std::string_view text_;
  size_t byte_ = 0;       // the cursor: byte_ bytes counted so far
  int32_t starts_ = 0;    // the code points starting in text_[0, byte_)
};

}  // namespace Tarnwell
