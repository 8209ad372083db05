/*
 * Tests PrettyPrintText. JSON gets sorted keys and two-space indents, and XML gets one tag per
 * line with sorted attributes. Nesting past kMaxPrettyPrintDepth, and any text that is neither,
 * comes back unchanged. The JSON layout is also compared with Python's json.tool.
 */
#include "viewer/model/pretty_print.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace Tarnwell {
namespace {

// Joins times copies of piece, used here to build deep nesting.
std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(PrettyPrintText, LaysOutJson) {
  // The cases show leading blanks skipped and keys sorted at every level. They also show text
  // after the first value dropped, and empty containers kept on one line even with blanks inside.
  const struct {
    std::string in, out;
  } cases[] = {
      {"[1,2]", "[\n  1,\n  2\n]"},
      {"  \n{\"b\":1,\"a\":{\"d\":[],\"c\":{}}}", "{\n  \"a\": {\n    \"c\": {},\n    \"d\": []\n  },\n  \"b\": 1\n}"},
      {R"({"a":"x\"}y","b":"\\"})", "{\n  \"a\": \"x\\\"}y\",\n  \"b\": \"\\\\\"\n}"},  // escapes stay whole
      {"[1] trailing text", "[\n  1\n]"},
      {"[1,2", "[\n  1,\n  2\n]"},  // a missing bracket ends the value at the end of the text
      {"[tru e]", "[\n  tru\n]"},   // scalars are copied, not checked
      {"{}", "{}"},
      {"[ ]", "[]"},
  };
  for (const auto& c : cases) EXPECT_EQ(PrettyPrintText(c.in), c.out) << c.in;
}

TEST(PrettyPrintText, LeavesOtherTextsUnchanged) {
  // Among these are a byte order mark before JSON and a bare number, neither of which is laid out.
  for (const std::string text : {"", "  \r\n\t", "plain text {1}", "\xEF\xBB\xBF{\"a\":1}", "123"})
    EXPECT_EQ(PrettyPrintText(text), text);
}

TEST(PrettyPrintText, LaysOutXmlOneTagPerLine) {
  const std::string xml =
      R"(<?xml version="1.0"?><r><b z="1" a="2"> text </b><c/><!-- note --><d><e k="v"/></d></r>)";
  // Attributes are sorted and text is trimmed onto its opening tag's line. Closing tags and
  // comments stand on lines of their own.
  EXPECT_EQ(PrettyPrintText(xml),
            "<?xml version=\"1.0\"?>\n"
            "<r>\n"
            "  <b a=\"2\" z=\"1\">text\n"
            "  </b>\n"
            "  <c/>\n"
            "  <!-- note -->\n"
            "  <d>\n"
            "    <e k=\"v\"/>\n"
            "  </d>\n"
            "</r>");
  EXPECT_EQ(PrettyPrintText("<a><b>x</b><c attr=\"1\""), "<a>\n  <b>x\n  </b>");  // the last '<' has no '>'
}

TEST(PrettyPrintText, NestingBeyondTheLimitComesBackUnchanged) {
  // Nesting of exactly the limit is still laid out. One level more, or 200000 levels of JSON or
  // XML, is returned as given.
  const std::string deepestJson = Repeated("[", kMaxPrettyPrintDepth) + Repeated("]", kMaxPrettyPrintDepth);
  EXPECT_NE(PrettyPrintText(deepestJson), deepestJson);
  for (const std::string& tooDeep : {Repeated("[", kMaxPrettyPrintDepth + 1) + Repeated("]", kMaxPrettyPrintDepth + 1),
                                     Repeated("{\"k\":", 200000), Repeated("<a>", kMaxPrettyPrintDepth + 1),
                                     Repeated("<a>", 200000)})
    EXPECT_EQ(PrettyPrintText(tooDeep), tooDeep) << tooDeep.substr(0, 8);
  const std::string deepestXml = Repeated("<a>", kMaxPrettyPrintDepth);
  EXPECT_NE(PrettyPrintText(deepestXml), deepestXml);
}

// For ASCII keys the layout is that of Python's json.tool with sorted keys and an indent of 2,
// whose output ends with a line feed.
TEST(PrettyPrintText, JsonMatchesPythonJsonTool) {
  const std::string json =
      R"({"zeta":[1, 2,{"b":null,"a":true}],"alpha" : {"nested":{"deep":[],"empty":{}},"list":[-3,1.5,"x"]},)"
      R"("text":"say \"hi\" \\ back\nslash caf)"
      "\xC3\xA9"
      R"(","Beta":false,"num":0,"empty list":[ ],"one":[{"k":"v"}]})";
  TestKit::ScopedTempDir dir;
  TestKit::WriteFile(dir / "in.json", json);
  // This needs python3 at /usr/bin. --no-ensure-ascii keeps é as UTF-8 bytes, so the two outputs
  // can match byte for byte.
  const TestKit::CommandOutput python = TestKit::RunShell(
      "/usr/bin/python3 -m json.tool --sort-keys --indent 2 --no-ensure-ascii " + TestKit::ShellQuote(dir / "in.json"));
  ASSERT_EQ(python.exitCode, 0);
  EXPECT_EQ(PrettyPrintText(json) + "\n", python.out);
}

}  // namespace
}  // namespace Tarnwell
