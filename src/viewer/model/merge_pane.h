#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/merge_result.h"
#include "viewer/model/pane_styles.h"
#include "viewer/model/rgb_colour.h"

namespace Tarnwell {

// The theme colours the merge pane is drawn with.
struct MergePanePalette {
  RgbColour identical;  // Unchanged hunks and filler lines
  RgbColour majority;   // collapsed runs, at kCollapsedMarkerLightness
  RgbColour accent;     // text of collapsed runs
};

// The fixed backgrounds of the merge pane's lines.
inline constexpr RgbColour kMergeAutoMergedColour{210, 245, 210};
inline constexpr RgbColour kMergeConsensusColour{255, 255, 200};
inline constexpr RgbColour kMergeResolvedConflictColour{255, 230, 160};
inline constexpr RgbColour kMergeFirstMarkerColour{255, 180, 180};
inline constexpr RgbColour kMergeVersionColour{255, 220, 150};  // further markers and version lines
inline constexpr RgbColour kMergeClosingMarkerColour{200, 225, 255};
inline constexpr RgbColour kMergeLineText{0, 0, 0};

struct MergePaneLineColour {
  ShadedColour background;
  RgbColour text = kMergeLineText;
  bool operator==(const MergePaneLineColour&) const = default;
};

// The merge pane's text and what each of its lines shows.
struct MergePaneRendering {
  std::string text;  // the line texts as they are (UTF-8 for UTF-8 sources); every line ends with LF
  std::vector<MergePaneLineColour> colours;  // one per line
  // [s][m]: 0-based line of source s shown on pane line m, or -1.
  std::vector<std::vector<int32_t>> mergeToSourceLines;
  // [s][i]: the first pane line that shows line i (0-based) of source s, or -1.
  std::vector<std::vector<int32_t>> sourceToMergeLines;
};

// Renders result for paneCount source panes. Numbered lines read "%5d | text", markers and
// filler lines have five blanks before " | ". A resolved hunk is padded with filler lines to
// its longest source version; an unresolved one shows every source version after its marker
// ("<<<<<<< SOURCE 1", "======= SOURCE 2", …, numbered from 1) and closes with ">>>>>>>".
// With collapseIdentical only hunks within collapseContext hunks of a change are shown; each
// run of hidden hunks becomes "        --- N identical lines ---", the numbering continuing
// after it.
MergePaneRendering RenderMergePane(const MergeResult& result, size_t paneCount, bool collapseIdentical,
                                   int32_t collapseContext, const MergePanePalette& palette);

// Per row of a pane's text, the number of its line-number prefix ("  12 | …"), as a vector
// whose entry n - 1 is the last row numbered n, or -1; its size is the largest number.
std::vector<int32_t> RowsOfLineNumbers(const std::vector<std::string>& rows);

}  // namespace Tarnwell
