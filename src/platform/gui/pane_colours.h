#pragma once
#include <wx/colour.h>

#include <utility>
#include <vector>

class wxTextCtrl;

namespace Tarnwell {

// A run of characters of a text pane: [first, second) character positions.
using PaneRange = std::pair<long, long>;

// One colour and the ranges it goes on.
struct PaneColourRuns {
  wxColour colour;
  std::vector<PaneRange> ranges;
};

// Colouring many runs of a multi-line text pane at once. Each colour is one toolkit tag applied
// range by range: many thousand ranges take a fraction of a second, where one
// wxTextCtrl::SetStyle per range takes seconds. A colour replaces any colour of the same kind
// set there before (by these calls or by SetStyle), and SetStyle replaces these in turn;
// wxTextCtrl::GetStyle reads them back. Ranges outside the text are skipped. The scroll
// position stays. They work on a pane frozen through PaneScroller::Freeze as well (the pane's
// own text, not the empty view the freeze shows).

// Every run's colour as the background of its ranges; the runs must not overlap one another.
void SetPaneBackgrounds(wxTextCtrl* pane, const std::vector<PaneColourRuns>& runs);
void SetPaneBackgrounds(wxTextCtrl* pane, const std::vector<PaneRange>& ranges, const wxColour& colour);

// Every run's colour as the text colour of its ranges; the runs must not overlap one another.
void SetPaneForegrounds(wxTextCtrl* pane, const std::vector<PaneColourRuns>& runs);

// Every run's colour as the background of the whole width of the lines its ranges touch, behind
// the text's own backgrounds; the runs must not overlap one another. GetStyle does not read it
// back. Nothing on a pane frozen before it was ever coloured.
void SetPaneLineBackgrounds(wxTextCtrl* pane, const std::vector<PaneColourRuns>& runs);

// Takes every text colour, background and line background off the whole text (a text set again with the same
// value keeps its colours).
void ClearPaneColours(wxTextCtrl* pane);

// Takes every text colour and background off range, and what GTK keeps for them there.
void ClearPaneColours(wxTextCtrl* pane, const PaneRange& range);

// Takes every background off range, so the pane's own background shows there.
void ClearPaneBackground(wxTextCtrl* pane, const PaneRange& range);

}  // namespace Tarnwell
