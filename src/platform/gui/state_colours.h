#pragma once
#include <wx/colour.h>

class wxWindow;

namespace Tarnwell {

// The colours a control shows in the states that its own colours would otherwise hide: wxGTK
// gives SetForegroundColour and SetBackgroundColour to every state of a widget, so a coloured
// button draws its disabled text like its enabled text and a pressed toggle like a released one.
struct StateColours {
  wxColour disabledText;
  wxColour checkedBackground;
  wxColour checkedText;
};

// Puts colours above the control's own colours for those states, on the control and on every
// widget inside it (a button's label); a later call replaces the earlier one.
void SetStateColours(wxWindow* control, const StateColours& colours);

// The colour GTK draws the control's text in right now, in its present state: the colour of the
// first label inside it, or of the widget itself when it holds none.
wxColour DrawnTextColour(wxWindow* control);

// The background GTK draws the control with right now, in its present state; transparent when
// the theme draws none.
wxColour DrawnBackgroundColour(wxWindow* control);

}  // namespace Tarnwell
