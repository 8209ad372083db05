// The current-line highlight that follows difference navigation.
#include <wx/textctrl.h>

#include "platform/gui/pane_colours.h"
#include "viewer/model/pane_styles.h"
#include "viewer/nway_diff_viewer_dialog.h"
#include "viewer/wx_colour.h"

namespace Tarnwell {

void NWayDiffViewerDialog::ResetCurrentLine() {
  currentLine = -1;
  lineHighlightStart.assign(sourcePanes.size(), -1);
  lineHighlightEnd.assign(sourcePanes.size(), -1);
  savedLineStyles.assign(sourcePanes.size(), wxTextAttr());
}

void NWayDiffViewerDialog::HighlightCurrentLine(int line) {
  if (lineHighlightStart.size() != sourcePanes.size()) ResetCurrentLine();
  for (size_t p = 0; p < sourcePanes.size(); ++p) {
    SourcePane& pane = sourcePanes[p];
    wxTextCtrl* text = pane.text;
    if (text == nullptr) continue;
    int& start = lineHighlightStart[p];
    int& end = lineHighlightEnd[p];
    if (start >= 0 && start < end) {
      if (pane.colouring.HoldsItsText()) {
        pane.colouring.RestoreLine(currentLine);  // the run's own colours, every one of them
      } else {
        text->SetStyle(start, end, savedLineStyles[p]);
        // A line that had no background of its own gets none back (SetStyle only adds one).
        if (!savedLineStyles[p].HasBackgroundColour()) ClearPaneBackground(text, {start, end});
      }
    }
    start = end = -1;
    pane.colouring.Keep(-1);
    if (line < 0 || line >= text->GetNumberOfLines()) continue;
    pane.colouring.ColourLines(line, line + 1);  // its colours first, so the highlight goes over them
    pane.colouring.Keep(line);                   // and they stay under it wherever the view goes
    const long from = text->XYToPosition(0, line);
    const long next = text->XYToPosition(0, line + 1);
    const long to = next >= 0 ? next - 1 : text->GetLastPosition();
    if (from < 0 || from >= to) continue;
    wxTextAttr saved;
    text->GetStyle(from, saved);
    savedLineStyles[p] = saved;
    start = static_cast<int>(from);
    end = static_cast<int>(to);
    wxTextAttr highlighted(saved);
    highlighted.SetBackgroundColour(ToWxColour(currentLineColour));
    text->SetStyle(from, to, highlighted);
  }
  currentLine = line;
}

}  // namespace Tarnwell
