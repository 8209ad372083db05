/*
 * Parses JSON by recursive descent. ParseJson points a JsonParser at the string's bytes and asks
 * for one value. ParseValue chooses a parser by the first byte; arrays and objects call back into
 * it for each element with depth raised by one, so kMaxJsonDepth bounds the recursion. Strings
 * reuse FindJsonStringEnd and JsonUnescape. Every error throws through Fail, and the cursor is the
 * parser's only state.
 */
#include "core/json_reader.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

#include "core/json_escape.h"
#include "platform/ascii_text.h"

namespace Tarnwell {
namespace {

// Signs are not number bytes; only a leading '-' is taken, by ParseNumber.
bool IsNumberByte(char c) { return IsAsciiDigit(c) || c == '.' || c == 'e' || c == 'E'; }

[[noreturn]] void Fail(const char* text) { throw std::runtime_error(text); }

// The reader's cursor: a recursive-descent parser over [cur, end).
class JsonParser {
 public:
  JsonParser(const char* begin, const char* end) : cur(begin), end(end) {}

  JsonValue ParseValue(int depth) {
    SkipWhitespace();
    // Empty input, or input of whitespace only, fails here.
    if (cur == end) Fail("Unexpected character in JSON");
    char c = *cur;
    if (c == '"') return ParseString();
    if (c == '-' || IsAsciiDigit(c)) return ParseNumber();
    // Each container adds one level, so the root array or object is at depth 1.
    if (c == '[') return ParseArray(depth + 1);
    if (c == '{') return ParseObject(depth + 1);
    if (c == 't') return ParseKeyword("true", "Invalid boolean value", JsonValue::FromBool(true));
    if (c == 'f') return ParseKeyword("false", "Invalid boolean value", JsonValue::FromBool(false));
    if (c == 'n') return ParseKeyword("null", "Invalid null value", JsonValue());
    // Fail is [[noreturn]], so control never runs off the end of this function.
    Fail("Unexpected character in JSON");
  }

 private:
  void SkipWhitespace() {
    while (cur != end && IsAsciiSpace(*cur)) ++cur;
  }

  bool Next(char c) const { return cur != end && *cur == c; }

  // Matches the keyword byte by byte (its first byte is already known to match).
  JsonValue ParseKeyword(std::string_view keyword, const char* error, JsonValue value) {
    for (char expected : keyword) {
      // "tru" at the end fails here, and so does "trux" at the x. "truex" passes, leaving "x"
      // unread.
      if (!Next(expected)) Fail(error);
      ++cur;
    }
    return value;
  }

  JsonValue ParseString() {
    std::string_view rest(cur, static_cast<size_t>(end - cur));
    // rest starts at the opening quote, so close counts from there. In "\"ab\"", close is 3, the
    // body is substr(1, 2) = "ab" and cur advances 4.
    size_t close = FindJsonStringEnd(rest, 0);
    if (close == std::string_view::npos) Fail("Unterminated string");
    JsonValue value;
    value.kind = JsonKind::String;
    value.stringValue = JsonUnescape(rest.substr(1, close - 1));
    cur += close + 1;
    return value;
  }

  JsonValue ParseNumber() {
    const char* start = cur;
    // The scan moves cur past every number byte, but from_chars may stop earlier. For "1.2.3" the
    // value is 1.2 and ".3" is skipped. An out-of-range value or a lone "-" fails.
    if (Next('-')) ++cur;
    while (cur != end && IsNumberByte(*cur)) ++cur;
    JsonValue value;
    auto [stop, status] = std::from_chars(start, cur, value.numberValue);
    if (status != std::errc() || stop == start) Fail("Invalid number format");
    value.kind = JsonKind::Number;
    return value;
  }

  JsonValue ParseArray(int depth) {
    // The depth is tested before the '[' is consumed, so too deep a level fails at its bracket.
    if (depth > kMaxJsonDepth) Fail("JSON nesting too deep");
    ++cur;
    JsonValue value;
    SkipWhitespace();
    if (Next(']')) {
      ++cur;
      // An empty array returns here with kind still Null.
      return value;
    }
    for (;;) {
      value.items.push_back(ParseValue(depth));
      // kind becomes Array only once an element has been read.
      value.kind = JsonKind::Array;
      SkipWhitespace();
      if (Next(']')) {
        ++cur;
        return value;
      }
      if (!Next(',')) Fail("Expected ',' or ']' in array");
      ++cur;
    }
  }

  JsonValue ParseObject(int depth) {
    if (depth > kMaxJsonDepth) Fail("JSON nesting too deep");
    ++cur;
    JsonValue value;
    SkipWhitespace();
    if (Next('}')) {
      ++cur;
      return value;
    }
    for (;;) {
      // This skips blanks between a comma and the next key; the first key was already reached by
      // the blank skip above.
      SkipWhitespace();
      if (!Next('"')) Fail("Expected string key in object");
      std::string key = ParseString().stringValue;
      SkipWhitespace();
      if (!Next(':')) Fail("Expected ':' after object key");
      ++cur;
      // A repeated key overwrites the earlier one: the last value wins.
      value.members[key] = ParseValue(depth);
      value.kind = JsonKind::Object;
      SkipWhitespace();
      if (Next('}')) {
        ++cur;
        return value;
      }
      if (!Next(',')) Fail("Expected ',' or '}' in object");
      ++cur;
    }
  }

  const char* cur;        // next byte to read
  const char* const end;  // one past the last byte
};

}  // namespace

JsonValue ParseJson(const std::string& text) {
  JsonParser parser(text.data(), text.data() + text.size());
  return parser.ParseValue(0);
}

}  // namespace Tarnwell
