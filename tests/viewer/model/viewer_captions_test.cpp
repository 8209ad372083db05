/*
 * Checks the fixed captions the viewer builds: the window title, the comparison header, source
 * headers that add a label only when one is there and not empty, the merge choice list and the
 * importance label.
 */
#include "viewer/model/viewer_captions.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

TEST(ViewerCaptions, NameTheFileTheSourcesAndTheirLabels) {
  EXPECT_EQ(ViewerTitle("src/main.cpp"), "N-Way File Comparison - src/main.cpp");
  EXPECT_EQ(ComparingHeader(3), "Comparing 3 sources:");
  const std::vector<std::string> labels = {"left", ""};
  EXPECT_EQ(SourceHeader(0, labels), "Source 1: left");
  EXPECT_EQ(SourceHeader(1, labels), "Source 2");
  EXPECT_EQ(SourceHeader(2, labels), "Source 3");  // fewer labels than sources
  EXPECT_EQ(SourceHeader(0, {}), "Source 1");
  EXPECT_EQ(SourceHeader(0, {"caf\xC3\xA9"}), "Source 1: caf\xC3\xA9");
}

TEST(ViewerCaptions, ListsOnePreferEntryPerSource) {
  EXPECT_EQ(MergeChoiceEntries(3),
            (std::vector<std::string>{"Majority wins", "Prefer Source 1", "Prefer Source 2", "Prefer Source 3",
                                      "Show all conflicts", "Take all (union)", "Smart Structural Merge"}));
  // Two sources give six entries: four fixed ones plus one "Prefer Source N" per source.
  EXPECT_EQ(MergeChoiceEntries(2).size(), 6u);
}

TEST(ViewerCaptions, TellsMinorFromImportantDifferences) {
  // The flag says whether the difference is minor: true gives the grey label, false the red one.
  const ImportanceLabel minor = ImportanceOf(true);
  EXPECT_EQ(minor.text, "Minor Difference");
  EXPECT_EQ(minor.colour, (RgbColour{100, 100, 100}));
  const ImportanceLabel important = ImportanceOf(false);
  EXPECT_EQ(important.text, "Important Difference");
  EXPECT_EQ(important.colour, (RgbColour{180, 40, 40}));
}

}  // namespace
}  // namespace Tarnwell
