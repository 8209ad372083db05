/*
 * Checks the pretty-printing writer. Each member goes on its own line, indented two spaces per
 * nesting level, with commas only between siblings and a newline after the root's closing brace.
 * The second test writes awkward characters as both key and value and expects the reader to
 * recover them exactly.
 */
#include "core/json_layout_writer.h"

#include <gtest/gtest.h>

#include "core/json_reader.h"

namespace Tarnwell {
namespace {

TEST(JsonLayoutWriterTest, LaysOutOneItemPerLineNestedByTwoBlanks) {
  JsonLayoutWriter json;
  json.BeginObject();
  json.String("name", "x");
  json.BeginArray("items");
  json.BeginObject();
  json.Number("n", -3);
  json.Bool("ok", true);
  json.Raw("list", "[1, 2]");
  json.End();
  json.BeginObject();
  json.End();
  json.End();
  json.BeginArray("none");
  json.End();
  json.End();
  // Empty containers still put one blank line between their brackets. Raw text goes in verbatim
  // after the key.
  EXPECT_EQ(json.Text(),
            "{\n"
            "  \"name\": \"x\",\n"
            "  \"items\": [\n"
            "    {\n"
            "      \"n\": -3,\n"
            "      \"ok\": true,\n"
            "      \"list\": [1, 2]\n"
            "    },\n"
            "    {\n"
            "\n"
            "    }\n"
            "  ],\n"
            "  \"none\": [\n"
            "\n"
            "  ]\n"
            "}\n");
}

TEST(JsonLayoutWriterTest, EscapedKeysAndValuesReadBack) {
  const std::string awkward = std::string("q\"b\\s\x01\x1f\n\t", 9);
  JsonLayoutWriter json;
  json.BeginObject();
  json.String(awkward, awkward);
  json.End();
  JsonValue value = ParseJson(json.Text());
  EXPECT_EQ(value.Get(awkward).AsString(), awkward);
}

}  // namespace
}  // namespace Tarnwell
