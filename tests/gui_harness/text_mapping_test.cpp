// The byte-level text rules of the window edge: the Windows-1252 fallback and what text panes
// can hold.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp1252.h"
#include "platform/pane_text.h"

namespace Tarnwell {
namespace {

// Each of the 256 single bytes must go to UTF-8 and come back unchanged, the bytes the code page
// leaves open included.
TEST(Cp1252Test, EveryByteRoundTrips) {
  for (int b = 0; b < 256; ++b) {
    std::string byte(1, static_cast<char>(b));
    std::string utf8 = Cp1252ToUtf8(byte);
    EXPECT_EQ(Utf8ToCp1252(utf8), byte) << "byte " << b;
  }
}

TEST(Cp1252Test, DecodesTheCodePagesOwnCharacters) {
  struct Case {
    std::string bytes;
    std::string utf8;
  };
  // Bytes the code page leaves open map to the code point of the same number, which is what lets
  // every byte round-trip; empty input gives empty output.
  const Case cases[] = {
      {"caf\xE9", "caf\xC3\xA9"},  // é
      {"\x80", "\xE2\x82\xAC"},    // €
      {"\x81", "\xC2\x81"},        // left open: U+0081
      {"\x9F", "\xC5\xB8"},        // Ÿ
      {"\x8D\x8F\x90\x9D", "\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp1252ToUtf8(c.bytes), c.utf8) << c.bytes;
}

TEST(Cp1252Test, RefusesWhatTheCodePageCannotHold) {
  // The result is false both for a character that has no byte in the code page and for input that
  // is not valid UTF-8.
  EXPECT_FALSE(Utf8ToCp1252("a \xE2\x86\x92 b"));  // →
  EXPECT_FALSE(Utf8ToCp1252("\xC3"));             // not UTF-8
  EXPECT_EQ(Utf8ToCp1252("\xE2\x82\xAC"), "\x80");
}

TEST(PaneTextTest, SubstitutesWhatAPaneCannotHoldAndMapsItBack) {
  // The length is given explicitly so that the NUL inside the literal is kept; built from the
  // pointer alone, the string would stop at it.
  const std::string original("a\0b\rc\xE2\x80\xA9" "d", 9);
  std::string pane = PaneText::ToPane(original);
  EXPECT_EQ(pane, "a\xE2\x90\x80" "b\xE2\x90\x8D" "c\xE2\x90\xA4" "d");
  EXPECT_EQ(PaneText::FromPane(pane), original);
  EXPECT_TRUE(PaneText::NeedsSubstitution(original));
  EXPECT_FALSE(PaneText::IsAmbiguous(original));
}

TEST(PaneTextTest, TellsWhichTextsCannotComeBackWhole) {
  // A file that already holds a substitute symbol needs no substitution and passes through
  // unchanged; it becomes ambiguous only when the same text also holds a character that would be
  // substituted, because FromPane could not tell the two apart.
  const std::string symbol = "\xE2\x90\x80";  // ␀ written in the file itself
  EXPECT_FALSE(PaneText::NeedsSubstitution("plain\ntext " + symbol));
  EXPECT_EQ(PaneText::ToPane("plain\ntext " + symbol), "plain\ntext " + symbol);
  EXPECT_FALSE(PaneText::IsAmbiguous("plain " + symbol));
  EXPECT_TRUE(PaneText::IsAmbiguous("cr\r " + symbol));
}

}  // namespace
}  // namespace Tarnwell
