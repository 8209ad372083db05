/*
 * Checks the text helpers the viewer runs on pane text: marking whitespace, splitting into lines,
 * stripping the "N | " line-number prefix, and sorting an XML start tag's attributes.
 */
#include "viewer/model/text_transforms.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

using Lines = std::vector<std::string>;

TEST(ViewerTextTransforms, MakeWhitespaceVisibleMarksTheFourBytes) {
  const std::string visible = MakeWhitespaceVisible("\t \r\n");
  EXPECT_EQ(visible, "\xE2\x86\x92   \xC2\xB7\xE2\x86\x90\xE2\x86\xB5\n");
  // Each input byte becomes a fixed number of bytes: the tab 6 (a three-byte mark plus three
  // spaces), the space 2, the CR 3 and the LF 4 with its newline kept, so 15 in all.
  EXPECT_EQ(visible.size(), 6u + 2u + 3u + 4u);
  EXPECT_EQ(MakeWhitespaceVisible("caf\xC3\xA9"), "caf\xC3\xA9");
}

TEST(ViewerTextTransforms, SplitLinesFollowsTheLineRecordRule) {
  EXPECT_EQ(SplitLines("a\r\nb\r\n"), SplitLines("a\nb\n"));
  const struct {
    std::string text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a\nb", {"a", "b"}},        // a last line without LF is kept
      {"a\n\nb\n", {"a", "", "b"}},  // no line after the final LF
      {"a\r\r\n", {"a\r"}},        // one CR is dropped
      {"\n", {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
}

TEST(ViewerTextTransforms, StripLineNumberPrefixesCutsAtTheFirstSeparatorOnly) {
  EXPECT_EQ(StripLineNumberPrefix("    1 | a | b"), "a | b");
  EXPECT_EQ(StripLineNumberPrefix("no separator"), "no separator");
  EXPECT_EQ(StripLineNumberPrefix(" |"), " |");
  EXPECT_EQ(StripLineNumberPrefix("      | "), "");
  // CRLF comes back as LF, the marker line without a separator is kept whole, and the last line,
  // empty once stripped, leaves nothing after the final LF.
  EXPECT_EQ(StripLineNumberPrefixes("    1 | x = a | b\r\n        --- 3 identical lines ---\n    2 | \n"),
            "x = a | b\n        --- 3 identical lines ---\n");
  EXPECT_EQ(StripLineNumberPrefixes(""), "");
}

// Attributes go into name order, double spaces shrink to one and the space before "/>" goes; the
// other cases come back as given.
TEST(ViewerTextTransforms, SortXmlTagAttributesOrdersStartTagAttributes) {
  const struct {
    std::string tag, sorted;
  } cases[] = {
      {R"(<a z="1" b='2'>)", R"(<a b='2' z="1">)"},
      {R"(<a  z="1"  b='2' />)", R"(<a b='2' z="1"/>)"},
      {R"(<a bare z="1" b="2">)", R"(<a bare z="1" b="2">)"},  // a bare first attribute keeps the order
      {R"(<a z=1 b=2>)", R"(<a z=1 b=2>)"},                    // unquoted: the value runs to the next '1'
      {"<a>", "<a>"},
      {"<br/>", "<br/>"},
      {"</a>", "</a>"},
      {R"(<a z="1")", R"(<a z="1")"},  // no '>'
      {"<", "<"},
  };
  for (const auto& c : cases) EXPECT_EQ(SortXmlTagAttributes(c.tag), c.sorted) << c.tag;
}

}  // namespace
}  // namespace Tarnwell
