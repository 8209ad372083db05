// The line matching, the viewer's smart alignment and the bytes its intra-line marks keep,
// against the straightforward algorithm they replace: a table of int32 prefix lengths over the
// texts, walked back from its last cell. Every pair and every row must be the same, ties
// included.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "analysis/lcs_bit_table.h"
#include "analysis/line_diff.h"
#include "analysis/line_ids.h"
#include "viewer/model/smart_alignment.h"

namespace Tarnwell {
namespace {

using Lines = std::vector<std::string>;

template <class Text>
MatchedPairs ReferencePairs(const Text& a, const Text& b, LcsTie tie = LcsTie::PassText2) {
  const size_t m = a.size(), n = b.size();
  std::vector<std::vector<int32_t>> length(m + 1, std::vector<int32_t>(n + 1, 0));
  for (size_t i = 1; i <= m; ++i)
    for (size_t j = 1; j <= n; ++j)
      length[i][j] = a[i - 1] == b[j - 1] ? length[i - 1][j - 1] + 1 : std::max(length[i - 1][j], length[i][j - 1]);
  MatchedPairs pairs;
  size_t i = m, j = n;
  while (i > 0 && j > 0) {
    if (a[i - 1] == b[j - 1]) {
      pairs.emplace_back(static_cast<int32_t>(i - 1), static_cast<int32_t>(j - 1));
      --i;
      --j;
    } else if (length[i - 1][j] > length[i][j - 1] ||
               (length[i - 1][j] == length[i][j - 1] && tie == LcsTie::PassText1)) {
      --i;
    } else {
      --j;
    }
  }
  std::reverse(pairs.begin(), pairs.end());
  return pairs;
}

// The alignment as it was built over the texts: each row keyed by its lowest-numbered
// source's line, each further source folded in along the reference pairs.
std::vector<AlignedRow> ReferenceAlignment(const std::vector<Lines>& keys) {
  if (keys.size() < 2) return {};
  const size_t count = keys.size();
  std::vector<AlignedRow> rows;
  for (size_t i = 0; i < keys[0].size(); ++i) {
    rows.emplace_back(count, kNoLine);
    rows.back()[0] = static_cast<int32_t>(i);
  }
  for (size_t g = 1; g < count; ++g) {
    const int32_t lines = static_cast<int32_t>(keys[g].size());
    Lines rowKeys;
    for (const AlignedRow& row : rows) {
      size_t s = 0;
      while (row[s] == kNoLine) ++s;
      rowKeys.push_back(keys[s][row[s]]);
    }
    MatchedPairs pairs = ReferencePairs(rowKeys, keys[g]);
    auto alone = [&](std::vector<AlignedRow>& out, int32_t line) {
      out.emplace_back(count, kNoLine);
      out.back()[g] = line;
    };
    if (lines > 0 && (pairs.size() < 2 || pairs.size() * 10 < static_cast<size_t>(lines))) {
      for (int32_t j = 0; j < lines; ++j) alone(rows, j);
      continue;
    }
    pairs.emplace_back(static_cast<int32_t>(rows.size()), lines);  // the end, not a pair
    std::vector<AlignedRow> woven;
    int32_t r = 0, l = 0;
    for (size_t k = 0; k < pairs.size(); ++k) {
      const auto [pr, pl] = pairs[k];
      for (; r < pr && l < pl; ++r, ++l) {
        woven.push_back(rows[r]);
        woven.back()[g] = l;
      }
      for (; r < pr; ++r) woven.push_back(rows[r]);
      for (; l < pl; ++l) alone(woven, l);
      if (k + 1 == pairs.size()) break;
      woven.push_back(rows[r++]);
      woven.back()[g] = l++;
    }
    rows = std::move(woven);
  }
  const size_t shared = std::count_if(rows.begin(), rows.end(), [](const AlignedRow& row) {
    return std::count_if(row.begin(), row.end(), [](int32_t line) { return line != kNoLine; }) >= 2;
  });
  if (shared < 2 || (rows.size() > 50 && shared * 20 < rows.size())) return {};
  return rows;
}

std::vector<LineRecord> Records(const Lines& lines) {
  std::vector<LineRecord> records;
  for (const std::string& line : lines) records.push_back({line, static_cast<int32_t>(records.size() + 1)});
  return records;
}

Lines Repeated(const std::string& line, size_t count) { return Lines(count, line); }

// count lines drawn from a few texts, blank ones among them, so that ties are everywhere.
Lines RandomLines(std::mt19937& random, size_t count, int alphabet) {
  std::uniform_int_distribution<int> pick(0, alphabet - 1);
  Lines lines;
  for (size_t i = 0; i < count; ++i) {
    const int k = pick(random);
    lines.push_back(k == 0 ? "" : "line " + std::to_string(k));
  }
  return lines;
}

void ExpectReferencePairs(const Lines& a, const Lines& b, const std::string& what) {
  const MatchedPairs expected = ReferencePairs(a, b);
  ASSERT_EQ(ComputeLcsPairs(Records(a), Records(b)), expected) << what;
  const LineIds ids = NumberLines(a, b, [](const std::string& line) -> std::string_view { return line; });
  ASSERT_EQ(ComputeLcsPairs(ids.ids1, ids.ids2), expected) << what;
}

TEST(LineMatchingReference, TrickyCasesGiveTheSamePairs) {
  auto mixed = [](size_t count, size_t period) {
    Lines lines;
    for (size_t i = 0; i < count; ++i) lines.push_back(i % period == 0 ? "" : std::to_string(i % 7));
    return lines;
  };
  const struct {
    Lines a, b;
  } cases[] = {
      {{}, {}},
      {{"a"}, {}},
      {{}, {"a"}},
      {{"a", "b"}, {"b", "a"}},
      {{"a", "b", "c"}, {"c", "b", "a"}},
      {{"a"}, {"a", "a", "a"}},
      {{"a", "a", "a"}, {"a"}},
      {{"", "a", ""}, {"a", "", "", "a"}},
      {{"a", "b", "a", "b"}, {"b", "a", "b", "a"}},
      {{"x", "y"}, {"z"}},
      // The same line throughout, across one, two and three machine words of text 2.
      {Repeated("same", 63), Repeated("same", 64)},
      {Repeated("same", 64), Repeated("same", 65)},
      {Repeated("", 130), Repeated("", 129)},
      {Repeated("same", 1), Repeated("same", 200)},
      {Repeated("same", 200), Repeated("same", 1)},
      // Blanks every few lines, shifted against each other; carries across word ends.
      {mixed(300, 3), mixed(310, 4)},
      {mixed(128, 5), mixed(129, 2)},
      {mixed(1, 1), mixed(640, 1)},
  };
  for (size_t k = 0; k < std::size(cases); ++k) ExpectReferencePairs(cases[k].a, cases[k].b, "case " + std::to_string(k));
}

TEST(LineMatchingReference, RandomTextsWithRepeatedAndBlankLinesGiveTheSamePairs) {
  std::mt19937 random(67);
  for (int round = 0; round < 300; ++round) {
    const int alphabet = 1 + round % 8;
    std::uniform_int_distribution<size_t> length(0, round % 3 == 0 ? 300 : 70);
    const Lines a = RandomLines(random, length(random), alphabet);
    Lines b = RandomLines(random, length(random), alphabet + round % 2);  // now and then a line only in b
    ExpectReferencePairs(a, b, "round " + std::to_string(round));
  }
}

TEST(LineMatchingReference, BytesGiveTheSamePairsWithEitherTie) {
  // Up to 300 bytes, as the intra-line marks compare them, from a few letters and blanks.
  std::mt19937 random(300);
  for (int round = 0; round < 300; ++round) {
    std::uniform_int_distribution<int> length(0, round % 4 == 0 ? 300 : 50), pick(0, 1 + round % 5);
    auto bytes = [&] {
      std::vector<int32_t> text(length(random));
      for (int32_t& byte : text) byte = " abcde"[pick(random)];
      return text;
    };
    const std::vector<int32_t> own = bytes(), reference = bytes();
    for (LcsTie tie : {LcsTie::PassText1, LcsTie::PassText2})
      ASSERT_EQ(LcsBitTablePairs(own, reference, tie), ReferencePairs(own, reference, tie)) << "round " << round;
  }
}

TEST(SmartAlignmentReference, RandomSourcesGiveTheSameRows) {
  std::mt19937 random(2000);
  for (int round = 0; round < 200; ++round) {
    const size_t sources = 2 + round % 3;
    const int alphabet = 2 + round % 6;
    std::uniform_int_distribution<size_t> length(0, round % 4 == 0 ? 200 : 60);
    std::vector<Lines> keys;
    for (size_t s = 0; s < sources; ++s) keys.push_back(RandomLines(random, length(random), alphabet));
    ASSERT_EQ(AlignSourcesSmart(keys), ReferenceAlignment(keys)) << "round " << round;
  }
}

TEST(SmartAlignmentReference, EditedCodeGivesTheSameRows) {
  // Mostly distinct lines, every tenth changed, blank lines and braces repeated: as source
  // files look.
  Lines original, edited, other;
  for (int i = 0; i < 600; ++i) {
    const std::string line = i % 9 == 0 ? "" : i % 5 == 0 ? "}" : "  int value" + std::to_string(i) + ";";
    original.push_back(line);
    edited.push_back(i % 10 == 3 ? line + "  // changed" : line);
    if (i % 17 != 0) other.push_back(i % 13 == 0 ? "" : line);
  }
  for (const auto& keys : {std::vector<Lines>{original, edited}, std::vector<Lines>{original, edited, other},
                           std::vector<Lines>{other, original, edited}})
    EXPECT_EQ(AlignSourcesSmart(keys), ReferenceAlignment(keys));
}

}  // namespace
}  // namespace Tarnwell
