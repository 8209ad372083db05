/*
 * Exercises the escaper that keeps UTF-8 bytes, together with its helpers. Every JsonEscape result
 * must unescape back to the raw text, and JsonQuote wraps an escape in quotes. The two Find
 * functions scan raw JSON text for the end of a string or bracketed container, skipping escaped
 * quotes and any brackets inside strings.
 */
#include "core/json_escape.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

TEST(JsonEscapeTest, EscapesAndRoundTrips) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "plain"},
      {"a\"b\\c", "a\\\"b\\\\c"},
      {"\n\r\t\b\f", "\\n\\r\\t\\b\\f"},
      {std::string("\x01\x1f", 2), "\\u0001\\u001f"},
      {"caf\xC3\xA9", "caf\xC3\xA9"},
  };
  // Non-ASCII bytes pass through JsonEscape unchanged, as the last case shows, unlike
  // JsonEscapeAscii.
  for (const auto& [raw, escaped] : cases) {
    EXPECT_EQ(JsonEscape(raw), escaped);
    EXPECT_EQ(JsonUnescape(escaped), raw);
  }
  EXPECT_EQ(JsonQuote("x"), "\"x\"");
  EXPECT_EQ(JsonQuote("\t\b\f\n", JsonShortEscapes::TabAndLineEnds), "\"\\t\\u0008\\u000c\\n\"");
}

TEST(JsonEscapeTest, InvalidUtf8BecomesReplacementCharacter) {
  EXPECT_EQ(JsonEscape("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
}

TEST(JsonEscapeTest, UnescapesUnicodeAndSurrogates) {
  EXPECT_EQ(JsonUnescape("\\u00e9\\/"), "\xC3\xA9/");
  EXPECT_EQ(JsonUnescape("\\ud83d\\ude00"), "\xF0\x9F\x98\x80");
  // A lone high surrogate has no partner, so it decodes to the replacement character rather than
  // being dropped.
  EXPECT_EQ(JsonUnescape("\\ud83d"), "\xEF\xBF\xBD");
}

TEST(JsonEscapeTest, FindsStringEndPastEscapes) {
  std::string text = R"("a\"b\\" tail)";
  // Index 7 is the closing quote. The escaped quote at index 3 and the escaped backslash at 5 and
  // 6 are stepped over.
  EXPECT_EQ(FindJsonStringEnd(text, 0), 7u);
  EXPECT_EQ(FindJsonStringEnd("\"open", 0), std::string::npos);
}

TEST(JsonEscapeTest, FindsContainerEndOutsideStrings) {
  std::string text = R"(["a]", {"b": "}\"]"}, [1]] tail)";
  EXPECT_EQ(FindJsonContainerEnd(text, 0), text.find(" tail") - 1);
  EXPECT_EQ(FindJsonContainerEnd(text, text.find('{')), text.find("}, [1]"));
  EXPECT_EQ(FindJsonContainerEnd("[\"open]", 0), std::string::npos);
  // A closer hidden inside an unterminated string gives npos, and so does a closer of the wrong
  // kind.
  EXPECT_EQ(FindJsonContainerEnd("{[}", 0), std::string::npos);
}

}  // namespace
}  // namespace Tarnwell
