/*
 * Checks line-ending handling. It finds sources that differ only in line endings, picks which
 * sources to normalise, and rewrites files with LF endings, comparing the rewrite against dos2unix
 * and mac2unix.
 */
#include "viewer/model/line_ending_check.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace Tarnwell {
namespace {

using Pair = std::optional<std::pair<size_t, size_t>>;

TEST(FindLineEndingOnlyPair, OnlySourcesThatDifferInLineEndingsAlone) {
  struct Case {
    const char* name;
    std::vector<std::string> contents;
    Pair expected;
  };
  // UTF-16 little-endian text with a byte order mark, built with explicit lengths because it holds
  // NUL bytes.
  const std::string utf16Crlf("\xFF\xFE" "a\0\r\0\n\0", 8);
  const std::string utf16Lf("\xFF\xFE" "a\0\n\0", 6);
  const Case cases[] = {
      {"CR LF against its LF twin", {"a\r\nb\r\n", "a\nb\n"}, Pair({0, 1})},
      {"lone CR against its LF twin", {"a\rb\r", "a\nb\n"}, Pair({0, 1})},
      {"content differs as well", {"a\r\nb\r\n", "a\nc\n"}, std::nullopt},
      {"identical files", {"a\r\nb\r\n", "a\r\nb\r\n"}, std::nullopt},
      {"one file empty or missing", {"", "\r\n"}, std::nullopt},
      {"only the second and third", {"x\n", "a\r\nb\r\n", "a\nb\n"}, Pair({1, 2})},
      {"UTF-16 is not text to normalise", {utf16Crlf, utf16Lf}, std::nullopt},
  };
  // CR LF and lone CR both count as LF. Byte-equal sources, or sources with other differences,
  // give no pair, and an empty source never pairs.
  for (const Case& c : cases) EXPECT_EQ(FindLineEndingOnlyPair(c.contents), c.expected) << c.name;
}

TEST(SourcesToNormalize, EverySourceEqualToThePairAfterNormalisingAndNoOther) {
  // Source 3 uses lone CRs but normalises to the pair's text, so it is included. Sources 0 and 4
  // differ in content.
  EXPECT_EQ(SourcesToNormalize({"x\n", "a\r\nb\r\n", "a\nb\n", "a\rb\r", "a\nb\nc\n"}, {1, 2}),
            (std::vector<size_t>{1, 2, 3}));
}

TEST(RewriteWithUnixLineEndings, MatchesDos2unixAndMac2unix) {
  TestKit::ScopedTempDir dir;
  struct Case {
    const char* tool;
    std::string content;
  };
  const Case cases[] = {{"dos2unix", "a\r\nb\r\n\r\nc"}, {"mac2unix", "a\rb\r\rc\r"}};
  for (const Case& c : cases) {
    const std::string ours = dir / (std::string(c.tool) + ".ours");
    const std::string theirs = dir / (std::string(c.tool) + ".theirs");
    TestKit::WriteFile(ours, c.content);
    TestKit::WriteFile(theirs, c.content);
    ASSERT_TRUE(RewriteWithUnixLineEndings(ours)) << c.tool;
    // The reference tools must be installed for the shell to run them. Both rewrite the copy in
    // place, like the function under test.
    ASSERT_EQ(TestKit::RunShell(std::string(c.tool) + " -q " + TestKit::ShellQuote(theirs)).exitCode, 0) << c.tool;
    EXPECT_EQ(TestKit::ReadFile(ours), TestKit::ReadFile(theirs)) << c.tool;
  }
  // An empty path and a missing file both make the rewrite fail.
  EXPECT_FALSE(RewriteWithUnixLineEndings(""));
  EXPECT_FALSE(RewriteWithUnixLineEndings(dir / "missing.txt"));
}

}  // namespace
}  // namespace Tarnwell
