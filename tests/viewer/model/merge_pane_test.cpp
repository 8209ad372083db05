// The merge pane's text, colours and line maps, built from real merges of short texts.
#include <gtest/gtest.h>

#include "analysis/merge_nway.h"
#include "viewer/model/merge_pane.h"
#include "viewer/model/merge_scroll_coupling.h"
#include "viewer/model/merge_strategy.h"
#include "viewer/model/row_lightness.h"

namespace Tarnwell {
namespace {

// The three colours differ, so expected results can tell which one a line took; the tests read
// them as identical, majority and accent.
const MergePanePalette kPalette{{250, 250, 250}, {200, 220, 240}, {10, 20, 160}};

// Numbered("a", 3) gives "a1\na2\na3\n".
std::string Numbered(const std::string& tag, int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += tag + std::to_string(i) + "\n";
  return text;
}

// Merges the texts, applies the strategy picked by index, then renders for all sources without
// collapsing, with a context of 3. The tests use 0 for majority, 1 to 3 to prefer that source, 4
// for all conflicts, 5 for the union and 6 for the smart structural merge.
MergePaneRendering Render(const std::vector<std::string>& texts, int choice = 0, int32_t language = 0) {
  MergeResult result = MergeForPane(texts);
  ApplyMergeStrategy(result, choice, texts, language);
  return RenderMergePane(result, texts.size(), false, 3, kPalette);
}

// The colour of an ordinary row: the given background at unchanged lightness with the standard
// text colour.
MergePaneLineColour Plain(RgbColour background) { return {{background, kUnchangedLightness}, kMergeLineText}; }

TEST(MergePane, ThreeDifferentSourcesGiveOneMarkerBlockNumberedStraightThrough) {
  const MergePaneRendering pane = Render({"a1\na2\n", "b1\n", "c1\n"});
  // Marker rows carry no number, and version rows are numbered straight through all the versions,
  // 1 to 4.
  EXPECT_EQ(pane.text,
            "      | <<<<<<< SOURCE 1\n"
            "    1 | a1\n"
            "    2 | a2\n"
            "      | ======= SOURCE 2\n"
            "    3 | b1\n"
            "      | ======= SOURCE 3\n"
            "    4 | c1\n"
            "      | >>>>>>>\n");
  // The opening and closing markers get their own colours; separators and version rows share the
  // version colour.
  const std::vector<MergePaneLineColour> expected = {
      Plain(kMergeFirstMarkerColour), Plain(kMergeVersionColour), Plain(kMergeVersionColour),
      Plain(kMergeVersionColour),     Plain(kMergeVersionColour), Plain(kMergeVersionColour),
      Plain(kMergeVersionColour),     Plain(kMergeClosingMarkerColour)};
  EXPECT_EQ(pane.colours, expected);
  // Each version line maps only to its own source.
  EXPECT_EQ(pane.mergeToSourceLines[0], (std::vector<int32_t>{-1, 0, 1}));
  EXPECT_EQ(pane.mergeToSourceLines[1], (std::vector<int32_t>{-1, -1, -1, -1, 0}));
  // Indexed by source line, giving the pane row.
  EXPECT_EQ(pane.sourceToMergeLines[0], (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(pane.sourceToMergeLines[2], (std::vector<int32_t>{6}));
}

TEST(MergePane, ResolvedHunksTakeTheirStateColourAndFillToTheLongestVersion) {
  const std::string a = Numbered("a", 10), b = Numbered("b", 15);
  struct Case {
    std::string name;
    std::vector<std::string> texts;
    int choice;
    RgbColour colour;
    size_t numbered, fillers;
  };
  // With 10- and 15-line versions, the chosen version fills the numbered rows and blank fillers
  // pad up to the longest version. Choosing the 10-line one leaves 5 fillers, and the consensus
  // colour stays even when Prefer Source 1 takes the minority version.
  const std::vector<Case> cases = {
      {"two sources agree on a change of the first", {b, a, a}, 0, kMergeConsensusColour, 10, 5},
      {"Prefer Source 1 keeps the first", {b, a, a}, 1, kMergeConsensusColour, 15, 0},
      {"one source changed the first", {a, a, b}, 0, kMergeAutoMergedColour, 15, 0},
      {"three identical sources", {a, a, a}, 0, kPalette.identical, 10, 0},
      {"one source with text", {"", a, ""}, 0, kMergeAutoMergedColour, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MergePaneRendering pane = Render(c.texts, c.choice);
    ASSERT_EQ(pane.colours.size(), c.numbered + c.fillers);
    EXPECT_EQ(pane.text.find("<<<<<<<"), std::string::npos);
    for (size_t i = 0; i < c.numbered; ++i) EXPECT_EQ(pane.colours[i], Plain(c.colour));
    // Filler rows always take the identical colour.
    for (size_t i = c.numbered; i < pane.colours.size(); ++i) EXPECT_EQ(pane.colours[i], Plain(kPalette.identical));
    EXPECT_NE(pane.text.find("   10 | "), std::string::npos);
    // The last 9 characters are one filler row, "      | \n".
    if (c.fillers > 0) EXPECT_EQ(pane.text.substr(pane.text.size() - 9), "      | \n");
  }
}

// Base B (source 1), A = B with its first line edited, C = B with lines added after line 5.
struct ThreeVersions {
  std::string base = Numbered("line ", 8);
  std::string edited = "first edited\n" + base.substr(base.find('\n') + 1);
  std::string added = base.substr(0, base.find("line 6")) + "new 1\nnew 2\n" + base.substr(base.find("line 6"));
  std::vector<std::string> texts() const { return {base, edited, added}; }
};

TEST(MergeStrategy, EveryStrategyActsHunkByHunk) {
  const ThreeVersions v;
  // Majority wins combines both one-sided changes: the edited first line plus the inserted lines.
  const std::string merged = "first edited\n" + v.added.substr(v.added.find('\n') + 1);
  struct Case {
    const char* name;
    int choice;
    std::string expected;  // the merge without prefixes, or "" for marker blocks
  };
  for (const Case& c : {Case{"Majority wins takes each one-sided change", 0, merged},
                        Case{"Prefer Source 2 takes the edited file", 2, v.edited},
                        Case{"Prefer Source 3 takes the extended file", 3, v.added},
                        Case{"Prefer Source 1 takes the base", 1, v.base}}) {
    SCOPED_TRACE(c.name);
    MergeResult result = MergeForPane(v.texts());
    ApplyMergeStrategy(result, c.choice, v.texts(), 0);
    EXPECT_EQ(MergeResultFileText(result, v.texts()), c.expected);
  }

  // Show all conflicts turns each of the two changed hunks into a marker block.
  const MergePaneRendering all = Render(v.texts(), 4);  // Show all conflicts
  size_t blocks = 0;
  for (size_t at = all.text.find("<<<<<<< SOURCE 1"); at != std::string::npos;
       at = all.text.find("<<<<<<< SOURCE 1", at + 1))
    ++blocks;
  EXPECT_EQ(blocks, 2u) << all.text;
  EXPECT_NE(all.text.find("    1 | line 1\n      | ======= SOURCE 2\n    2 | first edited\n"), std::string::npos)
      << all.text;
}

TEST(MergePane, ResolvedLinesMapToEverySourceByPosition) {
  // Two sources agree and the third changes y to z; being one-sided, the change is taken and
  // coloured as auto-merged.
  const MergePaneRendering pane = Render({"x\ny\nw\n", "x\ny\nw\n", "x\nz\nw\n"});
  EXPECT_EQ(pane.text, "    1 | x\n    2 | z\n    3 | w\n");
  EXPECT_EQ(pane.colours[1], Plain(kMergeAutoMergedColour));
  for (size_t source = 0; source < 3; ++source) {
    // Resolved rows map to each source by position, even where that source's own line differs.
    EXPECT_EQ(pane.mergeToSourceLines[source], (std::vector<int32_t>{0, 1, 2})) << source;
    EXPECT_EQ(pane.sourceToMergeLines[source], (std::vector<int32_t>{0, 1, 2})) << source;
  }
}

TEST(MergePaneTexts, EachSourceIsDecodedByItsOwnEncoding) {
  // The first source is not valid UTF-8 and comes back re-encoded so it equals the second; ASCII
  // passes unchanged.
  const std::vector<std::string> texts = MergePaneTexts({"caf\xe9\n", "caf\xc3\xa9\n", "plain\n"});
  EXPECT_EQ(texts, (std::vector<std::string>{"caf\xc3\xa9\n", "caf\xc3\xa9\n", "plain\n"}));
  // The Windows-1252 and the UTF-8 source hold the same line.
  const MergePaneRendering pane = Render({texts[0], texts[1]});
  // After decoding, the two sources agree, so a single resolved row is left.
  EXPECT_EQ(pane.text, "    1 | caf\xc3\xa9\n");
}

TEST(MergePane, NoTextGivesAnEmptyPane) {
  // No lines give no rows and no colours.
  const MergePaneRendering pane = Render({"", "", ""});
  EXPECT_EQ(pane.text, "");
  EXPECT_TRUE(pane.colours.empty());
}

// Builds a resolved hunk of lines tag0, tag1, and so on, paired with 0, with two identical
// versions; its state is left at its default.
MergeHunk UnchangedHunk(const std::string& tag, int lines) {
  MergeHunk hunk;
  for (int i = 0; i < lines; ++i) hunk.resolvedLines.push_back({tag + std::to_string(i), 0});
  hunk.versions.assign(2, hunk.resolvedLines);
  hunk.resolved = true;
  return hunk;
}

TEST(MergePane, CollapsingHidesHunksBeyondTheContextAndKeepsTheNumbering) {
  MergeResult result;
  // 14 hunks, the first of one line and the others of two, 27 lines in all.
  for (int j = 0; j < 14; ++j) result.hunks.push_back(UnchangedHunk("h" + std::to_string(j) + "-", j == 0 ? 1 : 2));
  // Hunk 10 is the only changed hunk, so context 3 keeps hunks 7 to 13 and collapses 0 to 6.
  result.hunks[10].state = MergeHunkState::AutoMerged;

  const MergePaneRendering pane = RenderMergePane(result, 1, true, 3, kPalette);
  // Hunks 0 … 6 (1 + 6 × 2 lines) collapse; hunk 7 continues at line 14.
  EXPECT_EQ(pane.text.substr(0, pane.text.find('\n') + 1), "        --- 13 identical lines ---\n");
  // The collapsed row uses the majority colour at collapsed lightness, with accent text.
  EXPECT_EQ(pane.colours[0], (MergePaneLineColour{{kPalette.majority, kCollapsedMarkerLightness}, kPalette.accent}));
  EXPECT_NE(pane.text.find("\n   14 | h7-0\n"), std::string::npos);
  // One collapsed row plus seven shown hunks of two lines each.
  EXPECT_EQ(pane.colours.size(), 1u + 7 * 2);

  MergeResult single;
  single.hunks = {UnchangedHunk("a", 1), UnchangedHunk("b", 1), UnchangedHunk("c", 1)};
  single.hunks[2].state = MergeHunkState::AutoMerged;
  // With context 1 only hunk b stays before c; the collapsed row stands for one line and the
  // numbering goes on at 2.
  EXPECT_EQ(RenderMergePane(single, 1, true, 1, kPalette).text,
            "        --- 1 identical lines ---\n    2 | b0\n    3 | c0\n");
}

TEST(MergeStrategy, TheUnionIsRefusedForCode) {
  const std::vector<std::string> texts = {"a\nb\n", "a\nc\n", "d\n"};
  const int unionChoice = 5;
  // The union is accepted for language codes 0, 19 and 28 and refused for code 1.
  for (int32_t language : {0, 19, 28}) {
    MergeResult result = MergeForPane(texts);
    EXPECT_EQ(ApplyMergeStrategy(result, unionChoice, texts, language), StrategyOutcome::Applied);
    // The union lists the lines of all sources in order, giving the shared "a" once.
    EXPECT_EQ(RenderMergePane(result, 3, false, 3, kPalette).text, "    1 | a\n    2 | b\n    3 | c\n    4 | d\n");
  }
  MergeResult refused = MergeForPane(texts);
  EXPECT_EQ(ApplyMergeStrategy(refused, unionChoice, texts, 1), StrategyOutcome::UnionRefused);
  // A refused union leaves the conflicts open.
  EXPECT_TRUE(refused.hasUnresolvedConflicts);
  // Only the first 48 characters are compared: the quoted strategy name and the path.
  EXPECT_EQ(UnionRefusedMessage("/w/a.cpp").substr(0, 48), "\"Take all (union)\" is not available for /w/a.cpp");
}

TEST(MergeStrategy, SmartStructuralMergeStartsFromAFreshMergeAndReopensTheConsensus) {
  const std::vector<std::string> texts = {"int a;\n", "int a;\n", "int b;\n"};
  MergeResult result = MergeForPane(texts);
  // Strategy 6 with language 1 starts from a fresh merge, so even the hunk where sources 1 and 2
  // agree is reopened as a full marker block.
  ApplyMergeStrategy(result, 6, texts, 1);
  const std::string text = RenderMergePane(result, 3, false, 3, kPalette).text;
  EXPECT_EQ(text.find("      | <<<<<<< SOURCE 1\n"), 0u);
  EXPECT_NE(text.find("      | ======= SOURCE 3\n"), std::string::npos);
}

TEST(MergeStrategy, SavedTextIsTheMergeWithMarkersFromOneAndTheFirstSourcesLineEnds) {
  const std::vector<std::string> texts = {"a\r\nb\r\n", "c\n", "d\n"};
  MergeResult result = MergeForPane(texts);
  ApplyMergeStrategy(result, 0, texts, 0);
  // The saved file numbers markers from 1 and takes its line ends from the first source, here
  // CRLF.
  EXPECT_EQ(MergeResultFileText(result, texts),
            "<<<<<<< SOURCE 1\r\na\r\nb\r\n======= SOURCE 2\r\nc\r\n======= SOURCE 3\r\nd\r\n>>>>>>>\r\n");
  // The line ends come from the texts given at save time, not from those merged.
  EXPECT_EQ(MergeResultFileText(result, {"x\n", "c\n", "d\n"}),
            "<<<<<<< SOURCE 1\na\nb\n======= SOURCE 2\nc\n======= SOURCE 3\nd\n>>>>>>>\n");

  // Merged from Windows-1252 sources only, the file is Windows-1252 again; with a UTF-8 one, UTF-8.
  const std::vector<std::string> ansi = {"caf\xe9\n", "caf\xe9\nx\n"};
  // The merge runs on decoded texts, while MergeResultFileText receives the raw ones to choose the
  // output encoding.
  MergeResult fromAnsi = MergeForPane(MergePaneTexts(ansi));
  EXPECT_EQ(MergeResultFileText(fromAnsi, ansi), "caf\xe9\nx\n");
  EXPECT_EQ(MergeResultFileText(fromAnsi, {ansi[0], "caf\xc3\xa9\nx\n"}), "caf\xc3\xa9\nx\n");
}

TEST(MergeScrollCoupling, RowsAndLinesFollowTheMaps) {
  EXPECT_EQ(RowsOfLineNumbers({"    1 | a", "      | ", "    2 | b", "        --- 3 identical lines ---",
                               "    6 | c", "x | y", "  | z"}),
            (std::vector<int32_t>{0, 2, -1, -1, -1, 4}));

  const std::vector<int32_t> rows = {0, 2, -1, 5};       // source lines 1, 2, 4 on rows 0, 2, 5
  const std::vector<int32_t> toMerge = {3, -1, 7, 9};    // line 2 not in the merge
  const std::vector<int32_t> toSource = {-1, -1, -1, 0, -1, -1, -1, 2, -1, 3};
  const std::vector<int32_t> rowLines = FirstLinesFromRows(rows);
  EXPECT_EQ(rowLines, (std::vector<int32_t>{0, 1, 1, 3, 3, 3}));
  const MergePaneLineMaps maps{rows, toMerge, toSource, rowLines};
  // A row maps to its line, and lines that are not merged or have no row are passed over until one
  // qualifies.
  EXPECT_EQ(MergeLineForSourceRow(maps, 0), 3);
  EXPECT_EQ(MergeLineForSourceRow(maps, 1), 9) << "line 2 is not merged, line 3 has no row";
  // Row 6 lies past the map and gives no line.
  EXPECT_EQ(MergeLineForSourceRow(maps, 6), std::nullopt);
  EXPECT_EQ(SourceRowForMergeLine(maps, 0), 0);
  EXPECT_EQ(SourceRowForMergeLine(maps, 4), 5) << "merge line 7 shows line 3, which has no row";
  EXPECT_EQ(SourceRowForMergeLine(maps, 10), std::nullopt);
}

}  // namespace
}  // namespace Tarnwell
