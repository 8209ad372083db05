// The small text encoders and scanners that web clients share.
#include <gtest/gtest.h>

#include "core/base64.h"
#include "core/json_string_field.h"
#include "core/url_encoding.h"

namespace Tarnwell {
namespace {

TEST(Base64Test, EncodesWithPadding) {
  EXPECT_EQ(Base64Encode(""), "");
  EXPECT_EQ(Base64Encode("a"), "YQ==");
  EXPECT_EQ(Base64Encode("ab"), "YWI=");
  EXPECT_EQ(Base64Encode("abc"), "YWJj");
  EXPECT_EQ(Base64Encode(std::string("\0\xff\xfe\x80", 4)), "AP/+gA==");
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  EXPECT_EQ(Base64Encode(all).size(), 344u);
  EXPECT_EQ(Base64Encode(all).find('\n'), std::string::npos);
}

TEST(UrlEncodingTest, EncodesSegmentsAndKeepsSlashesOfPaths) {
  EXPECT_EQ(PercentEncode("AZaz09-._~"), "AZaz09-._~");
  EXPECT_EQ(PercentEncode("a b#c?d%e/f+g&h"), "a%20b%23c%3Fd%25e%2Ff%2Bg%26h");
  EXPECT_EQ(PercentEncode("caf\xC3\xA9"), "caf%C3%A9");
  EXPECT_EQ(PercentEncodePath("feature/odd #?%.txt"), "feature/odd%20%23%3F%25.txt");
  EXPECT_EQ(PercentEncodePath("/a//b/"), "/a//b/");
}

TEST(JsonStringFieldTest, FindsTheFirstStringMember) {
  EXPECT_EQ(ExtractJsonStringField(R"({"content":{"sha":"abc"},"commit":{"sha":"def"}})", "sha"), "abc");
  EXPECT_EQ(ExtractJsonStringField(R"({ "message" : "say \"hi\"\n" })", "message"), "say \"hi\"\n");
  EXPECT_EQ(ExtractJsonStringField(R"({"name":"caf\u00e9"})", "name"), "caf\xC3\xA9");
  EXPECT_EQ(ExtractJsonStringField(R"({"sha":null,"x":"y"})", "sha"), "");
  EXPECT_EQ(ExtractJsonStringField(R"({"sha" "x"})", "sha"), "");
  EXPECT_EQ(ExtractJsonStringField(R"({"sha":"open)", "sha"), "");
  EXPECT_EQ(ExtractJsonStringField(R"({"shaft":"no"})", "sha"), "");
  EXPECT_EQ(ExtractJsonStringField("", "sha"), "");
}

}  // namespace
}  // namespace Tarnwell
