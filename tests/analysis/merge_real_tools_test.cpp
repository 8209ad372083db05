// Three-way merges of real text compared with git merge-file and GNU diff3.
#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/merge_nway.h"
#include "analysis/merged_text.h"
#include "support/test_support.h"
#include "text_fixtures.h"

namespace Tarnwell {
namespace {

using TestKit::JoinLines;
using TestKit::Lines;
using TestKit::ShellQuote;

// Edits land at line index chunk*24+10, so chunk 2 edits at index 58.
constexpr int kChunk = 24;  // edits sit in the middle of 24-line chunks, far apart

enum class Edit { Replace, Remove, Insert, Rewrite };

// The tag prefixes every line an edit writes, so A's and B's edits to the same chunk differ and
// conflict.
struct ChunkEdit {
  int chunk;
  Edit edit;
  std::string tag;
};

// lines with each edit applied in the middle of its chunk.
std::vector<std::string> Edited(std::vector<std::string> lines, std::vector<ChunkEdit> edits) {
  // Edits are applied from the highest chunk down, so a removal or insertion never shifts the
  // position of an edit still to come.
  std::sort(edits.begin(), edits.end(), [](const ChunkEdit& a, const ChunkEdit& b) { return a.chunk > b.chunk; });
  for (const ChunkEdit& e : edits) {
    const size_t at = e.chunk * kChunk + 10;
    // Size is 1 to 3 lines by chunk: chunk 2 removes or inserts 3 lines, chunk 3 only one.
    const int size = 1 + e.chunk % 3;
    auto insert = [&](const std::string& what, int count) {
      // Each insert goes to the same index from count down to 1, so the lines end up numbered
      // 1..count in order.
      for (int i = count; i > 0; --i) lines.insert(lines.begin() + at, e.tag + what + std::to_string(i));
    };
    switch (e.edit) {
      case Edit::Replace: lines[at] = e.tag + " says: " + lines[at]; break;
      case Edit::Remove: lines.erase(lines.begin() + at, lines.begin() + at + size); break;
      case Edit::Insert: insert(" inserted line ", size); break;
      case Edit::Rewrite:
        // Rewrite swaps two lines for three, changing the line count so later offsets differ
        // between sides.
        lines.erase(lines.begin() + at, lines.begin() + at + 2);
        insert(" rewrote line ", 3);
        break;
    }
  }
  return lines;
}

struct ToolMerge {
  int exitCode;
  std::string text;
};

// Runs "<tool> A base B" on the three texts.
ToolMerge RunMergeTool(const std::string& tool, const std::string& a, const std::string& base, const std::string& b) {
  TestKit::ScopedTempDir dir;
  TestKit::WriteFile(dir / "A", a);
  TestKit::WriteFile(dir / "base", base);
  TestKit::WriteFile(dir / "B", b);
  // Files are passed as A, base, B, the order both git merge-file and diff3 -m expect.
  auto run = TestKit::RunShell(tool + " " + ShellQuote(dir / "A") + " " + ShellQuote(dir / "base") + " " +
                               ShellQuote(dir / "B"));
  // git merge-file returns the number of conflicts and diff3 returns 1 when it finds any, which
  // the conflict test compares.
  return {run.exitCode, run.out};
}

// The stretches of a merged text outside its conflicts, with the number of conflicts.
struct Outside {
  std::vector<std::string> stretches;
  bool operator==(const Outside&) const = default;
};

Outside OutsideConflicts(const std::string& text) {
  // Starts with one empty stretch and each closing marker opens another, so n conflicts give n+1
  // stretches. Everything between the markers, separators and base sections included, is skipped.
  Outside outside{{""}};
  bool inConflict = false;
  for (const std::string& line : Lines(text)) {
    // rfind with position 0 matches only at the start of the line, acting as a prefix test.
    if (line.rfind("<<<<<<< ", 0) == 0) {
      inConflict = true;
    } else if (line.rfind(">>>>>>>", 0) == 0) {
      inConflict = false;
      outside.stretches.push_back("");
    } else if (!inConflict) {
      outside.stretches.back() += line + "\n";
    }
  }
  return outside;
}

struct MergeCase {
  std::string name;
  std::vector<ChunkEdit> editsA, editsB;
};

class MergeRealToolsTest : public testing::Test {
 protected:
  const std::vector<std::string> base_ = Lines(TestKit::LicenseText("GPL-3"));

  MergeResult OurMerge(const std::string& a, const std::string& base, const std::string& b) {
    // The base goes first, so it is both base and source 0, and A and B become sources 1 and 2.
    return MergeNWayTexts({base, a, b}, {BaseMode::FirstSource, 0, 0.5, true});
  }
};

TEST_F(MergeRealToolsTest, ChangesApartMergeAsGitAndDiff3Do) {
  const Edit kinds[] = {Edit::Replace, Edit::Remove, Edit::Insert, Edit::Rewrite};
  // The last whole chunk is kept free of alternating edits so the same-change case can use it.
  const int lastChunk = static_cast<int>(base_.size()) / kChunk - 1;
  std::vector<ChunkEdit> editsA, editsB;
  for (int chunk = 0; chunk < lastChunk; ++chunk) {
    auto& edits = chunk % 2 ? editsB : editsA;
    // Even chunks go to A and odd ones to B; the kind changes every two chunks, so both sides use
    // every kind.
    edits.push_back({chunk, kinds[(chunk / 2) % 4], chunk % 2 ? "B" : "A"});
  }
  // Plain diff3 -m brackets a change both sides made alike; -E merges it as git does.
  for (const bool sameChangeOnBothSides : {false, true}) {
    if (sameChangeOnBothSides) {
      editsA.push_back({lastChunk, Edit::Rewrite, "both"});
      editsB.push_back({lastChunk, Edit::Rewrite, "both"});
    }
    const std::string base = JoinLines(base_), a = JoinLines(Edited(base_, editsA)),
                      b = JoinLines(Edited(base_, editsB));
    auto ours = OurMerge(a, base, b);
    EXPECT_FALSE(ours.hasUnresolvedConflicts);
    EXPECT_GT(ours.autoMergedCount, 20u);
    const std::string merged = BuildMergedText(ours.hunks, true);

    auto git = RunMergeTool("git merge-file -p", a, base, b);
    EXPECT_EQ(git.exitCode, 0);
    // The merged text must match git's output byte for byte, line ends included.
    EXPECT_EQ(merged, git.text);
    auto diff3 = RunMergeTool(sameChangeOnBothSides ? "diff3 -m -E" : "diff3 -m", a, base, b);
    EXPECT_EQ(diff3.exitCode, 0);
    EXPECT_EQ(merged, diff3.text);
  }
}

TEST_F(MergeRealToolsTest, ChangesOfTheSameLinesConflictWhereGitAndDiff3Do) {
  const MergeCase cases[] = {
      {"one line changed apart on both sides", {{4, Edit::Replace, "A"}, {1, Edit::Insert, "A"}},
       {{4, Edit::Replace, "B"}, {8, Edit::Remove, "B"}}},
      {"rewrite against removal", {{12, Edit::Rewrite, "A"}, {3, Edit::Rewrite, "A"}},
       {{12, Edit::Remove, "B"}, {20, Edit::Insert, "B"}}},
      {"several conflicts", {{2, Edit::Replace, "A"}, {9, Edit::Rewrite, "A"}, {15, Edit::Replace, "A"}},
       {{2, Edit::Rewrite, "B"}, {9, Edit::Replace, "B"}, {15, Edit::Replace, "B"}, {18, Edit::Remove, "B"}}},
  };
  for (const MergeCase& c : cases) {
    const std::string base = JoinLines(base_);
    const std::string a = JoinLines(Edited(base_, c.editsA)), b = JoinLines(Edited(base_, c.editsB));
    auto ours = OurMerge(a, base, b);
    EXPECT_TRUE(ours.hasUnresolvedConflicts) << c.name;
    auto git = RunMergeTool("git merge-file -p", a, base, b);
    auto diff3 = RunMergeTool("diff3 -m", a, base, b);
    // git's exit code counts conflicts, so it must equal ours.
    EXPECT_EQ(git.exitCode, static_cast<int>(ours.conflictCount)) << c.name;
    EXPECT_EQ(diff3.exitCode, 1) << c.name;
    const Outside outside = OutsideConflicts(BuildMergedText(ours.hunks, true));
    // Each conflict splits the text once more, and the stretches between conflicts must match both
    // tools, so the conflicts sit in the same places.
    EXPECT_EQ(outside.stretches.size(), ours.conflictCount + 1) << c.name;
    EXPECT_TRUE(outside == OutsideConflicts(git.text)) << c.name;
    EXPECT_TRUE(outside == OutsideConflicts(diff3.text)) << c.name;
  }
}

}  // namespace
}  // namespace Tarnwell
