/*
 * Tests line splitting, the binary-content check and the hunk diff: exact hunk listings for small
 * inputs, tiling and minimal change counts checked against GNU diff --minimal on random and
 * license texts, a ten-million-cell case, and the single summary hunk for binary inputs. Describe
 * renders hunks as one string so a whole list can be compared with one expected literal, while
 * ExpectTilesBothTexts checks each result's structure.
 */
#include "analysis/line_diff.h"

#include <gtest/gtest.h>

#include "analysis/binary_content.h"
#include "diff_checks.h"
#include "support/log_capture.h"
#include "support/test_support.h"
#include "text_fixtures.h"

namespace Tarnwell {
namespace {

using TestKit::ChangeCounts;
using TestKit::CountChanges;
using TestKit::ExpectTilesBothTexts;
using TestKit::GnuMinimalCounts;
using TestKit::JoinLines;
using TestKit::LogCapture;
using TestKit::Records;
using TestKit::TextsOf;

// "kind start1,count1 start2,count2 lines1|lines2" for each hunk, lines joined by blanks.
std::string Describe(const std::vector<DiffHunk>& hunks) {
  // The array is indexed by the integer value of the kind, so its order must follow DiffHunkKind's
  // enumerators.
  static const char* names[] = {"Equal", "Added", "Removed", "Changed"};
  std::string out;
  for (const DiffHunk& h : hunks) {
    out += std::string(names[static_cast<int>(h.kind)]) + " " + std::to_string(h.start1) + "," +
           std::to_string(h.count1) + " " + std::to_string(h.start2) + "," + std::to_string(h.count2) + " ";
    for (const LineRecord& line : h.lines1) out += line.text + std::to_string(line.lineNumber) + " ";
    out += "|";
    for (const LineRecord& line : h.lines2) out += " " + line.text + std::to_string(line.lineNumber);
    out += "\n";
  }
  return out;
}

TEST(LineDiffTest, SplitsLikeReadingLinesFromAStream) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"\n", {""}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\r\n", {"a\r"}},
      {"a\n\n\nb", {"a", "", "", "b"}},
      {"\r", {""}},
  };
  // A final newline adds no empty line, "\r\n" is one break, a "\r" before "\r\n" stays in the
  // text, and a lone "\r" gives one empty line.
  for (const Case& c : cases) {
    auto lines = SplitIntoLineRecords(c.text);
    EXPECT_EQ(TextsOf(lines), c.lines) << testing::PrintToString(c.text);
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].lineNumber, static_cast<int32_t>(i + 1));
  }
}

TEST(LineDiffTest, BinaryTestCountsControlBytesInTheFirst8192) {
  auto withControls = [](size_t size, size_t controls) {
    std::string text(size, 'x');
    // Controls go at every third byte, so 820 of them reach only index 2457, well inside the first
    // 8192 bytes.
    for (size_t i = 0; i < controls; ++i) text[i * 3] = '\x01';
    return text;
  };
  std::string zeroAt8191(9000, 'x'), zeroAt8192(9000, 'x');
  // Index 8191 is the last byte inspected and 8192 the first one ignored.
  zeroAt8191[8191] = '\0';
  zeroAt8192[8192] = '\0';
  struct Case {
    const char* name;
    std::string text;
    bool binary;
  } cases[] = {
      {"empty", "", false},
      {"819 controls", withControls(8192, 819), false},
      {"820 controls", withControls(8192, 820), true},
      {"controls beyond 8192", withControls(8192, 819) + std::string(5000, '\x02'), false},
      {"byte 0 at 8191", zeroAt8191, true},
      {"byte 0 at 8192", zeroAt8192, false},
      {"10 bytes, one control", "abcd\x01" "efghi", false},
      {"10 bytes, two controls", "abcd\x01\x02" "fghi", true},
      {"tab, line feed, carriage return", std::string(100, '\t') + std::string(100, '\n') + std::string(100, '\r'), false},
      {"high bytes", std::string(8192, '\xff'), false},
  };
  // The cases bracket a ten-percent threshold: 819 of 8192 is just under it and 820 just over, and
  // in 10 bytes one control (10%) is not binary while two (20%) are. A zero byte inside the first
  // 8192 is enough on its own, and tab, LF, CR and bytes above 0x7F never count.
  for (const Case& c : cases) EXPECT_EQ(IsBinaryContent(c.text), c.binary) << c.name;
}

TEST(LineDiffTest, HunksOfSmallTexts) {
  struct Case {
    std::string text1, text2, expected;
  } cases[] = {
      {"", "", ""},
      {"", "x\ny\nz\n", "Added 0,0 0,3 | x1 y2 z3\n"},
      {"x\ny\n", "", "Removed 0,2 0,0 x1 y2 |\n"},
      {"p\nq\n", "p\nq\n", "Equal 0,2 0,2 p1 q2 | p1 q2\n"},
      {"one", "one\n", "Equal 0,1 0,1 one1 | one1\n"},
      {"one\r\n", "one\n", "Equal 0,1 0,1 one1 | one1\n"},
      {"a\nb\n", "b\na\n", "Removed 0,1 0,0 a1 |\nEqual 1,1 0,1 b2 | b1\nAdded 2,0 1,1 | a2\n"},
      {"a\nb\nc\n", "a\nx\nc\n", "Equal 0,1 0,1 a1 | a1\nChanged 1,1 1,1 b2 | x2\nEqual 2,1 2,1 c3 | c3\n"},
      {"a\nb\nc\nd\n", "a\nd\n", "Equal 0,1 0,1 a1 | a1\nRemoved 1,2 1,0 b2 c3 |\nEqual 3,1 1,1 d4 | d2\n"},
  };
  // In "a\nb\n" against "b\na\n" the one kept line is b, so a is removed before it and added after
  // it; starts are 0-based offsets and the glued line numbers are 1-based.
  for (const Case& c : cases) {
    auto hunks = LineDiff(c.text1, c.text2);
    EXPECT_EQ(Describe(hunks), c.expected) << testing::PrintToString(c.text1) << " vs " << testing::PrintToString(c.text2);
    ExpectTilesBothTexts(hunks, SplitIntoLineRecords(c.text1), SplitIntoLineRecords(c.text2));
  }
  // Pairs are 0-based indexes: b at index 1 of the first text matches index 0 of the second.
  auto pairs = ComputeLcsPairs(Records({"a", "b"}), Records({"b", "a"}));
  EXPECT_EQ(pairs, (MatchedPairs{{1, 0}}));
}

TEST(LineDiffTest, RandomTextsAreTiledAndMinimal) {
  std::mt19937 random(7);
  for (int round = 0; round < 40; ++round) {
    auto lines1 = TestKit::RandomLines(random, 20 + round * 3, 4);
    auto lines2 = TestKit::RandomlyEdited(random, lines1, 1 + round % 12, 4);
    // Every fifth round swaps the edited copy for unrelated random lines, so some pairs of texts
    // share almost nothing.
    if (round % 5 == 0) lines2 = TestKit::RandomLines(random, 30, 3);
    const std::string text1 = JoinLines(lines1), text2 = JoinLines(lines2);
    auto hunks = LineDiff(text1, text2);
    ExpectTilesBothTexts(hunks, SplitIntoLineRecords(text1), SplitIntoLineRecords(text2));
    ChangeCounts ours = CountChanges(hunks), gnu = GnuMinimalCounts(text1, text2);
    EXPECT_EQ(ours.removed, gnu.removed) << "round " << round;
    EXPECT_EQ(ours.added, gnu.added) << "round " << round;
    // Every line that is not removed is matched, so the number of pairs equals the first text's
    // lines minus its removed lines.
    EXPECT_EQ(ComputeLcsPairs(SplitIntoLineRecords(text1), SplitIntoLineRecords(text2)).size(),
              lines1.size() - static_cast<size_t>(ours.removed));
  }
}

TEST(LineDiffTest, SuccessiveLicenseVersionsMatchGnuDiffMinimal) {
  const std::pair<const char*, const char*> versions[] = {
      {"GPL-1", "GPL-2"}, {"GPL-2", "GPL-3"}, {"LGPL-2", "LGPL-2.1"},
      {"LGPL-2.1", "LGPL-3"}, {"GFDL-1.2", "GFDL-1.3"}, {"MPL-1.1", "MPL-2.0"},
  };
  for (const auto& [older, newer] : versions) {
    const std::string text1 = TestKit::LicenseText(older), text2 = TestKit::LicenseText(newer);
    auto hunks = LineDiff(text1, text2);
    ExpectTilesBothTexts(hunks, SplitIntoLineRecords(text1), SplitIntoLineRecords(text2));
    ChangeCounts ours = CountChanges(hunks), gnu = GnuMinimalCounts(text1, text2);
    EXPECT_GT(gnu.removed + gnu.added, 0);
    EXPECT_EQ(ours.removed, gnu.removed) << older << " -> " << newer;
    EXPECT_EQ(ours.added, gnu.added) << older << " -> " << newer;
  }
}

TEST(LineDiffTest, TenMillionCellsAreDiffedInFull) {
  std::vector<std::string> long2;
  for (int i = 0; i < 10000; ++i) long2.push_back("line " + std::to_string(i));
  std::vector<std::string> short1;
  for (int i = 0; i < 1000; ++i) short1.push_back("line " + std::to_string(i * 7));
  // 1000 × 10000 lines make ten million table cells.
  const auto lines1 = Records(short1), lines2 = Records(long2);

  LogCapture log;
  auto hunks = DiffLineRecords(lines1, lines2);
  EXPECT_GT(hunks.size(), 1000u);
  ExpectTilesBothTexts(hunks, lines1, lines2);
  // Every short line ("line 0", "line 7", …) occurs, in order, in the long text.
  EXPECT_EQ(CountChanges(hunks).removed, 0);
  EXPECT_EQ(CountChanges(hunks).added, 9000);
  EXPECT_EQ(ComputeLcsPairs(lines1, lines2).size(), 1000u);
  // An empty log shows the large input produced no warning.
  EXPECT_EQ(log.Text(), "");
}

TEST(LineDiffTest, BinaryTextsGiveOneSummaryHunk) {
  std::string binary(1234, '\0');
  LogCapture log;
  auto hunks = LineDiff(binary, binary);
  // A binary input gives one Changed hunk with one line per side naming its byte count, and
  // "(identical)" is added when both sides hold the same bytes.
  EXPECT_EQ(Describe(hunks), "Changed 0,1 0,1 [Binary file - 1234 bytes] (identical)1 | [Binary file - 1234 bytes] (identical)1\n");
  hunks = LineDiff("text\n", binary);
  EXPECT_EQ(Describe(hunks), "Changed 0,1 0,1 [Binary file - 5 bytes]1 | [Binary file - 1234 bytes]1\n");
  // Each of the two LineDiff calls logs the warning once.
  EXPECT_EQ(log.Count("[WARNING ] Binary content detected - using binary diff summary\n"), 2u);

  // Split records are diffed line by line whatever they hold.
  hunks = DiffLineRecords(Records({"a", std::string("\0b", 2)}), Records({"a", "c"}));
  ASSERT_EQ(hunks.size(), 2u);
  EXPECT_EQ(hunks[1].kind, DiffHunkKind::Changed);
  EXPECT_EQ(hunks[1].lines1[0].text, std::string("\0b", 2));
}

}  // namespace
}  // namespace Tarnwell
