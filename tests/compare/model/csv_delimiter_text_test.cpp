// The delimiter the CSV dialog shows beside a chosen file.
#include <gtest/gtest.h>

#include "compare/model/csv_comparison_model.h"

namespace Tarnwell {
namespace {

TEST(CsvDelimiterTextTest, EachDetectedDelimiterReadsAsItsChoiceItem) {
  const struct {
    char delimiter;
    const char* text;
  } cases[] = {{',', "Delimiter: Comma (,)"},
               {'\t', "Delimiter: Tab (\\t)"},
               {';', "Delimiter: Semicolon (;)"},
               {'|', "Delimiter: Pipe (|)"},
               {'x', "Delimiter: Comma (,)"}};
  for (const auto& c : cases) EXPECT_EQ(DetectedDelimiterText(c.delimiter), c.text) << c.delimiter;
}

}  // namespace
}  // namespace Tarnwell
