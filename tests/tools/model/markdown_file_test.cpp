// Reading and decoding the Markdown viewer's files.
#include "tools/model/markdown_file.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ScopedTempDir;
using TestKit::WriteFile;

// Each case pairs raw file bytes with the UTF-8 text expected back. A byte order mark picks UTF-8,
// UTF-16 or UTF-32 and is dropped. Text without a mark that is not valid UTF-8 is read as
// Windows-1252. CR LF pairs become LF, while a lone CR stays, as in "x\r".
TEST(MarkdownFile, ByteOrderMarksUtf8AndTheSingleByteFallback) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
  };
  // Cases holding NUL bytes are built with an explicit length, since the literal alone would stop
  // at the first NUL. In the surrogate case, the lone surrogate and the trailing odd byte each
  // yield one replacement character, so two are expected.
  const Case cases[] = {
      {"UTF-8", "# \xC3\x9C" "ber\r\n", "# \xC3\x9C" "ber\n"},
      {"UTF-8 with a mark", "\xEF\xBB\xBF# A\r\n", "# A\n"},
      {"Windows-1252", "caf\xE9 \x80\r\nx\r", "caf\xC3\xA9 \xE2\x82\xAC\nx\r"},
      {"UTF-16 LE", std::string("\xFF\xFE#\0 \0\xDC\0\r\0\n\0", 12), "# \xC3\x9C\n"},
      {"UTF-16 BE with a pair", std::string("\xFE\xFF\xD8\x3D\xDE\x00\0\n", 8), "\xF0\x9F\x98\x80\n"},
      {"UTF-16 lone surrogate and a cut-off unit", std::string("\xFF\xFE\x00\xD8x", 5), "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"UTF-32 LE", std::string("\xFF\xFE\0\0a\0\0\0", 8), "a"},
      {"UTF-32 BE", std::string("\0\0\xFE\xFF\0\0\0a", 8), "a"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeMarkdownBytes(c.bytes), c.text) << c.name;
}

// A folder opens but cannot be read, so it gets the reading message rather than the opening one;
// both messages end with the path.
TEST(MarkdownFile, FilesThatCannotBeOpenedOrReadGiveTheirLine) {
  ScopedTempDir dir;
  WriteFile(dir / "a.md", "# A\r\n");
  const MarkdownFileText read = ReadMarkdownFile(dir / "a.md");
  EXPECT_TRUE(read.read);
  EXPECT_EQ(read.text, "# A\n");

  const MarkdownFileText missing = ReadMarkdownFile(dir / "missing.md");
  EXPECT_FALSE(missing.read);
  EXPECT_EQ(missing.text, "Could not open file: " + (dir / "missing.md"));

  const MarkdownFileText folder = ReadMarkdownFile(dir.Path());
  EXPECT_FALSE(folder.read);
  EXPECT_EQ(folder.text, "Error reading file: " + dir.Path());
}

}  // namespace
}  // namespace Tarnwell
