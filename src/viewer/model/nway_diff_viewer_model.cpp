/*
 * Runs one comparison of N sources and turns the result into per-pane views. Each source is
 * prepared into lines and comparison keys, aligned into rows, classified and turned into display
 * lines. The rows are then collapsed, banded and laid out with lightness, difference stops and, in
 * the Text view, intra-line and moved-block marks, and finally labelled. All working data lives in
 * local vectors indexed by source position, and the model keeps only the scorer and cluster count.
 * The order is required: layout must come before the stops and marks, which read lineStarts, and
 * rows move into the views only after the marks have read them.
 */
#include "viewer/model/nway_diff_viewer_model.h"

#include <chrono>

#include "viewer/model/aligned_row.h"
#include "viewer/model/display_lines.h"
#include "viewer/model/line_key.h"
#include "viewer/model/pane_loading.h"
#include "viewer/model/pane_layout.h"
#include "viewer/model/row_classifier.h"
#include "viewer/model/row_collapse.h"
#include "viewer/model/smart_alignment.h"
#include "viewer/model/source_preparation.h"
#include "viewer/model/text_transforms.h"

namespace Tarnwell {
namespace {

// Smart alignment works on the keys, so whitespace options already count. An empty answer from it
// falls back to pairing lines by index over the raw line lists.
std::vector<AlignedRow> AlignRows(const std::vector<std::vector<std::string>>& lineLists,
                                  const std::vector<std::vector<std::string>>& keys, const ViewerOptions& options) {
  if (options.smartAlignment) {
    std::vector<AlignedRow> rows = AlignSourcesSmart(keys);
    if (!rows.empty()) return rows;
  }
  return AlignByIndex(lineLists);
}

// The classes and display lines of every row, one PaneRows per source. A line is in one row
// only: its text and key are let go once its row is built, so that the display lines take the
// memory they held instead of coming on top of it.
std::vector<PaneRows> BuildDisplayRows(const std::vector<AlignedRow>& rows, std::vector<std::vector<std::string>>& lineLists,
                                       std::vector<std::vector<std::string>>& keys, const std::vector<bool>& hidden,
                                       const ViewerOptions& options, int32_t clusterCount) {
  // Each row is classified before its lines' texts and keys are released below.
  const RowClassifier classifier(keys, hidden, clusterCount);
  std::vector<PaneRows> panes(lineLists.size());
  for (const AlignedRow& row : rows) {
    const std::vector<RowClass> classes = classifier.Classify(row);
    for (size_t source = 0; source < panes.size(); ++source) {
      const int32_t line = row[source];
      // A source with no line in this row gets a filler row with line number 0. This keeps lines,
      // classes and lineNumbers of every pane the same length as the aligned rows.
      if (line == kNoLine) {
        panes[source].Append(kNoLineDisplayLine, classes[source], 0);
        continue;
      }
      std::string& text = lineLists[source][line];
      panes[source].Append(FormatDisplayLine(line + 1, options.showInvisible ? MakeWhitespaceVisible(text) : text),
                           classes[source], line + 1);
      // Swapping with an empty string also gives back the capacity, which clear() need not do.
      std::string().swap(text);
      std::string().swap(keys[source][line]);
    }
  }
  return panes;
}

// Collapsed-run markers and highlighted rows get their own lightness; every other row keeps
// kUnchangedLightness. A highlighted row is scored on its text without the line-number prefix, and
// with no file extension it scores kDefaultLineSignificance.
std::vector<int32_t> RowLightness(const PaneRows& rows, const std::string& extension,
                                  const LineSignificanceScorer& scorer) {
  std::vector<int32_t> lightness(rows.size(), kUnchangedLightness);
  for (size_t row = 0; row < rows.size(); ++row) {
    if (rows.classes[row] == RowClass::CollapsedMarker) {
      lightness[row] = kCollapsedMarkerLightness;
    } else if (IsHighlightCode(rows.classes[row])) {
      const int significance =
          extension.empty() ? kDefaultLineSignificance : scorer(extension, StripLineNumberPrefix(rows.lines[row]));
      lightness[row] = SignificanceLightness(significance);
    }
  }
  return lightness;
}

// The first pane's highlighted rows as the navigation stops and the overview strip's runs.
void AddDifferenceStops(const std::vector<bool>& differingRows, ViewerComparison& result) {
  // Each row is one line of the first pane's text, so a row index doubles as its line number.
  // lineStarts must already hold that pane's layout.
  const std::vector<int32_t>& lineStarts = result.panes.front().lineStarts;
  for (size_t row = 0; row < differingRows.size(); ++row) {
    if (!differingRows[row]) continue;
    const int32_t line = static_cast<int32_t>(row);
    result.diffRows.push_back(line);
    result.diffPositions.push_back(lineStarts[row]);
    // A row right after the last run's end extends that run, so rows 3, 4, 5 and 9 give runs {3,5}
    // and {9,9}.
    if (!result.locationRuns.empty() && result.locationRuns.back().lastLine + 1 == line)
      result.locationRuns.back().lastLine = line;
    else
      result.locationRuns.push_back({line, line});
  }
  // One more than the row count, for the empty line after the last LF: 10 rows give 11.
  result.locationLineCount = static_cast<int32_t>(differingRows.size()) + 1;
}

bool IsLoaded(const ViewerPaneSource& source) { return source.fileState == PaneFileState::Loaded; }

// A pane that shows lines: one with a text control whose file is loaded.
bool ShowsLines(const ViewerPaneSource& source) { return source.hasTextControl && IsLoaded(source); }

// Only panes that show lines and have an info line take part in the format check.
bool FormatsDiffer(const std::vector<ViewerPaneSource>& sources, const std::vector<PreparedSource>& prepared) {
  std::vector<TextFormat> formats;
  for (size_t p = 0; p < sources.size(); ++p)
    if (ShowsLines(sources[p]) && sources[p].hasInfoLine) formats.push_back(prepared[p].format);
  return TextFormatsDiffer(formats);
}

// Intra-line marks are found per pane that shows lines.
void AddMarks(std::vector<ViewerPaneView>& views, const std::vector<ViewerPaneSource>& sources,
              const std::vector<PaneRows>& rows, const std::vector<DisplayCharacters>& characters,
              bool ignoreWhitespace) {
  for (size_t p = 0; p < views.size(); ++p) {
    if (!ShowsLines(sources[p])) continue;
    views[p].intraLineMarks = FindIntraLineMarks(rows, p, views[p].lineStarts, characters[p], ignoreWhitespace);
  }
  // Moved blocks are sought in every unordered pair k < o, with "from" ranges going to k and "to"
  // ranges to o. With three panes the pairs are (0,1), (0,2) and (1,2), so a pane can gather
  // ranges from several pairs.
  for (size_t k = 0; k < views.size(); ++k) {
    for (size_t o = k + 1; o < views.size(); ++o) {
      if (!ShowsLines(sources[k]) || !ShowsLines(sources[o])) continue;
      for (const MovedBlockMatch& match : FindMovedBlocks(rows[k], views[k].lineStarts, rows[o], views[o].lineStarts)) {
        views[k].movedFrom.push_back(match.from);
        views[o].movedTo.push_back(match.to);
      }
    }
  }
}

// A pane whose file is not loaded shows no rows: nothing, or why its file could not be read.
void ShowUnloadedPane(const ViewerPaneSource& source, ViewerPaneView& view) {
  // Everything a run may have set is overwritten, including rowLightness, which is filled for any
  // pane with a text control. lineStarts keeps its single entry, the text's length, so zero rows
  // still end at the text's end.
  view.displayText = source.fileState == PaneFileState::Unreadable ? source.readError : std::string();
  view.rows = PaneRows{};
  view.lineStarts = {DisplayCharacters::ForPaneText(view.displayText).Length(view.displayText)};
  view.rowLightness.clear();
  view.intraLineMarks.clear();
  view.movedFrom.clear();
  view.movedTo.clear();
}

// What the statistics label reads. How texts without a band differ (line endings or white
// space) is worked out only when no band remains, the one time the label tells it.
StatisticsFacts FactsOf(const std::vector<ViewerPaneSource>& sources, bool bandsRemain) {
  // Missing and Unreadable sources are each named. Contents of panes that show lines are gathered
  // only when no band remains, the only case SameLinesDifferenceOf is called.
  StatisticsFacts facts;
  std::vector<std::string> contents;
  for (size_t p = 0; p < sources.size(); ++p) {
    if (sources[p].fileState == PaneFileState::Missing) facts.unavailable.push_back(FileNotFoundText(p));
    if (sources[p].fileState == PaneFileState::Unreadable) facts.unavailable.push_back(CannotReadSourceText(p));
    if (!bandsRemain && ShowsLines(sources[p])) contents.push_back(sources[p].content);
  }
  if (!bandsRemain) facts.sameLines = SameLinesDifferenceOf(contents);
  return facts;
}

}  // namespace

// Uses the default scorer and kDefaultClusterCount.
NWayDiffViewerModel::NWayDiffViewerModel() : NWayDiffViewerModel(DefaultLineSignificanceScorer(), kDefaultClusterCount) {}

NWayDiffViewerModel::NWayDiffViewerModel(LineSignificanceScorer scorer, int32_t clusterCount)
    : scorer_(std::move(scorer)), clusterCount_(clusterCount) {}

ViewerComparison NWayDiffViewerModel::RunComparison(const std::vector<ViewerPaneSource>& sources,
                                                     const ViewerOptions& options, bool textView) const {
  // The timing covers the whole run, and its milliseconds go into caretStatusText.
  const auto started = std::chrono::steady_clock::now();
  ViewerComparison result;
  // Everything below uses front(), so it needs at least one source.
  if (sources.empty()) return result;

  std::vector<PreparedSource> prepared;
  std::vector<std::vector<std::string>> lineLists;
  std::vector<bool> hidden;
  for (size_t p = 0; p < sources.size(); ++p) {
    prepared.push_back(PrepareSource(sources[p], options, p));
    // The lines leave prepared, but its format and infoLine stay for the format check and the
    // views.
    lineLists.push_back(std::move(prepared.back().lines));
    // Panes whose file is not loaded are hidden. They are passed to the classifier and left out of
    // differingRows.
    hidden.push_back(!IsLoaded(sources[p]));
  }
  result.formatsDiffer = FormatsDiffer(sources, prepared);
  result.infoLineColour = result.formatsDiffer ? kFormatsDifferInfoLineColour : kInfoLineColour;

  // The keys are built once: the alignment and the row classes both compare by them.
  std::vector<std::vector<std::string>> keys = ComparisonKeys(lineLists, options.ignoreWhitespace);
  std::vector<PaneRows> rows =
      BuildDisplayRows(AlignRows(lineLists, keys, options), lineLists, keys, hidden, options, clusterCount_);
  // Every text and key was already emptied while the rows were built; this drops the outer
  // vectors.
  lineLists.clear();
  keys.clear();
  // One empty list per source, replaced only when collapsing applies and there are rows.
  result.hiddenLineNumbers.assign(sources.size(), {});
  if (options.collapseIdentical && rows.front().size() > 0)
    result.hiddenLineNumbers = CollapseIdenticalRows(rows, options.collapseContext);
  // These pointers into rows[p].classes stay valid until the rows are moved into the views further
  // down.
  std::vector<const std::vector<RowClass>*> visibleClasses;
  for (size_t p = 0; p < rows.size(); ++p)
    if (!hidden[p]) visibleClasses.push_back(&rows[p].classes);
  std::vector<bool> differingRows = DifferingRows(visibleClasses);
  // The vector is padded with false, or cut, to exactly one entry per row. AddDifferenceStops and
  // the bands index it by row.
  differingRows.resize(rows.front().size(), false);
  result.diffBands = BuildDiffBands(differingRows);
  result.bandCount = static_cast<int32_t>(result.diffBands.size());

  std::vector<DisplayCharacters> characters;
  for (size_t p = 0; p < sources.size(); ++p) {
    PaneLayout layout = LayOutPane(rows[p]);
    // A copy is kept per pane because AddMarks needs each pane's character decoding after the
    // layout is gone.
    characters.push_back(layout.characters);
    ViewerPaneView& view = result.panes.emplace_back();
    view.displayText = std::move(layout.text);
    view.lineStarts = std::move(layout.lineStarts);
    view.infoLine = std::move(prepared[p].infoLine);
    view.format = prepared[p].format;
    if (sources[p].hasTextControl)
      view.rowLightness = RowLightness(rows[p], FileExtensionOf(sources[p].filePath), scorer_);
  }
  // The stops read result.panes.front().lineStarts, so this needs the layout loop above to have
  // run.
  if (sources.front().hasTextControl) AddDifferenceStops(differingRows, result);
  // Marks need the rows, so they come before the rows are moved out below.
  if (textView && sources.size() >= 2) AddMarks(result.panes, sources, rows, characters, options.ignoreWhitespace);
  for (size_t p = 0; p < sources.size(); ++p) {
    result.panes[p].rows = std::move(rows[p]);
    // This runs after the rows are moved, so an unloaded pane ends up with empty rows and its own
    // text.
    if (!IsLoaded(sources[p])) ShowUnloadedPane(sources[p], result.panes[p]);
  }

  result.statistics =
      FormatStatistics(result.diffBands, sources.size(), FactsOf(sources, !result.diffBands.empty()));
  // -1 stands for no current difference.
  result.counterText = FormatDiffCounter(-1, result.diffPositions.size());
  const auto elapsed = std::chrono::steady_clock::now() - started;
  result.caretStatusText =
      FormatRunCaretStatus(result.bandCount, std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
  return result;
}

}  // namespace Tarnwell
