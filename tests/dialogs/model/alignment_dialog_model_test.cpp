/*
 * Tests the pure builders that turn an AlignmentResult into the alignment dialog's text, colours
 * and sample tree, so the window itself needs no inspection. Most tests hand-build a proposal and
 * check each builder alone. The last test runs the real detector through
 * TestKit::DetectedAlignment and feeds its proposal through the same builders. It also links the
 * builders: a source block's highlightDepth is what BuildSampleTree receives, so the tree marks
 * the levels that block strips.
 */
#include "dialogs/model/alignment_dialog_model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "dialogs/detected_alignment.h"
#include "dialogs/model/alignment_sample_tree.h"

namespace Tarnwell {
namespace {

// The rows fix the level bands: 0.4999 is Low (red), 0.5 and 0.57 are Medium (orange), 0.75 and
// above are High (green). The percent is cut, not rounded, so 0.999 shows 99.
TEST(AlignmentDialogModelTest, ConfidenceShowsATruncatedPercentAndItsLevel) {
  struct Case {
    double confidence;
    const char* label;
    RgbColour colour;
  };
  const Case cases[] = {
      {0.75, "75% (High)", {0, 128, 0}},
      {0.5, "50% (Medium)", {255, 140, 0}},
      {0.4999, "49% (Low)", {255, 0, 0}},
      {0.999, "99% (High)", {0, 128, 0}},
      // Sums of the detector's terms land just below a whole percent; they show that percent.
      {0.8999999999999999, "90% (High)", {0, 128, 0}},
      {0.57, "57% (Medium)", {255, 140, 0}},
      {1.0, "100% (High)", {0, 128, 0}},
      {0.0, "0% (Low)", {255, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConfidenceLabel(c.confidence), c.label) << c.confidence;
    EXPECT_EQ(ConfidenceColour(c.confidence), c.colour) << c.confidence;
  }
  // ConfidencePercent cuts the same way as the label, so the bar and the text agree.
  EXPECT_EQ(ConfidencePercent(0.999), 99);
  // The bar's range is 0..100: nothing outside it reaches the window.
  EXPECT_EQ(ConfidencePercent(-0.2), 0);
  EXPECT_EQ(ConfidencePercent(1.7), 100);
  // NaN compares false with every bound, so it needs its own case; it ends at 0 like a negative
  // value.
  EXPECT_EQ(ConfidencePercent(std::nan("")), 0);
}

// Each sizesByName entry holds one size per source that has the file, so a short vector means the
// file is missing from a source.
AlignmentResult ThreeSourceProposal() {
  AlignmentResult proposal;
  proposal.commonPath = {"src", "util"};
  proposal.levels = 2;
  proposal.sampleFolders = {"main", "main/src", "main/src/util"};
  proposal.sampleFileNames = {"a.c", "b.c"};
  proposal.sizesByName = {
      {"a.c", {10, 10, 10}},  // in all three sources, one size: counted
      {"b.c", {7, 7}},        // equal, but missing from one source
      {"c.c", {1, 2, 1}},     // sizes differ
      {"d.c", {4, 4, 4}},
  };
  return proposal;
}

TEST(AlignmentDialogModelTest, EvidenceLinesAppearOnlyForEvidenceThatIsThere) {
  AlignmentResult proposal = ThreeSourceProposal();
  // With 3 sources, only a.c and d.c have three equal sizes, giving 2. The folder and sample-name
  // counts are the sizes of sampleFolders (3) and sampleFileNames (2). The suffix is commonPath
  // joined with '/'.
  EXPECT_EQ(BuildEvidenceLines(proposal, 3), (std::vector<std::string>{
                                                 "* Common path suffix: src/util (2 levels)",
                                                 "* 3 matching folder names",
                                                 "* 2 sample files match by name",
                                                 "* 2 files have matching sizes",
                                             }));
  // With two sources only b.c has one size per source.
  EXPECT_EQ(BuildEvidenceLines(proposal, 2).back(), "* 1 files have matching sizes");

  proposal.levels = 0;  // no common path: its line goes, the others stay
  // An empty sample-name list drops its line rather than printing a count of 0.
  proposal.sampleFileNames.clear();
  EXPECT_EQ(BuildEvidenceLines(proposal, 3),
            (std::vector<std::string>{"* 3 matching folder names", "* 2 files have matching sizes"}));
  // A default result gives no lines at all, so an empty evidence list is possible.
  EXPECT_TRUE(BuildEvidenceLines(AlignmentResult(), 2).empty());
}

// One block is made per index that has both a prefix and a source. Here 3 sources and 2 prefixes
// give 2 blocks, and 1 source gives 1.
TEST(AlignmentDialogModelTest, SourceBlocksNameWhatEachSourceStrips) {
  AlignmentResult proposal;
  proposal.prefixes = {"", "backup/2024"};
  proposal.alignedRoots = {"/data/proj", "/data/old/backup/2024"};
  const std::vector<SourceLocation> sources = {SourceLocation("/data/proj"), SourceLocation("/data/old"),
                                               SourceLocation("/data/third")};
  const std::vector<AlignmentSourceBlock> blocks = BuildSourceBlocks(proposal, sources);
  ASSERT_EQ(blocks.size(), 2u);  // no prefix for the third source: no block
  EXPECT_EQ(blocks[0].headline, "Source 1: /data/proj");
  // Base comes from the source location and New base from alignedRoots, so the two differ only
  // when a prefix is stripped.
  EXPECT_EQ(blocks[0].baseLine, "Base: /data/proj");
  EXPECT_EQ(blocks[0].newBaseLine, "New base: /data/proj");
  EXPECT_EQ(blocks[0].status, "No change needed");
  EXPECT_EQ(blocks[0].statusColour, (RgbColour{0, 128, 0}));
  // An empty prefix strips nothing, so the block is green with depth 0.
  EXPECT_EQ(blocks[0].highlightDepth, 0u);
  EXPECT_EQ(blocks[1].headline, "Source 2: /data/old");
  EXPECT_EQ(blocks[1].newBaseLine, "New base: /data/old/backup/2024");
  EXPECT_EQ(blocks[1].status, "Strip prefix: \"backup/2024\"");
  EXPECT_EQ(blocks[1].statusColour, (RgbColour{255, 0, 0}));
  // "backup/2024" is two levels, the same count StripLevels gives, so the tree highlights two
  // levels for this source.
  EXPECT_EQ(blocks[1].highlightDepth, 2u);

  EXPECT_EQ(BuildSourceBlocks(proposal, {SourceLocation("/only")}).size(), 1u);
}

TEST(AlignmentDialogModelTest, HelpTextUsesLinuxPaths) {
  const std::string help = AlignmentHelpText();
  // rfind with position 0 only matches at the start, so this checks the text begins with the
  // title.
  EXPECT_EQ(help.rfind("Smart Folder Alignment\n\nThis feature detects", 0), 0u);
  EXPECT_NE(help.find("  Source 1: /project/main/src/file.cpp\n  Source 2: /backup/src/file.cpp\n"), std::string::npos);
  // No backslash anywhere keeps the examples in '/' form.
  EXPECT_EQ(help.find('\\'), std::string::npos);
  EXPECT_NE(help.find("Click 'Skip' to compare using original paths."), std::string::npos);
}

TEST(AlignmentDialogModelTest, ShowsWhatTheDetectorProposesForRealTrees) {
  TestKit::DetectedAlignment detected;
  const AlignmentResult& proposal = detected.proposal;
  // The block and tree checks below assume the detector reached at least Medium confidence.
  ASSERT_GE(proposal.confidence, 0.5);

  EXPECT_EQ(ConfidenceLabel(proposal.confidence), "75% (High)");
  EXPECT_EQ(BuildEvidenceLines(proposal, detected.sources.size()), (std::vector<std::string>{
                                                                        "* Common path suffix: src/a.cpp (2 levels)",
                                                                        "* 2 matching folder names",
                                                                        "* 1 sample files match by name",
                                                                        "* 1 files have matching sizes",
                                                                    }));
  const std::vector<AlignmentSourceBlock> blocks = BuildSourceBlocks(proposal, detected.sources);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].headline, "Source 1: " + detected.dir / "proj");
  EXPECT_EQ(blocks[0].status, "Strip prefix: \"main\"");
  EXPECT_EQ(blocks[0].newBaseLine, "New base: " + detected.dir / "proj/main");
  EXPECT_EQ(blocks[1].status, "No change needed");
  EXPECT_EQ(blocks[1].newBaseLine, "New base: " + detected.dir / "backup");

  const std::vector<std::string> samples = TreeSamplePaths(proposal);
  const std::vector<SampleTreeItem> before{{"main", true, {{"src", false, {}}}}};
  // Block 0 strips "main", one level, so only the top item is highlighted. With depth 0, the same
  // samples give an unmarked tree.
  EXPECT_EQ(BuildSampleTree(samples, blocks[0].highlightDepth), before);
  const std::vector<SampleTreeItem> after{{"main", false, {{"src", false, {}}}}};
  EXPECT_EQ(BuildSampleTree(samples, 0), after);
}

}  // namespace
}  // namespace Tarnwell
