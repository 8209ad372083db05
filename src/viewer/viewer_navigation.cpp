// Difference navigation and the window's keys.
#include <wx/button.h>
#include <wx/textctrl.h>

#include "viewer/model/viewer_navigation.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {

void NWayDiffViewerDialog::GoToNextDiff() {
  if (diffPositions.empty() || sourcePanes.empty()) return;
  currentDiff = NextDiffIndex(currentDiff, diffPositions.size());
  ShowCurrentDiff();
}

void NWayDiffViewerDialog::GoToPreviousDiff() {
  if (diffPositions.empty() || sourcePanes.empty()) return;
  currentDiff = PreviousDiffIndex(currentDiff, diffPositions.size());
  ShowCurrentDiff();
}

// Every pane shows the current difference's row at the start of that row in its own text, with
// the caret there.
void NWayDiffViewerDialog::ShowCurrentDiff() {
  const long line = static_cast<size_t>(currentDiff) < diffRows.size() ? diffRows[currentDiff] : 0;
  for (SourcePane& pane : sourcePanes) {
    if (pane.text == nullptr) continue;
    long position = pane.text->XYToPosition(0, line);
    if (position < 0) position = pane.text->GetLastPosition();
    pane.text->SetInsertionPoint(position);
    pane.text->ShowPosition(position);
  }
  HighlightCurrentLine(static_cast<int>(line));
  ShowDiffCounter();
}

void NWayDiffViewerDialog::OnCharHook(wxKeyEvent& event) {
  const int modifiers = event.GetModifiers();
  switch (event.GetKeyCode()) {
    case WXK_ESCAPE:
      Close();  // through the close guard: unsaved edits are never dropped without asking
      return;
    case WXK_F3:
      if (modifiers == wxMOD_NONE) return GoToNextDiff();
      if (modifiers == wxMOD_SHIFT) return GoToPreviousDiff();
      return;  // F3 with other modifiers does nothing
    case 'S':
    case WXK_CONTROL_S:
      if (modifiers == wxMOD_CONTROL) return SaveFocusedPane();
      event.Skip();
      return;
    default:
      event.Skip();
  }
}

void NWayDiffViewerDialog::OnNotesShortcut(wxKeyEvent& event) {
  if (event.ControlDown() && (event.GetKeyCode() == 'N' || event.GetKeyCode() == WXK_CONTROL_N)) {
    AddNote();
    return;
  }
  event.Skip();
}

void NWayDiffViewerDialog::BindNavigationHandlers() {
  prevDiffButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { GoToPreviousDiff(); });
  nextDiffButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { GoToNextDiff(); });
  Bind(wxEVT_CHAR_HOOK, &NWayDiffViewerDialog::OnCharHook, this);
  // Bound later, so asked first; what it does not take goes on to OnCharHook.
  Bind(wxEVT_CHAR_HOOK, &NWayDiffViewerDialog::OnNotesShortcut, this);
}

}  // namespace Tarnwell
