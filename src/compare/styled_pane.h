#pragma once
#include <vector>

#include "compare/model/styled_pane_line.h"

class wxTextCtrl;

namespace Tarnwell {

// Replaces the text of a read-only pane with lines, each ended by a line feed and drawn in its
// look (a background spans the pane's width, so an empty line shows it too); lines of equal look
// in a row share one colour range. The pane is frozen meanwhile and
// shows its first line afterwards.
void ShowStyledLines(wxTextCtrl* pane, const std::vector<StyledLine>& lines);

}  // namespace Tarnwell
