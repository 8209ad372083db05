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

 private:
  bool countsCodePoints_;
};

}  // namespace Tarnwell
