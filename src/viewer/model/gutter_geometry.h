#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "viewer/model/diff_bands.h"

namespace Tarnwell {

// Where a gutter strip stands: its pane's first visible row and character height, and the
// strip's client size.
struct GutterView {
  int32_t firstRow = 0;
  int32_t charHeight = 1;  // taken as at least 1
  int32_t width = 0;
  int32_t height = 0;
};

// A band's vertical extent in the strip, in pixels.
struct GutterSpan {
  int32_t top = 0;
  int32_t height = 0;
  bool operator==(const GutterSpan&) const = default;
};

// The rows a band covers in the strip: top and height of rowCount rows from startRow.
GutterSpan BandExtent(const DiffBand& band, const GutterView& view);

// Where a band is drawn: its extent cut to the strip and at least 3 pixels high; nothing for
// a band wholly above the strip or below it.
std::optional<GutterSpan> DrawnBandSpan(const DiffBand& band, const GutterView& view);

// Copy arrows are drawn on bands drawn at least this high.
constexpr int32_t kGutterArrowMinHeight = 10;

// The first band whose own rows (not the 3-pixel minimum) hold strip height y.
std::optional<size_t> GutterBandAt(const std::vector<DiffBand>& bands, const GutterView& view, int32_t y);

// One row a gutter copy writes into the target: replace its line or append a new one.
struct HunkRowEdit {
  int32_t row = 0;
  bool append = false;  // after the target's last line, on a new line
  std::string text;     // the whole new line: the kept or taken prefix and the source's text
  bool operator==(const HunkRowEdit&) const = default;
};

// The edits that copy display rows startRow..startRow+rowCount-1 of source onto target: each
// target row keeps its own numbered prefix (a prefix without digits takes the source's) and
// gets the source row's text; where the source row is a filler (the source has no line there)
// the target row becomes one too, so its line goes; source rows past its end are skipped,
// target rows past its end appended.
std::vector<HunkRowEdit> HunkCopyEdits(const std::vector<std::string>& sourceLines,
                                       const std::vector<std::string>& targetLines, int32_t startRow,
                                       int32_t rowCount);

}  // namespace Tarnwell
