#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "viewer/model/diff_bands.h"
#include "viewer/model/intra_line_marks.h"
#include "viewer/model/moved_blocks.h"
#include "viewer/model/pane_rows.h"
#include "viewer/model/rgb_colour.h"
#include "viewer/model/row_class.h"
#include "viewer/model/row_collapse.h"
#include "viewer/model/row_lightness.h"
#include "viewer/model/text_format.h"
#include "viewer/model/viewer_inputs.h"
#include "viewer/model/viewer_labels.h"

namespace Tarnwell {

// What one pane shows after a comparison run. Positions count display characters as the
// window edge decodes the pane's text (DisplayCharacters), a line break counting 1.
struct ViewerPaneView {
  std::string displayText;           // UTF-8: every display line followed by LF; set whole, once
  PaneRows rows;                     // per display row: line, RowClass, source line number
  std::vector<int32_t> rowLightness; // per row: the background lightness of highlighted rows
                                     // (SignificanceLightness) and markers (95), else 100;
                                     // empty for a pane without a text control
  std::vector<int32_t> lineStarts;   // start of every row, plus the text's length
  std::string infoLine;              // empty when the pane has no info line
  TextFormat format;                 // of the content as loaded (panes with a text control)
  std::vector<IntraLineMark> intraLineMarks;  // bytes that differ from the row's most frequent other version
  std::vector<TextRange> movedFrom;  // blocks this pane has that another has elsewhere
  std::vector<TextRange> movedTo;    // blocks this pane has where another lacks them
};

// A run of consecutive marked lines of the first pane, for the overview strip (kind "changed").
struct MarkedLineRun {
  int32_t firstLine = 0;
  int32_t lastLine = 0;  // inclusive
  bool operator==(const MarkedLineRun&) const = default;
};

// Everything a comparison run yields; it stays valid until the next run.
struct ViewerComparison {
  std::vector<ViewerPaneView> panes;  // one per source, in source order
  std::vector<DiffBand> diffBands;    // from the first pane's classes; the same rows in every pane
  int32_t bandCount = 0;
  // Start of every first-pane row of class Common or minority variant, in row order (the
  // Next/Previous stops), and those rows; empty when the first pane has no text control.
  std::vector<int32_t> diffPositions;
  std::vector<int32_t> diffRows;
  // The runs of consecutive diffRows, and the first pane's line count as a text control
  // counts it (the rows and the empty line after the last line feed).
  std::vector<MarkedLineRun> locationRuns;
  int32_t locationLineCount = 1;
  // Per pane, the source lines each collapsed-run marker row hid, in row order.
  std::vector<std::vector<HiddenLineRun>> hiddenLineNumbers;
  // Whether a later pane's encoding or line ending (neither "-") differs from the first pane's
  // with a text control and an info line; every info line then takes the warning colour.
  bool formatsDiffer = false;
  RgbColour infoLineColour = kInfoLineColour;
  StatisticsLabel statistics;
  std::string counterText;      // FormatDiffCounter with no current difference
  std::string caretStatusText;  // FormatRunCaretStatus with the run's own time
};

// The number of minority colours of a viewer.
inline constexpr int32_t kDefaultClusterCount = 6;

// The comparison model of the N-way viewer: turns the sources' bytes and the options into
// the texts, classes, positions and labels the window shows. Holds no state between runs.
class NWayDiffViewerModel {
 public:
  // Lines score kDefaultLineSignificance; six minority colours.
  NWayDiffViewerModel();
  // scorer rates highlighted lines; clusterCount is the number of minority colours.
  NWayDiffViewerModel(LineSignificanceScorer scorer, int32_t clusterCount);

  // One comparison run: prepares every source (PrepareSource), checks their formats, aligns
  // the lines (AlignSourcesSmart when the option is on and it answers, else AlignByIndex),
  // classifies the rows (RowClassifier) and builds the display lines ("    1 | text",
  // kNoLineDisplayLine where a source has no line), collapses identical rows, builds the bands,
  // the row lightness and the difference stops, and, in the Text view with two or more panes,
  // the intra-line and moved-block marks of the panes that have a text control; then the
  // labels. No sources give an empty result.
  ViewerComparison RunComparison(const std::vector<ViewerPaneSource>& sources, const ViewerOptions& options,
                                 bool textView = true) const;

 private:
  LineSignificanceScorer scorer_;
  int32_t clusterCount_;
};

}  // namespace Tarnwell
