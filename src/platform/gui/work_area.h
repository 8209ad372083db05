#pragma once

class wxTopLevelWindow;

namespace Tarnwell {

// Keeps a top-level window inside the work area of the display it is on: no larger than that
// area (also when the toolkit later asks for more, as GTK's file choosers do from their saved
// size) and moved inside it.
void FitToWorkArea(wxTopLevelWindow* window);

}  // namespace Tarnwell
