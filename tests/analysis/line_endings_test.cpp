#include "analysis/line_endings.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

TEST(NormalizeLineEndings, TurnsPairsAndLoneCarriageReturnsIntoLineFeeds) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"a\r\nb\r\n", "a\nb\n"},
      {"a\rb\r", "a\nb\n"},
      {"a\r\r\nb", "a\n\nb"},  // a lone CR before a pair: two breaks
      {"a\n\rb", "a\n\nb"},    // LF CR is no pair
      {"\r", "\n"},
      {"caf\xC3\xA9\n", "caf\xC3\xA9\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(NormalizeLineEndings(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace Tarnwell
