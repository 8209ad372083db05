#include "core/xml_reader.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Tarnwell {
namespace {

// The events of a document as "+{uri}local", "-{uri}local" and "'text'".
std::vector<std::string> Events(const std::string& xml) {
  XmlReader reader(xml);
  std::vector<std::string> events;
  for (;;) {
    switch (reader.Next()) {
      case XmlReader::Event::StartElement:
        events.push_back("+{" + reader.NamespaceUri() + "}" + reader.LocalName());
        break;
      case XmlReader::Event::EndElement:
        events.push_back("-{" + reader.NamespaceUri() + "}" + reader.LocalName());
        break;
      case XmlReader::Event::Text:
        events.push_back("'" + reader.Text() + "'");
        break;
      case XmlReader::Event::EndOfDocument:
        return events;
    }
  }
}

TEST(XmlReaderTest, ResolvesNamespacesAndDecodesText) {
  const std::string xml =
      "<?xml version=\"1.0\"?>\n<!-- c --><a:root xmlns:a=\"DAV:\" xmlns='urn:default' x = 'a>b'>"
      "<a:href>/x%20y/&amp;z</a:href><plain/><lp1:len xmlns:lp1=\"DAV:\">12</lp1:len>"
      "<n:other xmlns:n=\"urn:n\"><a:in>&#x41;<![CDATA[<raw&amp;>]]></a:in></n:other><u:unbound/></a:root>";
  EXPECT_EQ(Events(xml), (std::vector<std::string>{
                             "+{DAV:}root", "+{DAV:}href", "'/x%20y/&z'", "-{DAV:}href", "+{urn:default}plain",
                             "-{urn:default}plain", "+{DAV:}len", "'12'", "-{DAV:}len", "+{urn:n}other", "+{DAV:}in",
                             "'A'", "'<raw&amp;>'", "-{DAV:}in", "-{urn:n}other", "+{}unbound", "-{}unbound",
                             "-{DAV:}root"}));
}

TEST(XmlReaderTest, RefusesMalformedDocuments) {
  const std::string bad[] = {
      "<a><b></a>",
      "<a>",
      "<a",
      "<a x=1></a>",
      "<a x=\"1></a>",
      "text<a/>",
      "<a/>text",
      "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>",
      "<a><!-- open </a>",
      "</a>",
      "<></>",
  };
  for (const std::string& xml : bad) EXPECT_THROW(Events(xml), std::runtime_error) << xml;
  EXPECT_TRUE(Events("").empty());
}

TEST(XmlReaderTest, LimitsNesting) {
  auto nested = [](size_t depth) {
    std::string xml;
    for (size_t i = 0; i < depth; ++i) xml += "<e>";
    for (size_t i = 0; i < depth; ++i) xml += "</e>";
    return xml;
  };
  EXPECT_EQ(Events(nested(XmlReader::kMaxDepth)).size(), 2 * XmlReader::kMaxDepth);
  EXPECT_THROW(Events(nested(XmlReader::kMaxDepth + 1)), std::runtime_error);
  EXPECT_THROW(Events(nested(100000)), std::runtime_error);
}

}  // namespace
}  // namespace Tarnwell
