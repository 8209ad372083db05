#pragma once
#include <utility>
#include <vector>

class wxColour;
class wxTextCtrl;

namespace Tarnwell {

// A run of characters of a text pane: [first, second) character positions.
using PaneRange = std::pair<long, long>;

// Sets colour as the background of every range of a multi-line text pane, replacing any
// background set there before (by this call or by wxTextCtrl::SetStyle), and keeps the scroll
// position. It applies one toolkit tag per colour, range by range: many thousand ranges take a
// fraction of a second, where one SetStyle per range takes seconds. Ranges outside the text
// are skipped; wxTextCtrl::GetStyle reads the colour back. On a pane frozen through the
// control (its text hidden from the view) it falls back to SetStyle.
void SetPaneBackgrounds(wxTextCtrl* pane, const std::vector<PaneRange>& ranges, const wxColour& colour);

}  // namespace Tarnwell
