/*
 * Pins down the reader's exact error messages and its leniency. Parsing stops after the first
 * value and ignores what follows, and numbers stop at the first character they cannot use. Empty
 * arrays and objects read as null. Lookups on missing members, or on values that are not objects,
 * all return one shared null value, so chained Get calls never throw. Further tests cap the
 * nesting depth, decode string escapes, and parse from several threads at once.
 */
#include "core/json_reader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "core/json_escape.h"

namespace Tarnwell {
namespace {

// Returns the message of the runtime_error ParseJson throws, or "(parsed)" when it throws none, so
// each case compares against a single string.
std::string ErrorOf(const std::string& text) {
  try {
    ParseJson(text);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "(parsed)";
}

TEST(JsonReaderTest, ErrorTexts) {
  // Empty or whitespace-only input, a trailing comma, a leading '+' or '.', and non-ASCII
  // whitespace all fail when the reader picks a value kind. "[1e-5]" fails as an array error
  // because the number stops before the signed exponent, leaving text that is neither ',' nor ']'.
  // "nulL" shows keywords are case-sensitive.
  const std::pair<std::string, std::string> cases[] = {
      {"", "Unexpected character in JSON"},
      {" \t\r\n\v\f", "Unexpected character in JSON"},
      {"[1,]", "Unexpected character in JSON"},
      {"+1", "Unexpected character in JSON"},
      {".5", "Unexpected character in JSON"},
      {"\xC2\xA0" "1", "Unexpected character in JSON"},
      {"[1 2]", "Expected ',' or ']' in array"},
      {"[1", "Expected ',' or ']' in array"},
      {"[1e-5]", "Expected ',' or ']' in array"},
      {R"({"a":1,})", "Expected string key in object"},
      {"{a:1}", "Expected string key in object"},
      {R"({"a" 1})", "Expected ':' after object key"},
      {R"({"a":1 "b":2})", "Expected ',' or '}' in object"},
      {R"({"a":1)", "Expected ',' or '}' in object"},
      {"nul", "Invalid null value"},
      {"nulL", "Invalid null value"},
      {"tru", "Invalid boolean value"},
      {"fals", "Invalid boolean value"},
      {"-", "Invalid number format"},
      {"-x", "Invalid number format"},
      {"1e999", "Invalid number format"},
      {"\"abc", "Unterminated string"},
      {"\"abc\\", "Unterminated string"},
      {"[\"a\\\"]", "Unterminated string"},
  };
  for (const auto& [text, error] : cases) EXPECT_EQ(ErrorOf(text), error) << text;
}

TEST(JsonReaderTest, EmptyContainersReadAsNull) {
  // Empty containers report Null, so a caller cannot tell "[]" from null, while a non-empty one
  // keeps its kind. Has("a") is still true for a member whose value read as null.
  EXPECT_EQ(ParseJson("[]").kind, JsonKind::Null);
  EXPECT_EQ(ParseJson(" { } ").kind, JsonKind::Null);
  JsonValue one = ParseJson("[1]");
  ASSERT_EQ(one.kind, JsonKind::Array);
  ASSERT_EQ(one.items.size(), 1u);
  EXPECT_EQ(one.items[0].kind, JsonKind::Number);
  EXPECT_EQ(one.items[0].numberValue, 1.0);
  JsonValue object = ParseJson(R"({"a": [], "b": {"c": null}})");
  ASSERT_EQ(object.kind, JsonKind::Object);
  EXPECT_EQ(object.Get("a").kind, JsonKind::Null);
  EXPECT_TRUE(object.Has("a"));
  EXPECT_EQ(object.Get("b").Get("c").kind, JsonKind::Null);
}

TEST(JsonReaderTest, ValuesAndLeniency) {
  // Only the first value is read: "true false" gives true, and trailing text after a complete
  // object, number or keyword ("trueX") is ignored.
  EXPECT_TRUE(ParseJson("true false").boolValue);
  EXPECT_EQ(ParseJson(R"({"a":1}x)").Get("a").numberValue, 1.0);
  EXPECT_EQ(ParseJson("1 2").numberValue, 1.0);
  EXPECT_TRUE(ParseJson("trueX").boolValue);
  EXPECT_EQ(ParseJson("false").kind, JsonKind::Bool);
  EXPECT_FALSE(ParseJson("false").boolValue);
  EXPECT_EQ(ParseJson("null").kind, JsonKind::Null);

  // A number ends rather than fails at the first character it can't use. "1e-5" stops at the
  // exponent sign and "1.2.3" at the second dot, giving 1 and 1.2. A bare "e" is ignored, leading
  // zeros are allowed, and '-' may come straight before '.'.
  const std::pair<std::string, double> numbers[] = {
      {"1e-5", 1.0}, {"-.5", -0.5}, {"1.2.3", 1.2}, {"1e", 1.0}, {"-12.5E2", -1250.0}, {"0", 0.0}, {"007", 7.0},
  };
  for (const auto& [text, number] : numbers) {
    JsonValue value = ParseJson(text);
    EXPECT_EQ(value.kind, JsonKind::Number) << text;
    EXPECT_EQ(value.numberValue, number) << text;
  }

  // A repeated key leaves a single member holding the last value, 2.
  JsonValue twice = ParseJson(R"({"k":1,"k":2})");
  EXPECT_EQ(twice.members.size(), 1u);
  EXPECT_EQ(twice.Get("k").numberValue, 2.0);
}

TEST(JsonReaderTest, StringEscapes) {
  const std::pair<std::string, std::string> cases[] = {
      {R"("a\"b\\c\/d")", "a\"b\\c/d"},
      {R"("\n\r\t\b\f")", "\n\r\t\b\f"},
      {R"("caf\u00e9")", "caf\xC3\xA9"},
      {R"("\u001b")", "\x1b"},
      {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
      {R"("\x\u12")", "xu12"},  // unknown and short escapes keep the escaped character
      {"\"raw\ttab\x01\"", "raw\ttab\x01"},
      {"\"\xC3\xA9\xFF\"", "\xC3\xA9\xFF"},
  };
  for (const auto& [text, decoded] : cases) {
    JsonValue value = ParseJson(text);
    EXPECT_EQ(value.kind, JsonKind::String) << text;
    EXPECT_EQ(value.AsString(), decoded) << text;
  }
  // What the program's escaper writes reads back exactly.
  const std::string raw("tab\t quote\" nl\n esc\x1b nul\0 end", 28);
  // The explicit length lets the string hold the embedded NUL and the bytes after it.
  EXPECT_EQ(ParseJson(JsonQuote(raw)).AsString(), raw);
}

TEST(JsonReaderTest, MissingMembersReadAsSharedNull) {
  JsonValue object = ParseJson(R"({"a":{"b":"x"}, "n": 5})");
  // Get returns a reference, and every miss returns the same null object, so addresses can be
  // compared.
  const JsonValue& missing = object.Get("zz");
  EXPECT_EQ(missing.kind, JsonKind::Null);
  EXPECT_FALSE(object.Has("zz"));
  // Lookups through a string, an array and a number all reach that same shared null. AsString on a
  // number gives an empty string.
  EXPECT_EQ(&object.Get("a").Get("b").Get("c").Get("d"), &missing);
  EXPECT_EQ(&ParseJson("[1]").Get("a"), &missing);
  EXPECT_EQ(&object.Get("n").Get("a"), &missing);
  EXPECT_EQ(object.Get("a").Get("b").AsString(), "x");
  EXPECT_EQ(object.Get("n").AsString(), "");
  EXPECT_TRUE(JsonValue::FromBool(true).boolValue);
  EXPECT_EQ(JsonValue().kind, JsonKind::Null);
}

TEST(JsonReaderTest, DeepNestingIsRefused) {
  // The limit is inclusive: kMaxJsonDepth nested arrays parse, and one more level is refused.
  std::string ok = std::string(kMaxJsonDepth, '[') + "1" + std::string(kMaxJsonDepth, ']');
  EXPECT_EQ(ParseJson(ok).kind, JsonKind::Array);
  EXPECT_EQ(ErrorOf("[" + ok + "]"), "JSON nesting too deep");
  // Input that is deep but never closed reports the depth error, not an unterminated-container
  // error, for arrays and objects alike.
  EXPECT_EQ(ErrorOf(std::string(1000000, '[')), "JSON nesting too deep");
  std::string objects;
  for (int i = 0; i < 100000; ++i) objects += "{\"a\":";
  EXPECT_EQ(ErrorOf(objects), "JSON nesting too deep");
}

TEST(JsonReaderTest, ParsesOnManyThreadsAtOnce) {
  // Eight threads each parse 500 times. Every parse must succeed, including the lookup that
  // reaches the shared null, so the count must be exactly 4000.
  const std::string text = R"({"list":[1,2,{"s":"v"}],"t":true})";
  std::vector<std::thread> threads;
  std::atomic<int> good{0};
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 500; ++i) {
        JsonValue value = ParseJson(text);
        if (value.Get("list").items[2].Get("s").AsString() == "v" && value.Get("missing").kind == JsonKind::Null) ++good;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(good.load(), 8 * 500);
}

}  // namespace
}  // namespace Tarnwell
