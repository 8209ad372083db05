#pragma once
#include <gtk/gtk.h>

class wxTextCtrl;

namespace Tarnwell {

// The text buffer of a multi-line pane. While the pane is frozen through the control, wxGTK
// shows an empty stand-in buffer and keeps the real one aside; this then answers the buffer the
// pane had when it was last asked unfrozen, or null when it never was.
GtkTextBuffer* PaneBuffer(wxTextCtrl* pane);

}  // namespace Tarnwell
