/*
 * Test helpers for line diffs: they convert between texts and numbered line records, check that a
 * hunk list covers both inputs exactly and in order, and count changed lines either from the hunks
 * or from GNU diff --minimal for comparison. ExpectTilesBothTexts rebuilds each side by joining
 * the hunks' lines and compares the result with the input records, texts and line numbers alike.
 */
#include "diff_checks.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace Tarnwell::TestKit {

std::vector<std::string> TextsOf(const std::vector<LineRecord>& lines) {
  std::vector<std::string> texts;
  for (const LineRecord& line : lines) texts.push_back(line.text);
  return texts;
}

std::vector<LineRecord> Records(const std::vector<std::string>& texts) {
  std::vector<LineRecord> lines;
  // Line numbers start at 1: texts {"a", "b"} give records ("a", 1) and ("b", 2).
  for (size_t i = 0; i < texts.size(); ++i) lines.push_back({texts[i], static_cast<int32_t>(i + 1)});
  return lines;
}

void ExpectTilesBothTexts(const std::vector<DiffHunk>& hunks, const std::vector<LineRecord>& lines1,
                          const std::vector<LineRecord>& lines2) {
  std::vector<LineRecord> all1, all2;
  bool previousWasGap = false;
  for (const DiffHunk& h : hunks) {
    // Starts are 0-based offsets equal to the number of lines gathered so far, so each hunk must
    // begin exactly where the previous one ended on both sides.
    ASSERT_EQ(h.start1, static_cast<int32_t>(all1.size()));
    ASSERT_EQ(h.start2, static_cast<int32_t>(all2.size()));
    ASSERT_EQ(h.count1, static_cast<int32_t>(h.lines1.size()));
    ASSERT_EQ(h.count2, static_cast<int32_t>(h.lines2.size()));
    const bool gap = h.kind != DiffHunkKind::Equal;
    // Adjacent non-Equal hunks are rejected, so a removal followed by an addition must arrive as
    // one Changed hunk.
    ASSERT_FALSE(gap && previousWasGap) << "two gaps in a row";
    if (h.kind == DiffHunkKind::Equal) {
      ASSERT_EQ(TextsOf(h.lines1), TextsOf(h.lines2));
    } else {
      // A gap's kind follows from which side is empty: no old lines means Added, no new lines
      // means Removed, and lines on both sides mean Changed.
      const DiffHunkKind expected = h.lines1.empty()   ? DiffHunkKind::Added
                                    : h.lines2.empty() ? DiffHunkKind::Removed
                                                       : DiffHunkKind::Changed;
      ASSERT_EQ(h.kind, expected);
      ASSERT_FALSE(h.lines1.empty() && h.lines2.empty());
    }
    previousWasGap = gap;
    all1.insert(all1.end(), h.lines1.begin(), h.lines1.end());
    all2.insert(all2.end(), h.lines2.begin(), h.lines2.end());
  }
  ASSERT_EQ(TextsOf(all1), TextsOf(lines1));
  ASSERT_EQ(TextsOf(all2), TextsOf(lines2));
  // Line numbers are compared as well as texts, so hunks must carry the input records and not
  // renumbered copies.
  for (size_t i = 0; i < all1.size(); ++i) ASSERT_EQ(all1[i].lineNumber, lines1[i].lineNumber);
  for (size_t i = 0; i < all2.size(); ++i) ASSERT_EQ(all2[i].lineNumber, lines2[i].lineNumber);
}

ChangeCounts CountChanges(const std::vector<DiffHunk>& hunks) {
  ChangeCounts counts;
  for (const DiffHunk& h : hunks) {
    if (h.kind == DiffHunkKind::Equal) continue;
    // A Changed hunk adds to both tallies: count1 to removed and count2 to added.
    counts.removed += h.count1;
    counts.added += h.count2;
  }
  return counts;
}

ChangeCounts GnuMinimalCounts(const std::string& text1, const std::string& text2) {
  ScopedTempDir dir;
  WriteFile(dir / "1", text1);
  WriteFile(dir / "2", text2);
  // diff exits 0 when the files match, 1 when they differ and above 1 on trouble, so anything up
  // to 1 is accepted.
  auto run = RunShell("diff --minimal " + ShellQuote(dir / "1") + " " +
                               ShellQuote(dir / "2"));
  EXPECT_LE(run.exitCode, 1) << "diff failed";
  ChangeCounts counts;
  for (const std::string& line : Lines(run.out)) {
    // Only output lines starting with "< " or "> " are counted; hunk headers such as "2c2" and the
    // "---" separators are skipped.
    if (line.rfind("< ", 0) == 0) ++counts.removed;
    if (line.rfind("> ", 0) == 0) ++counts.added;
  }
  return counts;
}

}  // namespace Tarnwell::TestKit
