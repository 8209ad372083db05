#pragma once

class wxTopLevelWindow;

namespace Tarnwell {

// Lets a modeless window take the user's input while a modal dialog is open. GTK gives a modal
// dialog every input event of its window group, so a modeless window opened from a modal one
// (the viewer's find dialog) would show but take no click or key; in a window group of its own
// it does, and the modal dialog keeps its own input. Call before the window is first shown.
void TakeInputBesideModalDialogs(wxTopLevelWindow* window);

}  // namespace Tarnwell
