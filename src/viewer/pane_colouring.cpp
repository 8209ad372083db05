#include "viewer/pane_colouring.h"

#include <wx/textctrl.h>

#include <algorithm>

#include "platform/gui/pane_colours.h"
#include "viewer/pane_colour_runs.h"

namespace Tarnwell {
namespace {

// A view that is not laid out yet reports a line or two; a screen is never taken for less.
constexpr int kSmallestScreen = 100;

std::vector<PaneColourRuns> RunsOf(const std::vector<ColourSpan>& spans, const std::vector<wxColour>& colours) {
  std::vector<PaneColourRuns> runs;
  for (const ColourSpan& span : spans) AddToColourRun(runs, colours[span.colour], {span.start, span.end});
  return runs;
}

}  // namespace

int32_t ColourIndexIn(std::vector<wxColour>& colours, const wxColour& colour) {
  const auto found = std::find(colours.begin(), colours.end(), colour);
  if (found != colours.end()) return static_cast<int32_t>(found - colours.begin());
  colours.push_back(colour);
  return static_cast<int32_t>(colours.size() - 1);
}

PaneColouring::PaneColouring(wxTextCtrl* pane, std::vector<int32_t> lineStarts, std::vector<wxColour> colours,
                             LayeredColours backgrounds, LayeredColours foregrounds)
    : pane_(pane),
      lineStarts_(std::move(lineStarts)),
      colours_(std::move(colours)),
      backgrounds_(std::move(backgrounds)),
      foregrounds_(std::move(foregrounds)) {
  const size_t lines = lineStarts_.empty() ? 0 : lineStarts_.size() - 1;
  coloured_.assign(lines, false);
  uncoloured_ = lines;
}

bool PaneColouring::HoldsItsText() const {
  return pane_ != nullptr && !lineStarts_.empty() && pane_->GetLastPosition() == lineStarts_.back();
}

void PaneColouring::Apply(int32_t from, int32_t to) {
  SetPaneBackgrounds(pane_, RunsOf(backgrounds_.Within(from, to), colours_));
  SetPaneForegrounds(pane_, RunsOf(foregrounds_.Within(from, to), colours_));
}

void PaneColouring::ColourLines(int first, int last) {
  first = std::max(first, 0);
  last = std::min(last, static_cast<int>(coloured_.size()));
  if (first >= last || uncoloured_ == 0 || !HoldsItsText()) return;
  // Each stretch of uncoloured lines at once; coloured lines keep what was put over them.
  for (int line = first; line < last;) {
    if (coloured_[line]) {
      ++line;
      continue;
    }
    const int stretch = line;
    for (; line < last && !coloured_[line]; ++line) coloured_[line] = true;
    uncoloured_ -= static_cast<size_t>(line - stretch);
    Apply(lineStarts_[stretch], lineStarts_[line]);
  }
}

void PaneColouring::ColourAll() { ColourLines(0, static_cast<int>(coloured_.size())); }

void PaneColouring::ColourView(int firstVisibleLine, int visibleLineCount) {
  const int screen = std::max(visibleLineCount, kSmallestScreen);
  ColourLines(firstVisibleLine - screen, firstVisibleLine + 2 * screen);
}

void PaneColouring::RestoreLine(int line) {
  if (line < 0 || static_cast<size_t>(line) >= coloured_.size() || !HoldsItsText()) return;
  const PaneRange range{lineStarts_[line], lineStarts_[line + 1]};
  ClearPaneColours(pane_, range);
  Apply(range.first, range.second);
  if (!coloured_[line]) {
    coloured_[line] = true;
    --uncoloured_;
  }
}

}  // namespace Tarnwell
