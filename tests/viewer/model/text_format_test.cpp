/*
 * Checks how DetectTextFormat names a text's encoding and line-ending style, and when
 * TextFormatsDiffer calls a list of formats different.
 */
#include "viewer/model/text_format.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

using namespace std::string_literals;

TEST(DetectTextFormat, NamesEncodingAndLineEndings) {
  // The fields are std::string and the cases use the s suffix, so the UTF-16 samples keep their
  // zero bytes instead of ending at the first one.
  const struct {
    std::string text, encoding, lineEnding;
  } cases[] = {
      {"", "UTF-8", "-"},
      {"\xEF\xBB\xBFx\r\n", "UTF-8 BOM", "CRLF"},
      {"\xFF\xFEx\0\n\0"s, "UTF-16 LE", "LF"},
      {"\xFE\xFF\0x"s, "UTF-16 BE", "-"},
      {"caf\xC3\xA9\n", "UTF-8", "LF"},
      {"caf\xE9 au lait\n", "ANSI", "LF"},
      {"\x80", "ANSI", "-"},
      {"cut short \xE2\x82", "UTF-8", "-"},  // a sequence cut by the end of the text counts as valid
      {"a\rb\r", "UTF-8", "CR"},
      {"a\r\nb\n", "UTF-8", "Mixed"},
      {"a\rb\n", "UTF-8", "Mixed"},
  };
  for (const auto& c : cases) {
    const TextFormat format = DetectTextFormat(c.text);
    EXPECT_EQ(format.encoding, c.encoding) << c.text;
    EXPECT_EQ(format.lineEnding, c.lineEnding) << c.text;
  }
}

TEST(TextFormatsDiffer, ComparesWithTheFirstAndIgnoresTextsWithoutBreaks) {
  const TextFormat utf8Lf{"UTF-8", "LF"}, utf8Crlf{"UTF-8", "CRLF"}, utf8None{"UTF-8", "-"}, ansiLf{"ANSI", "LF"};
  EXPECT_FALSE(TextFormatsDiffer({}));
  EXPECT_FALSE(TextFormatsDiffer({utf8Lf, utf8Lf, utf8None}));
  // A "-" line ending is left out of the comparison but its encoding is not: UTF-8 without breaks
  // matches UTF-8 with CRLF, yet differs from ANSI with LF.
  EXPECT_FALSE(TextFormatsDiffer({utf8None, utf8Crlf}));
  EXPECT_TRUE(TextFormatsDiffer({utf8Lf, utf8Crlf}));
  EXPECT_TRUE(TextFormatsDiffer({utf8None, ansiLf}));
  EXPECT_TRUE(TextFormatsDiffer({utf8Lf, utf8Lf, ansiLf}));
}

}  // namespace
}  // namespace Tarnwell
