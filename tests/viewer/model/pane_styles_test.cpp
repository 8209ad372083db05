/*
 * Checks that BuildPaneStyles turns one pane of a comparison into colour layers. A row's class
 * picks its background, adjacent rows of one colour join into one range, intra-line marks and
 * moved blocks lie above the rows, and a variant index wraps round the palette's cluster colours.
 * Each test runs NWayDiffViewerModel::RunComparison on small sources and builds one pane's styles
 * with a fixed palette. It then reads the colour at chosen text offsets through ColourAt, where
 * later layers win as drawing them in order would.
 */
#include "viewer/model/pane_styles.h"

#include <gtest/gtest.h>

#include <optional>

#include "viewer_sources.h"

namespace Tarnwell {
namespace {

using TestKit::SourcesWith;

// Every role has its own colour, so each expectation shows which palette entry a range took. Two
// cluster colours are enough to show a variant index wrapping round them.
const ViewerPalette kPalette{
    .majority = {200, 200, 255},
    .absent = {220, 220, 220},
    .wintxt = {10, 10, 10},
    .accent = {0, 90, 160},
    .clusters = {{255, 200, 200}, {200, 255, 200}},
    .movedFrom = {255, 230, 180},
    .movedTo = {180, 230, 255},
};

// Whitespace is kept and smart alignment is off, so row i holds line i of every source. collapse
// turns on the folding of identical rows that produces a CollapsedMarker row.
ViewerOptions ByIndex(bool collapse = false) {
  ViewerOptions options;
  options.ignoreWhitespace = false;
  options.smartAlignment = false;
  options.collapseIdentical = collapse;
  return options;
}

// Chooses which list of each layer ColourAt scans: backgrounds or foregrounds.
enum class Kind { Background, Foreground };

// The colour of kind that ends up at position: that of the last layer covering it, if any.
std::optional<ShadedColour> ColourAt(const PaneStyles& styles, Kind kind, int32_t position) {
  // Stays empty when no range covers position. Each covering range overwrites it, so the last
  // layer decides, and within that layer the last group.
  std::optional<ShadedColour> found;
  for (const StyleLayer& layer : styles.layers)
    for (const ColouredRanges& group : kind == Kind::Background ? layer.backgrounds : layer.foregrounds)
      for (const TextRange& range : group.ranges)
        if (range.start <= position && position < range.end) found = group.colour;
  return found;
}

// Three sources aligned by index: row 0 a/a/b, row 1 x/blank/x, rows 2..9 identical, row 10
// "tail" where the second source has ended. Rows 5 and 6 collapse into one marker.
std::vector<ViewerPaneSource> EveryRowClass() {
  std::string same;
  // Eight lines s0..s7, the same in all three sources, fill rows 2..9 so that collapseIdentical
  // has a run to fold.
  for (int i = 0; i < 8; ++i) same += "s" + std::to_string(i) + "\n";
  std::vector<ViewerPaneSource> sources =
      SourcesWith({"a\nx\n" + same + "tail\n", "a\n\n" + same, "b\nx\n" + same + "tail\n"});
  for (ViewerPaneSource& source : sources) source.filePath = "/src/f.txt";
  return sources;
}

// Finds the first row of pane with rowClass. When there is none it records a failure and returns
// 0, so the caller still indexes a valid row.
size_t RowOf(const ViewerPaneView& pane, RowClass rowClass) {
  for (size_t row = 0; row < pane.rows.size(); ++row)
    if (pane.rows.classes[row] == rowClass) return row;
  ADD_FAILURE() << "no row of class " << static_cast<int>(rowClass);
  return 0;
}

// Every class of row gets its colour, highlighted rows at the significance's lightness.
TEST(ViewerPaneStyles, ColourEachRowByItsClass) {
  const NWayDiffViewerModel model([](const std::string&, const std::string&) { return 2; }, 2);
  const ViewerComparison result = model.RunComparison(EveryRowClass(), ByIndex(true));
  const ViewerPaneView& pane0 = result.panes[0];
  const ViewerPaneView& pane1 = result.panes[1];
  const ViewerPaneView& pane2 = result.panes[2];
  // These preconditions hold the row classes the colour checks rely on. "a" in two panes is
  // Common, the lone "b" is the first minority variant, and the second pane's blank line is
  // NoColour.
  ASSERT_EQ(pane0.rows.classes[0], RowClass::Common);
  ASSERT_EQ(pane2.rows.classes[0], MinorityVariant(0));
  ASSERT_EQ(pane1.rows.classes[1], RowClass::NoColour);
  const PaneStyles styles0 = BuildPaneStyles(pane0, kPalette);
  const PaneStyles styles1 = BuildPaneStyles(pane1, kPalette);
  const PaneStyles styles2 = BuildPaneStyles(pane2, kPalette);
  // Common rows take the majority colour at the lightness of significance 2, which is 130, as the
  // literal in the cluster check below repeats.
  const ShadedColour common{kPalette.majority, SignificanceLightness(2)};  // 130

  EXPECT_EQ(ColourAt(styles0, Kind::Background, pane0.lineStarts[0]), common);
  EXPECT_EQ(ColourAt(styles0, Kind::Background, pane0.lineStarts[1] - 1), common);  // the line break belongs to the row
  EXPECT_EQ(ColourAt(styles0, Kind::Foreground, pane0.lineStarts[0]), std::nullopt);
  EXPECT_EQ(ColourAt(styles2, Kind::Background, pane2.lineStarts[0]), (ShadedColour{kPalette.clusters[0], 130}));
  EXPECT_EQ(ColourAt(styles1, Kind::Background, pane1.lineStarts[1]), std::nullopt);  // blank: NoColour
  // Row 2 is identical in all panes, so it gets no background at all.
  EXPECT_EQ(ColourAt(styles0, Kind::Background, pane0.lineStarts[2]), std::nullopt);  // identical

  // The second source has no row 10, so that pane's "tail" row is Absent. It gets the plain absent
  // background and window-text foreground, with no lightness given.
  const size_t absent = RowOf(pane1, RowClass::Absent);
  EXPECT_EQ(ColourAt(styles1, Kind::Background, pane1.lineStarts[absent]), (ShadedColour{kPalette.absent}));
  EXPECT_EQ(ColourAt(styles1, Kind::Foreground, pane1.lineStarts[absent]), (ShadedColour{kPalette.wintxt}));
  // The collapsed marker gets the majority colour at its own lightness and an accent foreground.
  const size_t marker = RowOf(pane0, RowClass::CollapsedMarker);
  EXPECT_EQ(ColourAt(styles0, Kind::Background, pane0.lineStarts[marker]),
            (ShadedColour{kPalette.majority, kCollapsedMarkerLightness}));
  EXPECT_EQ(ColourAt(styles0, Kind::Foreground, pane0.lineStarts[marker]), (ShadedColour{kPalette.accent}));
}

TEST(ViewerPaneStyles, JoinRowsOfOneColourIntoOneRange) {
  const ViewerComparison result = NWayDiffViewerModel().RunComparison(SourcesWith({"a\nb\nc\n", "x\ny\nc\n"}), ByIndex());
  // front() is the layer of row colours, before any mark layers.
  const StyleLayer rows = BuildPaneStyles(result.panes[0], kPalette).layers.front();
  ASSERT_EQ(rows.backgrounds.size(), 1u);  // rows 0 and 1 are both variant 0 ("a" < "x", "b" < "y")
  // One group with one range: rows 0 and 1 join from offset 0 to the start of row 2. The shared
  // "c" row adds no background.
  EXPECT_EQ(rows.backgrounds[0].ranges, (std::vector<TextRange>{{0, result.panes[0].lineStarts[2]}}));
}

TEST(ViewerPaneStyles, MarkDifferingCharactersDarkerAndMovedBlocksInBlack) {
  // Intra-line marks: a Common line at 70, a variant's at 75, after the row colours.
  const ViewerComparison marks =
      NWayDiffViewerModel().RunComparison(SourcesWith({"x = 10;\n", "x = 10;\n", "x = 12;\n"}), ByIndex());
  const ViewerPaneView& common = marks.panes[0];
  const ViewerPaneView& variant = marks.panes[2];
  ASSERT_EQ(common.intraLineMarks.size(), 1u);
  ASSERT_EQ(variant.intraLineMarks.size(), 1u);
  const PaneStyles commonStyles = BuildPaneStyles(common, kPalette);
  const PaneStyles variantStyles = BuildPaneStyles(variant, kPalette);
  // The mark's offset reads 70 while the line start reads 100. This shows the mark layer lies
  // above the row layer and wins where both cover.
  EXPECT_EQ(ColourAt(commonStyles, Kind::Background, common.intraLineMarks[0].start), (ShadedColour{kPalette.majority, 70}));
  EXPECT_EQ(ColourAt(commonStyles, Kind::Background, common.lineStarts[0]), (ShadedColour{kPalette.majority, 100}));
  // A variant's mark keeps its cluster colour at 75, one step lighter than a Common line's 70.
  EXPECT_EQ(ColourAt(variantStyles, Kind::Background, variant.intraLineMarks[0].start),
            (ShadedColour{kPalette.clusters[0], 75}));

  // A block of three lines moved from the top to the bottom, past four that stay.
  const ViewerComparison moved = NWayDiffViewerModel().RunComparison(
      SourcesWith({"one\ntwo\nthree\nk1\nk2\nk3\nk4\n", "k1\nk2\nk3\nk4\none\ntwo\nthree\n"}), ViewerOptions{});
  ASSERT_EQ(moved.panes[0].movedFrom.size(), 1u);
  ASSERT_EQ(moved.panes[1].movedTo.size(), 1u);
  const PaneStyles from = BuildPaneStyles(moved.panes[0], kPalette);
  const PaneStyles to = BuildPaneStyles(moved.panes[1], kPalette);
  // Each block is checked at its first offset. Its background comes from movedFrom or movedTo, and
  // kMovedBlockText is the foreground in both panes.
  const int32_t fromStart = moved.panes[0].movedFrom[0].start, toStart = moved.panes[1].movedTo[0].start;
  EXPECT_EQ(ColourAt(from, Kind::Background, fromStart), (ShadedColour{kPalette.movedFrom}));
  EXPECT_EQ(ColourAt(from, Kind::Foreground, fromStart), (ShadedColour{kMovedBlockText}));
  EXPECT_EQ(ColourAt(to, Kind::Background, toStart), (ShadedColour{kPalette.movedTo}));
  EXPECT_EQ(ColourAt(to, Kind::Foreground, toStart), (ShadedColour{kMovedBlockText}));
}

TEST(ViewerPaneStyles, AVariantIndexWrapsRoundTheClusterColours) {
  std::vector<std::string> contents;
  // Three sources with one different line each, so row 0 of pane 2 is the variant with index 2.
  for (const char* line : {"1", "2", "3"}) contents.push_back(std::string(line) + "\n");
  const ViewerComparison result = NWayDiffViewerModel().RunComparison(SourcesWith(contents), ByIndex());
  ASSERT_EQ(result.panes[2].rows.classes[0], MinorityVariant(2));
  // With two cluster colours, index 2 wraps to clusters[0], at default lightness.
  EXPECT_EQ(ColourAt(BuildPaneStyles(result.panes[2], kPalette), Kind::Background, 0), (ShadedColour{kPalette.clusters[0]}));
  ViewerPalette noClusters = kPalette;
  // With no cluster colours the variant gets no background, and the call still succeeds.
  noClusters.clusters.clear();
  EXPECT_EQ(ColourAt(BuildPaneStyles(result.panes[2], noClusters), Kind::Background, 0), std::nullopt);
}

}  // namespace
}  // namespace Tarnwell
