// The console's two large JSON texts, built at their exact size from pieces, against the
// same texts built the plain way: whole strings escaped byte by byte and concatenated.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "cli/results_broadcaster.h"
#include "cli/results_snapshot.h"
#include "core/json_escape.h"
#include "platform/utf8.h"

namespace Tarnwell {
namespace {

// The escape one byte at a time after ill-formed bytes became U+FFFD.
std::string PlainEscape(const std::string& text, JsonShortEscapes shortEscapes = JsonShortEscapes::All) {
  const bool allShort = shortEscapes == JsonShortEscapes::All;
  std::string out;
  // Sanitizing comes first, so escaping sees the replacement's UTF-8 bytes. Those bytes are all
  // 0x80 or above and pass through the default case unchanged.
  for (char c : SanitizeUtf8(text)) {
    char unicode[8];
    std::snprintf(unicode, sizeof unicode, "\\u%04x", static_cast<unsigned char>(c));
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += allShort ? "\\b" : unicode; break;
      case '\f': out += allShort ? "\\f" : unicode; break;
      default: out += static_cast<unsigned char>(c) < 0x20 ? std::string(unicode) : std::string(1, c);
    }
  }
  return out;
}

std::string PlainQuote(const std::string& text) { return "\"" + PlainEscape(text) + "\""; }

std::string PlainArray(const std::vector<std::string>& texts) {
  std::string out = "[";
  // Elements are joined by ", " with no trailing separator; an empty list gives "[]".
  for (size_t i = 0; i < texts.size(); ++i) out += (i > 0 ? ", " : "") + PlainQuote(texts[i]);
  return out + "]";
}

// The row objects are built as one JSON text and then escaped again as the string value of
// resultsJson. A quote in a path is therefore escaped twice in the message. The timestamp is a
// parameter because the broadcaster makes its own, and the test copies it across.
std::string PlainMessage(const std::string& timestamp, const std::vector<std::string>& sources,
                         const std::vector<ComparisonResult>& rows, int total, int different, int missing) {
  std::string rowObjects;
  for (size_t i = 0; i < rows.size(); ++i) {
    // Rows are separated by ",\n"; with no rows resultsJson is the empty string.
    rowObjects += (i > 0 ? ",\n" : "") + std::string("{\n  \"filename\": ") + PlainQuote(rows[i].relativePath) +
                  ",\n  \"contentDifferent\": " + (rows[i].contentDifferent ? "true" : "false") +
                  ",\n  \"existsCount\": " + std::to_string(rows[i].ExistingCount()) + "\n}";
  }
  return "{\n  \"type\": \"COMPARISON_RESULTS\",\n  \"timestamp\": " + PlainQuote(timestamp) +
         ",\n  \"mode\": \"nway\",\n  \"sources\": " + PlainArray(sources) +
         ",\n  \"summary\": {\n    \"totalItems\": " + std::to_string(total) +
         ",\n    \"different\": " + std::to_string(different) + ",\n    \"missing\": " + std::to_string(missing) +
         "\n  },\n  \"resultsJson\": \"" + PlainEscape(rowObjects) + "\"\n}\n";
}

std::string PlainSnapshot(const std::vector<std::string>& sources, const std::vector<ComparisonResult>& rows,
                          int identical, int different, int missing, int64_t timestamp) {
  // With no rows the results array holds a single blank line between its brackets.
  std::string out = "{\n  \"sources\": " + PlainArray(sources) + ",\n  \"statistics\": {\n    \"totalItems\": " +
                    std::to_string(rows.size()) + ",\n    \"identical\": " + std::to_string(identical) +
                    ",\n    \"different\": " + std::to_string(different) + ",\n    \"missing\": " +
                    std::to_string(missing) + "\n  },\n  \"results\": [\n" + (rows.empty() ? "\n" : "");
  for (size_t i = 0; i < rows.size(); ++i) {
    // Only the last row closes without a trailing comma.
    out += "    {\n      \"path\": " + PlainQuote(rows[i].relativePath) + ",\n      \"status\": " +
           PlainQuote(rows[i].status) + ",\n      \"existsInCount\": " + std::to_string(rows[i].ExistingCount()) +
           (i + 1 < rows.size() ? "\n    },\n" : "\n    }\n");
  }
  return out + "  ],\n  \"timestamp\": " + std::to_string(timestamp) + "\n}\n";
}

// Texts that need every kind of escape: quotes, backslashes, short and \u00XX control
// escapes, DEL, multi-byte UTF-8, and ill-formed bytes (lone, truncated, surrogate).
const std::vector<std::string> kOddTexts = {
    "plain/file.txt",
    "",
    "\"quoted\"",
    "back\\slash\\",
    std::string("ctl\x01\x1f\x7f", 6),
    std::string("nul\0end", 7),
    "tab\tnl\nret\rbs\bff\f",
    "caf\xC3\xA9/\xE2\x82\xAC/\xF0\x9F\x98\x80",
    "bad\xFF" "byte\xC3",
    "cut\xE2\x82",
    "surrogate\xED\xA0\x80",
    "\\\"\\u0041\"\\",
};

std::vector<ComparisonResult> OddRows(size_t count) {
  std::vector<ComparisonResult> rows(count);
  for (size_t i = 0; i < count; ++i) {
    // Paths cycle through kOddTexts, and the status is offset by 3 so each row's path and status
    // differ.
    rows[i].relativePath = "d" + std::to_string(i) + "/" + kOddTexts[i % kOddTexts.size()];
    rows[i].status = kOddTexts[(i + 3) % kOddTexts.size()];
    rows[i].contentDifferent = i % 2 == 1;
    for (size_t source = 0; source < 3; ++source) {
      FileInstance instance;
      instance.sourceIndex = source;
      // The condition source <= i % 3 marks sources 0 through i % 3 as existing, so rows cycle
      // through one, two and three existing copies.
      instance.exists = source <= i % 3;
      rows[i].instances.push_back(instance);
    }
  }
  return rows;
}

TEST(ExactSizeResultsJsonTest, EscaperMatchesTheByteByByteEscape) {
  std::vector<std::string> texts = kOddTexts;
  // The fixed seed makes the 2000 random texts the same on every run. The alphabet mixes
  // characters that need escapes with UTF-8 lead, continuation and invalid bytes, so random
  // sequences come out both well-formed and ill-formed.
  std::mt19937 random(32);
  const char alphabet[] = {'a', '"', '\\', '\n', '\b', '\x01', '\x7f', '\xC3', '\xA9', '\xE2', '\x82', '\xFF', '/'};
  for (int n = 0; n < 2000; ++n) {
    // Lengths run from 0 to 23, so empty texts are included.
    std::string text(random() % 24, ' ');
    for (char& c : text) c = alphabet[random() % sizeof alphabet];
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    EXPECT_EQ(JsonEscape(text), PlainEscape(text));
    EXPECT_EQ(JsonEscape(text, JsonShortEscapes::TabAndLineEnds), PlainEscape(text, JsonShortEscapes::TabAndLineEnds));
    EXPECT_EQ(JsonQuote(text), PlainQuote(text));
  }
}

TEST(ExactSizeResultsJsonTest, TextsMatchThePlainBuildInOneAllocation) {
  const std::vector<std::string> sources = {"/left", "C:\\right \"copy\"", "caf\xC3\xA9\t\x02"};
  // Zero rows covers the empty-array branch, one row covers a text with no separators, and 5000
  // rows give a large text.
  for (size_t rowCount : {0, 1, 5000}) {
    SCOPED_TRACE(rowCount);
    const std::vector<ComparisonResult> rows = OddRows(rowCount);

    const std::string message = ResultsBroadcaster::BuildNWayResultsMessage(sources, rows, 7, 8, 9);
    const std::string timestampKey = "\"timestamp\": \"";
    // The message carries its own timestamp, so it is cut out between the key and the next quote
    // and passed to the plain build.
    const size_t timestampAt = message.find(timestampKey) + timestampKey.size();
    const std::string timestamp = message.substr(timestampAt, message.find('"', timestampAt) - timestampAt);
    EXPECT_EQ(message, PlainMessage(timestamp, sources, rows, 7, 8, 9));
    // Capacity equal to size is the check that the builder reserved the exact length up front,
    // since a string grown by appends would usually end with spare room.
    EXPECT_EQ(message.capacity(), message.size());

    // Here the timestamp is passed in, so both builds use the same value directly.
    const std::string snapshot = BuildResultsSnapshot(sources, rows, 1, 2, 3, 1765900000);
    EXPECT_EQ(snapshot, PlainSnapshot(sources, rows, 1, 2, 3, 1765900000));
    EXPECT_EQ(snapshot.capacity(), snapshot.size());
  }
}

}  // namespace
}  // namespace Tarnwell
