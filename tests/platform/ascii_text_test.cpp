/*
 * Checks the ASCII-only text helpers. Case changes and case-blind comparisons touch only A-Z and
 * a-z and leave UTF-8 bytes as they are. Trimming removes only space, tab, CR and LF from both
 * ends. Hex digit values cover 0-9, a-f and A-F, with -1 for anything else.
 */
#include "platform/ascii_text.h"

#include <gtest/gtest.h>

#include "platform/hex.h"

namespace Tarnwell {
namespace {

TEST(AsciiTextTest, CaseChangesOnlyAsciiLetters) {
  EXPECT_EQ(AsciiLower("MiXeD-09 \xC3\x84\xC3\xA4"), "mixed-09 \xC3\x84\xC3\xA4");
  EXPECT_EQ(AsciiUpper("MiXeD-09 \xC3\xA4"), "MIXED-09 \xC3\xA4");
  EXPECT_TRUE(StartsWithIgnoringAsciiCase("GitHub.COM/x", "github.com/"));
  EXPECT_TRUE(StartsWithIgnoringAsciiCase("abc", ""));
  EXPECT_FALSE(StartsWithIgnoringAsciiCase("git", "github"));
  EXPECT_FALSE(StartsWithIgnoringAsciiCase("\xC3\x84x", "\xC3\xA4x"));  // no folding beyond ASCII
  EXPECT_TRUE(EqualsIgnoringAsciiCase("040904b0", "040904B0"));
  EXPECT_FALSE(EqualsIgnoringAsciiCase("040904B0", "040904B"));
  EXPECT_FALSE(EqualsIgnoringAsciiCase("\xC3\x84", "\xC3\xA4"));
}

TEST(AsciiTextTest, TrimsBlanksAndLineBreaks) {
  EXPECT_EQ(TrimBlanks(" \t exit \r\n"), "exit");
  EXPECT_EQ(TrimBlanks("\t \r"), "");
  EXPECT_EQ(TrimBlanks("a b"), "a b");
  EXPECT_EQ(TrimBlanks("\va\f"), "\va\f");  // only space, tab, CR and LF
  // TrimTrailingSpace also drops the vertical tab and form feed at the end, unlike TrimBlanks, and
  // it keeps leading spaces.
  EXPECT_EQ(TrimTrailingSpace("  a b \t\v\f\r\n"), "  a b");
  EXPECT_EQ(TrimTrailingSpace(" \t "), "");
  EXPECT_TRUE(IsAllBlanks(""));
  EXPECT_TRUE(IsAllBlanks(" \r\n\t"));
  EXPECT_FALSE(IsAllBlanks(" x "));
}

TEST(AsciiTextTest, HexDigitValues) {
  EXPECT_EQ(HexDigitValue('0'), 0);
  EXPECT_EQ(HexDigitValue('9'), 9);
  EXPECT_EQ(HexDigitValue('a'), 10);
  EXPECT_EQ(HexDigitValue('F'), 15);
  // The characters next to the digit and letter ranges in ASCII, plus NUL and a non-ASCII byte,
  // all give -1.
  for (char c : {'g', 'G', '/', ':', '@', '`', '\0', '\xC3'}) EXPECT_EQ(HexDigitValue(c), -1) << int(c);
}

}  // namespace
}  // namespace Tarnwell
