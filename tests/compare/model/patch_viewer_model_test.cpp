// The patch viewer's rules without a window: the folder tree, the side-by-side rows of a hunk
// and the texts.
#include "compare/model/patch_viewer_model.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

// Every hunk gets the same header numbers (-10,4 +12,5) whatever its lines are, so the header does
// not have to match the hunk's lines.
PatchFileEntry Entry(const std::string& target, std::vector<std::vector<std::string>> hunks = {}) {
  PatchFileEntry entry;
  // The old, new and target paths all get the same value.
  entry.oldPath = entry.newPath = entry.targetPath = target;
  for (auto& lines : hunks) {
    PatchHunk hunk;
    hunk.oldStart = 10;
    hunk.oldCount = 4;
    hunk.newStart = 12;
    hunk.newCount = 5;
    hunk.lines = std::move(lines);
    entry.hunks.push_back(std::move(hunk));
  }
  return entry;
}

// The pane's lines as text, a filler shown as "~" and a header as "@".
std::vector<std::string> Shown(const std::vector<StyledLine>& pane) {
  std::vector<std::string> shown;
  for (const StyledLine& line : pane) {
    // Fillers and hunk headers are recognised by their background colour, so their text never
    // takes part in the comparison.
    if (line.look.background == kFillerBackground) shown.push_back("~");
    else if (line.look.background == kHunkHeaderBackground) shown.push_back("@");
    else shown.push_back(line.text);
  }
  return shown;
}

TEST(PatchTreeTest, FoldersComeOnceInOrderOfFirstAppearance) {
  // "src\\b.c" joins the "src" folder of "src/a.c", so backslashes separate folders just as
  // slashes do.
  const std::vector<PatchFileEntry> entries = {Entry("src/a.c", {{"-x", "+y", "+z"}}), Entry("src\\b.c", {{" c"}}),
                                               Entry("README", {{"-gone"}}), Entry("src/sub/deep.h"),
                                               Entry("docs\\img\\logo.png")};
  PatchFileEntry binary = entries.back();
  binary.binary = true;
  std::vector<PatchFileEntry> all = entries;
  all.back() = binary;
  // Each node is {parent node index, label, entry index}, with -1 as the entry of the root and of
  // every folder. "sub" (index 5) first appears with entry 3 and so comes after README; a.c counts
  // +2 -1 from its hunk, context-only and hunkless files show +0 -0, and the binary file shows
  // [binary] instead of counts.
  const std::vector<PatchTreeNode> expected = {
      {-1, "Patch", -1},       {0, "src", -1},         {1, "a.c (+2 -1)", 0},         {1, "b.c (+0 -0)", 1},
      {0, "README (+0 -1)", 2}, {1, "sub", -1},         {5, "deep.h (+0 -0)", 3},      {0, "docs", -1},
      {7, "img", -1},           {8, "logo.png [binary]", 4},
  };
  EXPECT_EQ(BuildPatchTree(all), expected);
  // No entries give no nodes at all, not even the "Patch" root.
  EXPECT_TRUE(BuildPatchTree({}).empty());

  // The new path stands in for an empty target path.
  PatchFileEntry untargeted = Entry("");
  untargeted.newPath = "lib/x.c";
  EXPECT_EQ(EntryDisplayPath(untargeted), "lib/x.c");
  // The node hangs under node 1, the "lib" folder made from the new path, and shows only the file
  // name.
  EXPECT_EQ(BuildPatchTree({untargeted}).back(), (PatchTreeNode{1, "x.c (+0 -0)", 0}));
}

// Removed and added lines next to each other share rows and the shorter side is padded with
// fillers; a block standing alone is paired with fillers; each hunk starts with a header row and
// ends with a filler row on both panes.
TEST(PatchSideBySideTest, PairsChangeBlocksRowByRowWithFillers) {
  const struct {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> before, after;
  } cases[] = {
      {"two removed, three added", {"-r1", "-r2", "+a1", "+a2", "+a3"},
       {"@", "r1", "r2", "~", "~"}, {"@", "a1", "a2", "a3", "~"}},
      {"added first", {"+a1", "+a2", " c"}, {"@", "~", "~", "c", "~"}, {"@", "a1", "a2", "c", "~"}},
      {"three removed, context, one added", {"-r1", "-r2", "-r3", " c", "+a1"},
       {"@", "r1", "r2", "r3", "c", "~", "~"}, {"@", "~", "~", "~", "c", "a1", "~"}},
      {"three removed and one added", {"-r1", "-r2", "-r3", "+a1"},
       {"@", "r1", "r2", "r3", "~"}, {"@", "a1", "~", "~", "~"}},
      {"no-newline marker and empty lines hidden", {" c", "-r1", "\\ No newline at end of file", "+a1", "", "?odd"},
       {"@", "c", "r1", "~", "~"}, {"@", "c", "~", "a1", "~"}},
  };
  for (const auto& c : cases) {
    const SideBySideLines panes = SideBySideOf(Entry("f", {c.lines}));
    EXPECT_EQ(Shown(panes.before), c.before) << c.name;
    EXPECT_EQ(Shown(panes.after), c.after) << c.name;
    // Both panes always have the same number of rows, so row i on the left lines up with row i on
    // the right.
    EXPECT_EQ(panes.before.size(), panes.after.size()) << c.name;
  }

  // Two hunks give two header-to-filler runs one after the other: "-r1"/"+a1" share a row, and the
  // context line " c" fills its row on both sides.
  const SideBySideLines two = SideBySideOf(Entry("f", {{"-r1", "+a1"}, {" c"}}));
  EXPECT_EQ(Shown(two.before), (std::vector<std::string>{"@", "r1", "~", "@", "c", "~"}));
  // The header text is rebuilt from the hunk's numbers, the fixed 10,4 and 12,5 set by Entry.
  EXPECT_EQ(two.before[0].text, "@@ -10,4 +12,5 @@");
  EXPECT_EQ(two.before[0].look, (PaneLineLook{RgbColour{50, 50, 150}, RgbColour{210, 230, 255}, false}));
  EXPECT_EQ(two.before[1].look, (PaneLineLook{RgbColour{0, 0, 0}, RgbColour{255, 220, 220}, false}));
  EXPECT_EQ(two.after[1].look, (PaneLineLook{RgbColour{0, 0, 0}, RgbColour{220, 255, 220}, false}));
  EXPECT_EQ(two.after[4].look, (PaneLineLook{RgbColour{0, 0, 0}, RgbColour{255, 255, 255}, false}));
  // A filler has empty text and a grey (240) background.
  EXPECT_EQ(two.after[2].look.background, (RgbColour{240, 240, 240}));
  EXPECT_EQ(two.after[2].text, "");
}

// A binary entry without hunks gets exactly one notice row per pane, with the removed and added
// backgrounds.
TEST(PatchSideBySideTest, ABinaryEntryShowsItsNotices) {
  PatchFileEntry entry = Entry("img.png");
  entry.binary = true;
  const SideBySideLines panes = SideBySideOf(entry);
  ASSERT_EQ(panes.before.size(), 1u);
  ASSERT_EQ(panes.after.size(), 1u);
  EXPECT_EQ(panes.before[0].text, "[Binary file]");
  EXPECT_EQ(panes.before[0].look.background, kRemovedLineBackground);
  EXPECT_EQ(panes.after[0].text, "[Binary file changed]");
  EXPECT_EQ(panes.after[0].look.background, kAddedLineBackground);
}

TEST(PatchViewerTextsTest, FillTheirCounts) {
  const PatchFileEntry entry = Entry("lib\\x.c", {{"-a", "+b", "+c", " d"}, {"-e", "-f", "+g", "+h", "+i"}});
  // The backslash path is shown with '/', and the counts add up over both hunks: added 2+3=5,
  // removed 1+2=3.
  EXPECT_EQ(EntrySummaryText(entry), "lib/x.c  |  2 hunk(s)  |  +5 -3 lines");
  EXPECT_EQ(PatchFileCountText(0), "0 file(s) in patch");
  EXPECT_EQ(PatchFileCountText(12), "12 file(s) in patch");
  EXPECT_EQ(ViewerApplyErrorsMessage({"Blocked path traversal: ../evil", "x: hunk 1 does not apply at line 3"}),
            "Some files failed to apply:\n\nBlocked path traversal: ../evil\nx: hunk 1 does not apply at line 3\n");
}

}  // namespace
}  // namespace Tarnwell
