/*
 * Tests the edit script builder: exact scripts for small inputs show how ties are broken, random
 * inputs check that the Myers pair search finds as many pairs as a full LCS table, and one large
 * input beyond the table's cap has its removed and added counts compared with GNU diff --minimal.
 * Describe and ExpectReplays read each edit's line as an index into a for ' ' and '-' entries and
 * into b for '+' entries.
 */
#include "analysis/line_edit_script.h"

#include <gtest/gtest.h>

#include <random>

#include "analysis/lcs_table.h"
#include "analysis/myers_diff.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::RunShell;
using TestKit::ScopedTempDir;
using TestKit::ShellQuote;
using TestKit::WriteFile;

// The script as "<tag><line>" items joined by blanks.
std::string Describe(const std::vector<LineEdit>& edits, const std::vector<std::string>& a,
                     const std::vector<std::string>& b) {
  std::string out;
  for (const LineEdit& edit : edits) {
    if (!out.empty()) out += " ";
    out += edit.tag;
    // '+' entries index the second text and all others the first.
    out += edit.tag == '+' ? b[edit.line] : a[edit.line];
  }
  return out;
}

// The script must replay: its ' ' and '-' entries walk the first text in order, its ' '
// and '+' entries the second, and each ' ' entry pairs equal lines.
void ExpectReplays(const std::vector<LineEdit>& edits, const std::vector<std::string>& a,
                   const std::vector<std::string>& b) {
  int32_t i = 0, j = 0;
  for (const LineEdit& edit : edits) {
    if (edit.tag == '+') {
      ASSERT_EQ(edit.line, j++);
    } else {
      ASSERT_EQ(edit.line, i++);
      if (edit.tag == ' ') {
        // A ' ' entry uses up one line on each side.
        ASSERT_EQ(a[edit.line], b[j++]);
      }
    }
  }
  // Both cursors must end at the text lengths, so no line is skipped or left over.
  EXPECT_EQ(i, static_cast<int32_t>(a.size()));
  EXPECT_EQ(j, static_cast<int32_t>(b.size()));
}

std::vector<LineEdit> Script(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  return ComputeLineEditScript(std::vector<std::string_view>(a.begin(), a.end()),
                               std::vector<std::string_view>(b.begin(), b.end()));
}

size_t CountTag(const std::vector<LineEdit>& edits, char tag) {
  size_t count = 0;
  for (const LineEdit& edit : edits) count += edit.tag == tag ? 1 : 0;
  return count;
}

TEST(LineEditScriptTest, TableWalkPrefersTheSecondTextOnTies) {
  struct Case {
    std::vector<std::string> a, b;
    const char* script;
  };
  // On ties the walk emits '+' before '-': x against y gives "+y -x", and a,b against b,a adds b,
  // keeps a, then removes b.
  const Case cases[] = {
      {{"x"}, {"y"}, "+y -x"},
      {{"a", "b", "c"}, {"a", "c"}, " a -b  c"},
      {{"a", "b"}, {"b", "a"}, "+b  a -b"},
      {{"x1", "x2", "same"}, {"y1", "y2", "same"}, "+y1 +y2 -x1 -x2  same"},
      {{}, {"n1", "n2"}, "+n1 +n2"},
      {{"o1"}, {}, "-o1"},
      {{"r\r", "s"}, {"r", "s"}, "+r -r\r  s"},  // carriage returns are part of the line
      {{}, {}, ""},
  };
  for (const Case& c : cases) {
    std::vector<LineEdit> edits = Script(c.a, c.b);
    EXPECT_EQ(Describe(edits, c.a, c.b), c.script);
    ExpectReplays(edits, c.a, c.b);
  }
}

TEST(LineEditScriptTest, MyersFindsALongestCommonSubsequence) {
  std::mt19937 random(7);
  for (int round = 0; round < 400; ++round) {
    const int alphabet = 1 + round % 6;
    std::uniform_int_distribution<int> length(0, 40), symbol(0, alphabet - 1);
    std::vector<int32_t> a(length(random)), b(length(random));
    for (int32_t& id : a) id = symbol(random);
    // In every fifth round b's symbols are shifted up by 2, so some of them never occur in a.
    for (int32_t& id : b) id = symbol(random) + (round % 5 == 0 ? 2 : 0);  // some symbols only in b
    const MatchedPairs pairs = MyersLcsPairs(a, b);
    const LcsTable table = BuildLcsTable(a, b);
    // The number of pairs must equal the table's LCS length for the full texts, and the pairs must
    // join equal symbols and rise strictly on both sides.
    ASSERT_EQ(static_cast<int32_t>(pairs.size()), table.At(a.size(), b.size())) << "round " << round;
    for (size_t k = 0; k < pairs.size(); ++k) {
      ASSERT_EQ(a[pairs[k].first], b[pairs[k].second]);
      if (k > 0) {
        ASSERT_TRUE(pairs[k].first > pairs[k - 1].first && pairs[k].second > pairs[k - 1].second);
      }
    }
  }
}

// 4,000 × 3,000 lines lie beyond the table's cap: the Myers script has as many '-' and '+'
// entries as GNU diff --minimal has removed and added lines.
TEST(LineEditScriptTest, BeyondTheCapTheCountsEqualDiffMinimal) {
  std::mt19937 random(3);
  std::vector<std::string> a, b;
  // 4000 lines drawn from 1500 values repeat often, which leaves many equally good ways to match
  // them.
  for (int i = 0; i < 4000; ++i) a.push_back("line " + std::to_string(random() % 1500));
  for (const std::string& line : a) {
    const unsigned roll = random() % 100;
    // About 20% of lines are dropped and 5% replaced by a "new" line, the rest are kept, and b
    // stops at 3000 lines.
    if (roll < 20) continue;  // removed
    b.push_back(roll < 25 ? "new " + std::to_string(random() % 50) : line);
    if (b.size() == 3000) break;
  }
  // 4000 × 3000 is twelve million cells, which must exceed kMaxDiffCells.
  ASSERT_GT(static_cast<int64_t>(a.size() * b.size()), kMaxDiffCells);
  std::vector<LineEdit> edits = Script(a, b);
  ExpectReplays(edits, a, b);

  ScopedTempDir dir;
  auto join = [](const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  };
  WriteFile(dir / "a", join(a));
  WriteFile(dir / "b", join(b));
  const std::string diff = "diff --minimal " + ShellQuote(dir / "a") + " " + ShellQuote(dir / "b");
  // grep -c prints the count followed by a newline, hence the "\n" added to the expected values.
  const std::string removed = RunShell(diff + " | grep -c '^<'").out;
  const std::string added = RunShell(diff + " | grep -c '^>'").out;
  EXPECT_EQ(std::to_string(CountTag(edits, '-')) + "\n", removed);
  EXPECT_EQ(std::to_string(CountTag(edits, '+')) + "\n", added);
}

}  // namespace
}  // namespace Tarnwell
