#pragma once

class wxTextCtrl;

namespace Tarnwell {

// Switches line wrapping of a multi-line text pane on or off; the control stays the same object
// (GTK switches its text view between no wrapping and wrapping at word or character bounds).
void SetWrap(wxTextCtrl* pane, bool on);

}  // namespace Tarnwell
