// The hex dump against xxd, its looks cell by cell, and the truncation note at the cap.
#include "compare/model/hex_dump.h"

#include <gtest/gtest.h>

#include <cctype>

#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::Lines;
using TestKit::RunShell;
using TestKit::ScopedTempDir;
using TestKit::ShellQuote;

// xxd -u -g1 rows in the dump's columns: "oooooooo: " becomes "OOOOOOOO  " (xxd writes its
// offsets in lower case whatever -u says), a blank goes
// between cells 7 and 8, and the ASCII column is padded to sixteen characters.
std::string XxdDump(const std::string& path) {
  const TestKit::CommandOutput xxd = RunShell("xxd -u -g1 " + ShellQuote(path));
  EXPECT_EQ(xxd.exitCode, 0);
  std::string dump = kHexHeaderLine;
  for (const std::string& line : Lines(xxd.out)) {
    std::string ascii = line.substr(59);
    ascii.resize(16, ' ');
    std::string offset = line.substr(0, 8);
    for (char& c : offset) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    dump += offset + "  " + line.substr(10, 24) + " " + line.substr(34, 24) + " " + ascii + "\n";
  }
  return dump;
}

TEST(HexDumpTest, MatchesXxdAndNotesOnlyFilesPastTheCap) {
  ScopedTempDir dir;
  struct Case {
    const char* name;
    std::string make;
    bool truncated;
  };
  const std::vector<Case> cases{
      {"empty", ": >", false},
      {"hello", "printf 'Hello\\n' >", false},
      {"sixteen", "head -c 16 /dev/urandom >", false},
      {"seventeen", "head -c 17 /dev/urandom >", false},
      {"every-byte", "for i in $(seq 0 255); do printf \"\\\\$(printf %03o $i)\"; done >", false},
      {"exactly-cap", "head -c 1048576 /dev/urandom >", false},
      {"past-cap", "head -c 1048577 /dev/urandom >", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir / c.name;
    ASSERT_EQ(RunShell(c.make + " " + ShellQuote(path)).exitCode, 0);
    const LeadingBytes leading = ReadLeadingBytes(path, kHexViewByteCap);
    EXPECT_EQ(leading.longerThanCap, c.truncated);
    const HexDump dump = FormatHexDump(leading);
    if (c.truncated) {
      // xxd dumps the whole file: its last row (the byte past the cap) is the one not shown.
      std::string expected = XxdDump(path);
      expected.erase(expected.rfind('\n', expected.size() - 2) + 1);
      EXPECT_EQ(dump.text, expected + "\n[Showing first 1048576 bytes  -  file truncated]\n");
      EXPECT_EQ(Lines(dump.text).size(), 1u + 65536u + 2u);
    } else {
      EXPECT_EQ(dump.text, XxdDump(path));
    }
  }
}

TEST(HexDumpTest, ReadsNothingFromAFileThatDoesNotOpen) {
  const LeadingBytes leading = ReadLeadingBytes("/nonexistent/file", kHexViewByteCap);
  EXPECT_TRUE(leading.bytes.empty());
  EXPECT_FALSE(leading.longerThanCap);
  EXPECT_EQ(FormatHexDump(leading).text, kHexHeaderLine);
}

// The look of every character position of a dump, one letter each: H header, O offset,
// P present, A absent, '-' unstyled.
std::string LookMap(const HexDump& dump) {
  std::string map(dump.text.size(), '-');
  std::size_t previousEnd = 0;
  for (const HexLookRun& run : dump.runs) {
    EXPECT_LE(previousEnd, run.from);
    previousEnd = run.to;
    const char letter = run.look == HexLook::Header   ? 'H'
                        : run.look == HexLook::Offset ? 'O'
                        : run.look == HexLook::Present ? 'P'
                                                       : 'A';
    for (std::size_t i = run.from; i < run.to; ++i) map[i] = letter;
  }
  return map;
}

TEST(HexDumpTest, StylesEachColumnAndMergesNeighbouringRunsOfOneLook) {
  const std::vector<std::uint8_t> hello{'H', 'e', 'l', 'l', 'o', '\n'};
  HexDump dump;
  AppendHexRow(dump, 0, hello.data(), hello.size());
  EXPECT_EQ(dump.text, "00000000  48 65 6C 6C 6F 0A " + std::string(32, ' ') + "Hello." + std::string(10, ' ') + "\n");
  EXPECT_EQ(LookMap(dump), std::string(10, 'O') + std::string(18, 'P') + std::string(6, 'A') + "P" +
                               std::string(24, 'A') + "P" + std::string(6, 'P') + std::string(10, 'A') + "-");
  // Offset, the white cells with the gap, the absent cells around the gap, blank and characters, absent.
  EXPECT_EQ(dump.runs.size(), 7u);

  const std::vector<std::uint8_t> full(16, 0x20);
  HexDump row;
  AppendHexRow(row, 0x12345670, full.data(), full.size());
  EXPECT_EQ(row.text.substr(0, 10), "12345670  ");
  EXPECT_EQ(row.runs, (std::vector<HexLookRun>{{HexLook::Offset, 0, 10}, {HexLook::Present, 10, 76}}));

  const HexDump header = FormatHexDump({});
  EXPECT_EQ(LookMap(header), std::string(sizeof kHexHeaderLine - 1, 'H'));
}

}  // namespace
}  // namespace Tarnwell
