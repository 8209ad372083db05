/*
 * Tests how sample folder paths become the dialog's tree. Paths split on '/' only, merge into
 * shared items by exact name, and have their first levels up to a given depth highlighted. At most
 * fifteen samples are taken, in order.
 */
#include "dialogs/model/alignment_sample_tree.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

// Builds expected items inline so nested trees stay readable.
SampleTreeItem Item(std::string text, bool highlighted, std::vector<SampleTreeItem> children = {}) {
  return SampleTreeItem{std::move(text), highlighted, std::move(children)};
}

TEST(AlignmentSampleTreeTest, StripLevelsCountSeparatorsPlusOne) {
  EXPECT_EQ(StripLevels(""), 0u);
  EXPECT_EQ(StripLevels("main"), 1u);
  EXPECT_EQ(StripLevels("main/src"), 2u);
  // A trailing '/' still counts as a separator, so "main/" gives 2.
  EXPECT_EQ(StripLevels("main/"), 2u);
  EXPECT_EQ(StripLevels("a\\b/c"), 2u);  // a backslash belongs to a name
}

TEST(AlignmentSampleTreeTest, PathsShareItemsAndBackslashesStayInNames) {
  // Empty segments are skipped: "x//y" nests y under x, while "" and "//" add nothing. Items keep
  // the order they first appear in.
  EXPECT_EQ(BuildSampleTree({"a/b", "a/c", "a\\c", "x//y", "", "//"}, 0),
            (std::vector<SampleTreeItem>{Item("a", false, {Item("b", false), Item("c", false)}),
                                         Item("a\\c", false), Item("x", false, {Item("y", false)})}));
  // Names match exactly: "A" is an item of its own.
  EXPECT_EQ(BuildSampleTree({"a", "A"}, 0).size(), 2u);
}

TEST(AlignmentSampleTreeTest, StrippedLevelsAreHighlightedWhereTheyAreMade) {
  // Depth 1 marks only the top item; its children, here src and doc, stay plain.
  EXPECT_EQ(BuildSampleTree({"main/src/util", "main/doc"}, 1),
            (std::vector<SampleTreeItem>{
                Item("main", true, {Item("src", false, {Item("util", false)}), Item("doc", false)})}));
  EXPECT_EQ(BuildSampleTree({"main/src/util"}, 2),
            (std::vector<SampleTreeItem>{Item("main", true, {Item("src", true, {Item("util", false)})})}));
}

TEST(AlignmentSampleTreeTest, TreesShowAtMostFifteenSamples) {
  AlignmentResult proposal;
  // 20 folders f0..f19 go in; the first 15 are kept, so the last is f14.
  for (int i = 0; i < 20; ++i) proposal.sampleFolders.push_back(std::string("f") + std::to_string(i));
  const std::vector<std::string> samples = TreeSamplePaths(proposal);
  ASSERT_EQ(samples.size(), 15u);
  EXPECT_EQ(samples.back(), "f14");
  EXPECT_TRUE(TreeSamplePaths(AlignmentResult()).empty());
}

}  // namespace
}  // namespace Tarnwell
