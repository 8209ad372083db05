/*
 * Maps diff bands onto gutter pixels, maps gutter heights back to bands, and works out the row
 * edits a gutter copy makes. BandExtent gives a band's raw pixel span relative to the first
 * visible row. DrawnBandSpan clips and enlarges that span for painting, while GutterBandAt tests
 * against the raw span. A band enlarged to the minimum height is therefore only hit on its own
 * rows. HunkCopyEdits reads rows the way ParsePaneRow does.
 */
#include "viewer/model/gutter_geometry.h"

#include <algorithm>

#include "viewer/model/display_lines.h"

namespace Tarnwell {
namespace {

constexpr std::string_view kPrefixEnd = " | ";
constexpr int32_t kSmallestBandHeight = 3;

// The text up to and including the first " | ", or empty without one.
std::string PrefixOf(const std::string& line) {
  // The prefix keeps the separator, so prefix plus content rebuilds the whole line.
  const size_t end = line.find(kPrefixEnd);
  return end == std::string::npos ? std::string() : line.substr(0, end + kPrefixEnd.size());
}

bool HoldsDigit(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

GutterSpan BandExtent(const DiffBand& band, const GutterView& view) {
  // A zero or negative character height is treated as 1, so extents never collapse to nothing.
  const int32_t rowHeight = std::max(view.charHeight, 1);
  // Example: startRow 12, firstRow 10, charHeight 15 and rowCount 2 give top 30 and height 30.
  // Bands above the first visible row get negative tops.
  return {(band.startRow - view.firstRow) * rowHeight, band.rowCount * rowHeight};
}

std::optional<GutterSpan> DrawnBandSpan(const DiffBand& band, const GutterView& view) {
  const GutterSpan extent = BandExtent(band, view);
  const int32_t bottom = extent.top + extent.height;
  // A band that only touches an edge (bottom 0, or top equal to the strip height) is still drawn.
  if (bottom < 0 || extent.top > view.height) return std::nullopt;
  const int32_t y = std::max(extent.top, 0);
  // Example: top -5, height 20, strip height 100 gives y 0 and height 15. The 3-pixel minimum can
  // push the drawn band past the strip's bottom.
  return GutterSpan{y, std::max(std::min(bottom, view.height) - y, kSmallestBandHeight)};
}

std::optional<size_t> GutterBandAt(const std::vector<DiffBand>& bands, const GutterView& view, int32_t y) {
  // Returns the first match in vector order; bands built by BuildDiffBands never overlap.
  for (size_t i = 0; i < bands.size(); ++i) {
    const GutterSpan extent = BandExtent(bands[i], view);
    if (extent.top <= y && y < extent.top + extent.height) return i;
  }
  return std::nullopt;
}

std::vector<HunkRowEdit> HunkCopyEdits(const std::vector<std::string>& sourceLines,
                                       const std::vector<std::string>& targetLines, int32_t startRow,
                                       int32_t rowCount) {
  std::vector<HunkRowEdit> edits;
  // A negative startRow is clipped to 0; the end of the range stays startRow+rowCount.
  for (int32_t row = std::max(startRow, 0); row < startRow + rowCount; ++row) {
    const auto index = static_cast<size_t>(row);
    // Source rows past the source's end produce no edit.
    if (index >= sourceLines.size()) continue;
    const std::string& source = sourceLines[index];
    // A filler source row appends to the target only when the target has no row at that index.
    if (ParsePaneRow(source).filler) {
      // The source has no line here: the target loses its line too, and keeps the row as a
      // filler, so the panes stay aligned and a save leaves the row out.
      edits.push_back({row, index >= targetLines.size(), kNoLineDisplayLine});
      continue;
    }
    // A source row without " | " has an empty prefix, and the whole row becomes the content.
    const std::string sourcePrefix = PrefixOf(source);
    const std::string content = source.substr(sourcePrefix.size());
    if (index < targetLines.size()) {
      const std::string targetPrefix = PrefixOf(targetLines[index]);
      // A numbered target prefix is kept. A filler prefix has no digits and takes the source's
      // number instead. Example: "   12 | foo" copied onto "    9 | bar" gives "    9 | foo", and
      // onto a filler gives "   12 | foo".
      edits.push_back({row, false, (HoldsDigit(targetPrefix) ? targetPrefix : sourcePrefix) + content});
    } else {
      edits.push_back({row, true, sourcePrefix + content});
    }
  }
  return edits;
}

}  // namespace Tarnwell
