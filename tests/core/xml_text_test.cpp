#include "core/xml_text.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

TEST(XmlTextTest, DecodesEntitiesAndCharacterReferences) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"a&amp;b&lt;c&gt;d&quot;e&apos;f", "a&b<c>d\"e'f"},
      {"&amp;amp;", "&amp;"},
      {"&#65;&#x42;&#X43;", "ABC"},
      {"&#xE9;&#233;", "\xC3\xA9\xC3\xA9"},
      {"&#0;&#xD800;&#x110000;", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"AT&T &unknown; &#x; &#12a; & ;", "AT&T &unknown; &#x; &#12a; & ;"},
      {"no entities", "no entities"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeXmlText(c.in), c.out) << c.in;
}

TEST(XmlTextTest, ExtractsValuesInOrder) {
  const std::string xml = "<r><Key>a</Key><Size>1</Size><Key></Key><Key>b&amp;c</Key><Key>open";
  EXPECT_EQ(ExtractXmlValues(xml, "Key"), (std::vector<std::string>{"a", "", "b&amp;c"}));
  EXPECT_EQ(ExtractXmlValues(xml, "Size"), (std::vector<std::string>{"1"}));
  EXPECT_TRUE(ExtractXmlValues(xml, "Missing").empty());
  EXPECT_TRUE(ExtractXmlValues("<s:Key>x</s:Key><Key a=\"1\">y</Key>", "Key").empty());
}

}  // namespace
}  // namespace Tarnwell
