// The CSV and HTML escapers of the reports.
#include <gtest/gtest.h>

#include "core/csv_escape.h"
#include "core/html_escape.h"

namespace Tarnwell {
namespace {

TEST(CsvEscapeTest, QuotesOnlyFieldsThatNeedIt) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain text", "plain text"},
      {"", ""},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\rhere", "\"cr\rhere\""},
      {"'single' and\ttab", "'single' and\ttab"},
  };
  for (const auto& [raw, field] : cases) EXPECT_EQ(CsvEscape(raw), field) << raw;
}

TEST(HtmlEscapeTest, EscapesMarkupCharacters) {
  EXPECT_EQ(HtmlEscape("<a href=\"x\">Tom & Jerry's</a>"),
            "&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry&#39;s&lt;/a&gt;");
  EXPECT_EQ(HtmlEscape("caf\xC3\xA9"), "caf\xC3\xA9");
}

}  // namespace
}  // namespace Tarnwell
