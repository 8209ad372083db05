/*
 * Checks the ASCII-only escaper, then how parsed values turn into integers. Each escape case does
 * three things: it compares the escaped text, it checks that no output byte is 0x7F or above, and
 * it parses the quoted result back. The parsed result is compared with the JsonEscape/JsonUnescape
 * round trip, so both paths must agree on invalid bytes. The integer tests show which inputs give
 * 0: strings, booleans, null, and, for AsInt64 only, numbers out of its range.
 */
#include <gtest/gtest.h>

#include "core/json_escape.h"
#include "core/json_reader.h"
#include "core/json_value.h"

namespace Tarnwell {
namespace {

TEST(JsonEscapeAsciiTest, WritesEveryNonAsciiCodePointAsAnEscape) {
  const struct {
    std::string text, escaped;
  } cases[] = {
      {"/Photos/a.jpg", "/Photos/a.jpg"},
      {"q\"b\\\n\x01", "q\\\"b\\\\\\n\\u0001"},
      {"\x7F\xC3\xA4\xE2\x82\xAC", "\\u007f\\u00e4\\u20ac"},
      {"\xF0\x9F\x98\x80", "\\ud83d\\ude00"},
      {"bad \xFF byte", "bad \\ufffd byte"},
  };
  for (const auto& c : cases) {
    std::string escaped = JsonEscapeAscii(c.text);
    EXPECT_EQ(escaped, c.escaped) << c.text;
    // The bound is strict, so DEL (0x7F) itself must come out as an escape, as the third case
    // expects.
    for (char ch : escaped) EXPECT_LT(static_cast<unsigned char>(ch), 0x7F);
    // The reader gives the text back (with an invalid byte as U+FFFD).
    EXPECT_EQ(ParseJson("\"" + escaped + "\"").AsString(), JsonUnescape(JsonEscape(c.text))) << c.text;
  }
}

TEST(JsonValueTest, AsInt64TakesWholeNumbersWithinRange) {
  const struct {
    std::string json;
    int64_t value;
  } cases[] = {
      {"12345678901", 12345678901},
      {"-3", -3},
      {"2.9", 2},
      {"1e300", 0},
      {"\"12\"", 0},
      {"true", 0},
      {"9007199254740992", 9007199254740992},
  };
  // "2.9" truncates to 2. "1e300" is outside the int64 range and gives 0 rather than a clamped
  // value. 9007199254740992 is 2^53, which a double holds exactly, so it survives whole.
  for (const auto& c : cases) EXPECT_EQ(ParseJson(c.json).AsInt64(), c.value) << c.json;
}

TEST(JsonValueTest, AsClampedInt32HoldsNumbersToTheInt32Range) {
  const struct {
    std::string json;
    int32_t value;
  } cases[] = {
      {"5000", 5000},           {"-2.9", -2},          {"2147483647", INT32_MAX}, {"1e300", INT32_MAX},
      {"-2147483649", INT32_MIN}, {"\"12\"", 0}, {"null", 0},
  };
  // Fractions truncate toward zero (-2.9 gives -2), out-of-range values saturate at the nearer
  // int32 limit, and non-numbers give 0.
  for (const auto& c : cases) EXPECT_EQ(ParseJson(c.json).AsClampedInt32(), c.value) << c.json;
}

}  // namespace
}  // namespace Tarnwell
