#pragma once
#include <gtk/gtk.h>

#include <string>
#include <string_view>

class wxTextCtrl;

namespace Tarnwell {

// The text buffer of a multi-line pane. While the pane is frozen through the control, wxGTK
// shows an empty stand-in buffer and keeps the real one aside; this then answers the buffer the
// pane had when it was last asked unfrozen, or null when it never was.
GtkTextBuffer* PaneBuffer(wxTextCtrl* pane);

// Replaces the whole text of a multi-line pane with utf8 (PaneTextOf), as ChangeValue does:
// no text event, the pane not modified, the old text's colours gone with it. ChangeValue reads
// the old text back and converts the new one twice, which costs seconds for a text of
// megabytes; this hands the bytes to GTK as they are. Works on a pane frozen through
// PaneScroller::Freeze as well.
void SetPaneText(wxTextCtrl* pane, std::string_view utf8);

// The whole text of a multi-line pane as UTF-8, straight from GTK: GetValue converts a text of
// megabytes to wide characters and FromWx back again. Empty while the pane is frozen before it
// was ever asked.
std::string PaneText(wxTextCtrl* pane);

}  // namespace Tarnwell
