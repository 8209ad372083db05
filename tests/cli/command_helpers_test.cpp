/*
 * Tests the command helpers: JSON string escaping and the error-object result, splitting text into
 * lines, reading a file that leaves the target unchanged on failure, parsing numbers from the
 * start of text, and the clock-time format.
 */
#include "cli/command_helpers.h"

#include <gtest/gtest.h>

#include <regex>

#include "support/test_support.h"

namespace Tarnwell {
namespace {

TEST(CommandHelpersTest, JsonTextsAreEscaped) {
  EXPECT_EQ(EscapeJsonString("a\tb\"c\\d"), "a\\tb\\\"c\\\\d");
  EXPECT_EQ(EscapeJsonString("\x01"), "\\u0001");  // control bytes never pass unescaped
  EXPECT_EQ(EscapeJsonString("caf\xC3\xA9"), "caf\xC3\xA9");
  EXPECT_EQ(FormatJsonStringArray({}), "[]");
  EXPECT_EQ(FormatJsonStringArray({"a", "b\"c"}), "[\"a\", \"b\\\"c\"]");
  // Quotes and the newline inside the message are escaped inside the fixed "{ \"error\": ... }"
  // layout.
  EXPECT_EQ(FormatErrorObject("bad \"x\"\n"), "{ \"error\": \"bad \\\"x\\\"\\n\" }");

  // A failed result: exit code 1, the error object as output, the bare message as error, and no
  // json.
  CommandResult failure = ErrorObjectResult("No results returned");
  EXPECT_FALSE(failure.success);
  EXPECT_EQ(failure.exitCode, 1);
  EXPECT_EQ(failure.output, "{ \"error\": \"No results returned\" }");
  EXPECT_EQ(failure.error, "No results returned");
  EXPECT_TRUE(failure.json.empty());
}

TEST(CommandHelpersTest, SplitTextLines) {
  using Lines = std::vector<std::string>;
  // A final newline adds no empty line, "\n" alone gives one empty line, and "\r" is kept because
  // only "\n" splits.
  const std::pair<std::string, Lines> cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\n\nb", {"a", "", "b"}},
      {"\n", {""}},
      {"a\r\nb\r\n", {"a\r", "b\r"}},
  };
  for (const auto& [text, lines] : cases) EXPECT_EQ(SplitTextLines(text), lines);
}

TEST(CommandHelpersTest, ReadFileToStringKeepsTextOnFailure) {
  TestKit::ScopedTempDir dir;
  // Nine bytes including a NUL, to show the read is binary and not cut at the NUL.
  const std::string bytes("one\0two\r\n", 9);
  TestKit::WriteFile(dir / "f.bin", bytes);
  std::string text = "old";
  EXPECT_FALSE(ReadFileToString(dir / "missing", text));
  // A folder counts as a failed read, and text keeps its old value.
  EXPECT_FALSE(ReadFileToString(dir.Path(), text));  // a folder
  EXPECT_EQ(text, "old");
  EXPECT_TRUE(ReadFileToString(dir / "f.bin", text));
  EXPECT_EQ(text, bytes);
}

TEST(CommandHelpersTest, LeadingNumbers) {
  // Leading blanks and a sign are allowed and trailing text is ignored; "1e999" overflows a
  // double, so it gives nothing.
  const std::pair<std::string, std::optional<double>> doubles[] = {
      {"10", 10},          {" \t2.5x", 2.5},          {"+3", 3},   {"-1e2", -100}, {"x3", std::nullopt},
      {"", std::nullopt},  {"+-1", std::nullopt}, {"1e999", std::nullopt},
  };
  for (const auto& [text, value] : doubles) EXPECT_EQ(ParseLeadingDouble(text), value) << text;
  // 4294967296 is one past the uint32 maximum; any minus sign, even on "-0", is rejected.
  const std::pair<std::string, std::optional<uint32_t>> unsigneds[] = {
      {"3x", 3u},  {" 4294967295", 4294967295u}, {"4294967296", std::nullopt}, {"-1", std::nullopt},
      {" -0", std::nullopt}, {"+7", 7u}, {"x", std::nullopt},
  };
  for (const auto& [text, value] : unsigneds) EXPECT_EQ(ParseLeadingUint32(text), value) << text;
  // Parsing stops at the '.'; 2147483648 is one past the int32 maximum.
  EXPECT_EQ(ParseLeadingInt("2.5"), 2);
  EXPECT_EQ(ParseLeadingInt("2147483648"), std::nullopt);
}

TEST(CommandHelpersTest, CurrentTimeOfDayFormat) {
  // Two digits each for hour, minute and second, separated by colons.
  EXPECT_TRUE(std::regex_match(CurrentTimeOfDay(), std::regex("[0-2][0-9]:[0-5][0-9]:[0-6][0-9]")));
}

}  // namespace
}  // namespace Tarnwell
