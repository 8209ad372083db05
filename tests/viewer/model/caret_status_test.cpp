#include "viewer/model/caret_status.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

TEST(ViewerCaretStatus, DescribesTheCharacterUnderTheCaret) {
  const struct {
    std::optional<char32_t> character;
    const char* text;
  } cases[] = {
      {U'\t', "  [TAB]  U+0009"}, {U'\n', "  [EOL]"},      {U'\r', "  [EOL]"},
      {U'x', "  'x'  U+0078"},    {U' ', "  ' '  U+0020"}, {U'~', "  '~'  U+007E"},
      {U'\x7F', "  U+007F"},      {U'\x01', "  U+0001"},   {U'é', "  U+00E9"},
      {U'\U0001F600', "  U+1F600"}, {std::nullopt, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DescribeCaretCharacter(c.character), c.text) << c.text;
  EXPECT_EQ(FormatCaretStatus(4, 3, 1, DescribeCaretCharacter(U'\t')), "  4 diffs | Ln 3, Col 1  [TAB]  U+0009");
  EXPECT_EQ(FormatCaretStatus(0, 12, 9, ""), "  0 diffs | Ln 12, Col 9");
}

TEST(ViewerStructurePath, ListsTheEnclosingKeysOutermostFirst) {
  const std::string json =
      "    1 | {\n"
      "    2 |   \"outer\": {\n"
      "    3 |     \"inner\": {\n"
      "    4 |       \"key\": 1\n"
      "    5 |     },\n"
      "    6 |     \"next\": 2\n"
      "    7 |   }\n"
      "    8 | }\n";
  EXPECT_EQ(StructurePathLabel(json, 3), "Path: outer > inner");
  EXPECT_EQ(StructurePathLabel(json, 5), "Path: outer");
  EXPECT_EQ(StructurePathLabel(json, 0), "");  // a top-level line
  EXPECT_EQ(StructurePathLabel(json, 8), "");  // the empty line after the last line feed
  EXPECT_EQ(StructurePathLabel(json, 9), std::nullopt);

  const std::string xml =
      "    1 | <root>\n"
      "    2 |   <item id=\"1\">\n"
      "    3 |     <name>x</name>\n"
      "    4 |   </item>\n"
      "    5 |     <late/>\n";
  EXPECT_EQ(StructurePathLabel(xml, 2), "Path: root > item");
  EXPECT_EQ(StructurePathLabel(xml, 4), "Path: root > </item>");  // a closing tag gives its whole text

  // Quoted keys without a closing quote give no key; YAML-like keys end at ':'.
  EXPECT_EQ(StructurePathLabel("a: 1\n  \"open\n    b: 2\n      c", 3), "Path: a > b");
  EXPECT_EQ(StructurePathLabel("a\r\n  b", 1), "Path: a\r");  // carriage returns are kept
}

}  // namespace
}  // namespace Tarnwell
