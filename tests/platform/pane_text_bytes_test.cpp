#include "platform/pane_text_bytes.h"

#include <gtest/gtest.h>

#include "platform/cp1252.h"
#include "platform/pane_text.h"
#include "platform/utf8.h"

namespace Tarnwell {
namespace {

// What ToWxPaneText puts into a pane, as UTF-8.
std::string Shown(const std::string& bytes) {
  return PaneText::ToPane(IsValidUtf8(bytes) ? bytes : Cp1252ToUtf8(bytes));
}

TEST(PaneTextToBytes, GivesAnUnchangedPaneBackByteForByte) {
  const std::string cases[] = {"", "plain\n", "caf\xc3\xa9\n", "caf\xe9 \x81\x9d\n", "a\rb\n", "\xe9\rx",
                               "literal \xe2\x90\x8d stays\n"};
  for (const std::string& bytes : cases) EXPECT_EQ(PaneTextToBytes(Shown(bytes), bytes), bytes) << bytes;
}

TEST(PaneTextToBytes, KeepsTheEncodingOfWhatWasShownForTypedText) {
  // Shown as Windows-1252: typed text goes back to it; one the code page cannot hold is named.
  EXPECT_EQ(PaneTextToBytes("caf\xc3\xa9 ok", "caf\xe9"), "caf\xe9 ok");
  unsigned unencodable = 0;
  EXPECT_EQ(PaneTextToBytes("caf\xc3\xa9 \xe2\x86\x92", "caf\xe9", &unencodable), std::nullopt);
  EXPECT_EQ(unencodable, 0x2192u);
  EXPECT_EQ(PaneTextToBytes("caf\xc3\xa9", "plain"), "caf\xc3\xa9");
}

}  // namespace
}  // namespace Tarnwell
