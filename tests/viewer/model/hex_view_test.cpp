/*
 * Checks the hex view against hexdump -C. Covered are the dump of a file's first kHexViewLimit
 * bytes with its size line, the truncation notice, reading a file's head, and the ranges and rows
 * marking where sources differ. A row is 79 characters: an 8-digit offset, two spaces, 16 hex
 * bytes with an extra space after the eighth, then the text between bars.
 */
#include "viewer/model/hex_view.h"

#include <gtest/gtest.h>

#include <random>

#include "support/test_support.h"

namespace Tarnwell {
namespace {

// The dump's rows: its lines before the first empty one.
std::vector<std::string> DumpRows(const std::string& dump) {
  std::vector<std::string> rows;
  for (const std::string& line : TestKit::Lines(dump)) {
    // The blank line before the size line ends the rows, so the size text is left out.
    if (line.empty()) break;
    rows.push_back(line);
  }
  return rows;
}

// Bytes come from a Mersenne Twister with a fixed seed, so each run of a test sees the same
// content.
std::string Bytes(size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
  return bytes;
}

TEST(HexView, RowsAreTheRowsOfHexdump) {
  TestKit::ScopedTempDir dir;
  std::string everyByte;
  for (int value = 0; value < 256; ++value) everyByte.push_back(static_cast<char>(value));
  // The contents cover a one-byte file, a short final row, exactly one full row, a 17th byte that
  // starts a second row, all 256 byte values, and a file exactly at the limit.
  const std::string contents[] = {"x", "Hello\n", std::string(15, 'a'), std::string(16, '\0'), "0123456789abcdefg",
                                  everyByte, Bytes(1000, 1), Bytes(kHexViewLimit, 2)};
  for (const std::string& content : contents) {
    const std::string path = dir / "file.bin";
    TestKit::WriteFile(path, content);
    const TestKit::CommandOutput hexdump = TestKit::RunShell("hexdump -C -v " + TestKit::ShellQuote(path));
    ASSERT_EQ(hexdump.exitCode, 0);
    std::vector<std::string> expected = TestKit::Lines(hexdump.out);
    expected.pop_back();  // hexdump ends with the offset after the last byte
    const std::string dump = BuildHexView(path);
    EXPECT_EQ(DumpRows(dump), expected) << content.size() << " bytes";
    EXPECT_NE(dump.find("\nTotal bytes: " + std::to_string(content.size()) + " (0x"), std::string::npos);
  }
}

TEST(HexView, PadsAShortRowAndEndsWithTheSize) {
  EXPECT_EQ(FormatHexDump("abcdef", 6),
            "00000000  61 62 63 64 65 66                                 |abcdef|\n"
            "\nTotal bytes: 6 (0x6)\n");
  EXPECT_EQ(FormatHexDump("", 0), "\nTotal bytes: 0 (0x0)\n");
}

TEST(HexView, DumpsOnly64KiBOfALongerFile) {
  TestKit::ScopedTempDir dir;
  TestKit::WriteFile(dir / "exact.bin", std::string(kHexViewLimit, 'x'));
  TestKit::WriteFile(dir / "longer.bin", std::string(kHexViewLimit + 1, 'x'));
  const std::string exact = BuildHexView(dir / "exact.bin");
  // 65536 bytes at 16 per row give 4096 rows. One byte more still gives 4096 rows plus the
  // truncation notice, while the size line counts the whole file.
  EXPECT_EQ(DumpRows(exact).size(), 4096u);
  EXPECT_EQ(exact.find("truncated"), std::string::npos);
  EXPECT_TRUE(exact.ends_with("\nTotal bytes: 65536 (0x10000)\n"));

  const std::string longer = BuildHexView(dir / "longer.bin");
  EXPECT_EQ(DumpRows(longer).size(), 4096u);
  EXPECT_TRUE(longer.ends_with("|\n\n[Hex view truncated at 64KB - use a hex editor for full file]\n"
                               "\nTotal bytes: 65537 (0x10001)\n"));
}

TEST(HexView, SaysWhenTheFileCannotBeOpened) {
  TestKit::ScopedTempDir dir;
  EXPECT_EQ(BuildHexView(dir / "missing.bin"), "(Cannot open file for hex view)");
  EXPECT_EQ(BuildHexView(dir.Path()), "(Cannot open file for hex view)");
}

TEST(HexView, ReadsTheHeadAndTheWholeSize) {
  TestKit::ScopedTempDir dir;
  TestKit::WriteFile(dir / "a.bin", "0123456789");
  std::string head;
  uint64_t size = 0;
  ASSERT_TRUE(ReadFileHead(dir / "a.bin", 4, head, size));
  EXPECT_EQ(head, "0123");
  EXPECT_EQ(size, 10u);
  EXPECT_FALSE(ReadFileHead(dir / "missing", 4, head, size));
}

// Where the dump of a pane holds byte k of row r: its two hex digits and its text character.
TextRange HexDigitsOf(int row, int k) {
  // Byte k starts at column 10 + 3k, one further from k = 8 on. For row 0, byte 8 starts at 10 +
  // 24 + 1 = 35. The text starts at column 61, after the hex area and the opening bar.
  const int start = row * 79 + 10 + 3 * k + (k >= 8 ? 1 : 0);
  return {start, start + 2};
}
TextRange CharacterOf(int row, int k) { return {row * 79 + 61 + k, row * 79 + 62 + k}; }

TEST(HexView, MarksTheBytesOtherSourcesLackOrHoldOtherwise) {
  const std::string shorter(16, 'a');
  const std::string longer = shorter + "wxyz";
  // The longer source's bytes 16..19 are missing from the shorter one: they are marked in the
  // longer pane, and the shorter pane, which lacks them, marks nothing there.
  EXPECT_EQ(HexDifferenceRanges({shorter, longer}, 1),
            (std::vector<TextRange>{HexDigitsOf(1, 0), HexDigitsOf(1, 1), HexDigitsOf(1, 2), HexDigitsOf(1, 3),
                                    {CharacterOf(1, 0).start, CharacterOf(1, 3).end}}));
  EXPECT_TRUE(HexDifferenceRanges({shorter, longer}, 0).empty());

  std::string changed = shorter;
  changed[7] = 'b';
  changed[8] = 'c';
  changed[10] = 'd';
  // Each changed byte gets its own hex range. Adjacent bytes 7 and 8 share one text range, while
  // byte 10 gets another.
  EXPECT_EQ(HexDifferenceRanges({shorter, changed, shorter}, 1),
            (std::vector<TextRange>{HexDigitsOf(0, 7), HexDigitsOf(0, 8), HexDigitsOf(0, 10),
                                    {CharacterOf(0, 7).start, CharacterOf(0, 8).end}, CharacterOf(0, 10)}));
  // In the unchanged panes the same bytes differ from the changed source.
  EXPECT_EQ(HexDifferenceRanges({shorter, changed, shorter}, 0), HexDifferenceRanges({shorter, changed, shorter}, 2));

  EXPECT_TRUE(HexDifferenceRanges({shorter, shorter}, 0).empty());
  EXPECT_TRUE(HexDifferenceRanges({longer}, 0).empty());
  EXPECT_EQ(HexDifferenceRanges({"ab", ""}, 0).size(), 3u);  // a source without a file lacks every byte
}

TEST(HexView, MarksExactlyTheDifferingBytesOfLongFiles) {
  const std::string first = Bytes(3000, 3);
  std::string second = first.substr(0, 2000);
  // XOR with 0x55 always changes a byte. So within the shared 2000 bytes exactly the offsets
  // divisible by 7 differ, and every offset from 2000 on is absent from the second source.
  for (size_t i = 0; i < second.size(); i += 7) second[i] = static_cast<char>(second[i] ^ 0x55);
  const std::string dump = FormatHexDump(first, first.size());
  std::vector<bool> markedHex(first.size()), markedText(first.size());
  for (const TextRange& range : HexDifferenceRanges({first, second}, 0)) {
    const int row = range.start / 79;
    const int column = range.start % 79;
    if (column >= 61) {
      ASSERT_LE(range.end, row * 79 + 61 + 16);
      for (int k = column - 61; k < range.end - row * 79 - 61; ++k) markedText[row * 16 + k] = true;
      continue;
    }
    // Columns below 34 lie in the first eight bytes. From the extra space on, one more column is
    // subtracted, so column 35 gives (35 - 11) / 3 = 8.
    const int k = column < 34 ? (column - 10) / 3 : (column - 11) / 3;
    ASSERT_EQ(range, HexDigitsOf(row, k));
    markedHex[row * 16 + k] = true;
  }
  for (size_t offset = 0; offset < first.size(); ++offset) {
    const bool differs = offset >= second.size() || offset % 7 == 0;
    EXPECT_EQ(markedHex[offset], differs) << offset;
    EXPECT_EQ(markedText[offset], differs) << offset;
  }
  EXPECT_LE(HexDifferenceRanges({first, second}, 0).back().end, static_cast<int32_t>(dump.size()));
}

TEST(HexView, TheStopsAreTheRowsThatDiffer) {
  std::string first(100, 'a');
  std::string second = first;
  second[5] = 'b';   // row 0
  second[40] = 'c';  // row 2
  second.resize(90);  // rows 5 and 6 lack bytes the first holds
  // At 16 bytes a row, byte 40 falls in row 2. The 90 bytes end inside row 5 (bytes 80..95), so
  // rows 5 and 6 lack bytes.
  EXPECT_EQ(HexDifferenceRows({first, second}), (std::vector<int32_t>{0, 2, 5, 6}));
  EXPECT_EQ(HexDifferenceRows({first, first, ""}), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(HexDifferenceRows({first, first}).empty());
  EXPECT_TRUE(HexDifferenceRows({first}).empty());
  // HexRowStart(2) must point at the offset 00000020, byte 32, which begins row 2.
  EXPECT_EQ(FormatHexDump(first, first.size()).substr(HexRowStart(2), 8), "00000020");
}

}  // namespace
}  // namespace Tarnwell
