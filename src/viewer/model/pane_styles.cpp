/*
 * Turns a pane's view into three style layers built by separate passes: row colours, intra-line
 * marks and moved blocks. Each pass feeds ranges into a ColourGroups collector, which keeps one
 * group per distinct shaded colour in first-seen order and joins a range onto its group's last
 * range when they touch. The groups are then moved into the layer. BuildPaneStyles calls the
 * passes in the order the header gives, so later layers win where they overlap.
 */
#include "viewer/model/pane_styles.h"

#include <optional>

namespace Tarnwell {
namespace {

// Collects ranges per colour, in the order the colours first appear.
class ColourGroups {
 public:
  void Add(const ShadedColour& colour, TextRange range) {
    // Empty or reversed ranges are dropped. Joining only checks the group's last range, so
    // touching ranges merge only when added in ascending order, as the row pass adds them: 0..10
    // then 10..25 of one colour become 0..25.
    if (range.start >= range.end) return;
    ColouredRanges& group = GroupOf(colour);
    if (!group.ranges.empty() && group.ranges.back().end == range.start)
      group.ranges.back().end = range.end;
    else
      group.ranges.push_back(range);
  }
  // Appends to out rather than replacing it, and leaves the collector empty.
  void MoveInto(std::vector<ColouredRanges>& out) {
    for (ColouredRanges& group : groups_) out.push_back(std::move(group));
    groups_.clear();
  }

 private:
  ColouredRanges& GroupOf(const ShadedColour& colour) {
    // Linear search by full equality (base and lightness). A new colour gets an empty group at the
    // end, which fixes the first-appearance order.
    for (ColouredRanges& group : groups_)
      if (group.colour == colour) return group;
    return groups_.emplace_back(ColouredRanges{colour, {}});
  }
  std::vector<ColouredRanges> groups_;  // few colours per pane: a list beats a map here
};

// The theme colour of a highlighted row's class: majority for Common, the cluster otherwise.
std::optional<RgbColour> BaseColourOf(RowClass rowClass, const ViewerPalette& palette) {
  if (rowClass == RowClass::Common) return palette.majority;
  const int32_t index = MinorityIndex(rowClass);
  // A minority index with no cluster colours yields nothing, leaving the row unstyled. Otherwise
  // index 5 with 3 clusters wraps to cluster 2.
  if (index < 0 || palette.clusters.empty()) return std::nullopt;
  return palette.clusters[static_cast<size_t>(index) % palette.clusters.size()];
}

StyleLayer RowLayer(const ViewerPaneView& view, const ViewerPalette& palette) {
  ColourGroups backgrounds, foregrounds;
  // Row r spans lineStarts[r] up to lineStarts[r+1], so lineStarts needs one more entry than there
  // are rows. Rows without that entry are skipped.
  for (size_t row = 0; row < view.rows.size() && row + 1 < view.lineStarts.size(); ++row) {
    const TextRange range{view.lineStarts[row], view.lineStarts[row + 1]};
    const RowClass rowClass = view.rows.classes[row];
    if (rowClass == RowClass::Absent) {
      backgrounds.Add({palette.absent}, range);
      foregrounds.Add({palette.wintxt}, range);
    } else if (rowClass == RowClass::CollapsedMarker) {
      backgrounds.Add({palette.majority, kCollapsedMarkerLightness}, range);
      foregrounds.Add({palette.accent}, range);
    } else if (const std::optional<RgbColour> base = BaseColourOf(rowClass, palette)) {
      // A row with no lightness entry keeps its colour unshaded.
      const int32_t lightness = row < view.rowLightness.size() ? view.rowLightness[row] : kUnchangedLightness;
      backgrounds.Add({*base, lightness}, range);
    }
  }
  StyleLayer layer;
  backgrounds.MoveInto(layer.backgrounds);
  foregrounds.MoveInto(layer.foregrounds);
  return layer;
}

StyleLayer IntraLineMarkLayer(const ViewerPaneView& view, const ViewerPalette& palette) {
  ColourGroups marks;
  for (const IntraLineMark& mark : view.intraLineMarks) {
    const std::optional<RgbColour> base = BaseColourOf(mark.rowClass, palette);
    // Marks whose class has no base colour are skipped. The lightness depends only on whether the
    // base equals the majority colour, so a cluster colour equal to majority is shaded like
    // Common.
    if (base) marks.Add({*base, IntraLineMarkLightness(*base == palette.majority)}, {mark.start, mark.end});
  }
  StyleLayer layer;
  marks.MoveInto(layer.backgrounds);
  return layer;
}

StyleLayer MovedBlockLayer(const ViewerPaneView& view, const ViewerPalette& palette) {
  ColourGroups backgrounds, foregrounds;
  for (const TextRange& range : view.movedFrom) backgrounds.Add({palette.movedFrom}, range);
  for (const TextRange& range : view.movedTo) backgrounds.Add({palette.movedTo}, range);
  // Backgrounds differ by direction, but every moved range gets the same text colour, so the
  // foreground collector ends with one group covering both lists.
  for (const std::vector<TextRange>* blocks : {&view.movedFrom, &view.movedTo})
    for (const TextRange& range : *blocks) foregrounds.Add({kMovedBlockText}, range);
  StyleLayer layer;
  backgrounds.MoveInto(layer.backgrounds);
  foregrounds.MoveInto(layer.foregrounds);
  return layer;
}

}  // namespace

PaneStyles BuildPaneStyles(const ViewerPaneView& view, const ViewerPalette& palette) {
  return {{RowLayer(view, palette), IntraLineMarkLayer(view, palette), MovedBlockLayer(view, palette)}};
}

}  // namespace Tarnwell
