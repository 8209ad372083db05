#pragma once
#include <wx/colour.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <string>

#include "platform/gui/text_edge.h"

namespace Tarnwell {

// What a viewer window test reads back from its controls.
inline std::string Label(const wxWindow* control) { return FromWx(control->GetLabel()); }

// The style at a character position of a text pane; false where the position lies outside the
// text, which reads as unstyled (wx asserts on it).
inline bool StyleAt(wxTextCtrl* control, long position, wxTextAttr& style) {
  const bool inText = position >= 0 && position <= control->GetLastPosition();
  return inText && control->GetStyle(position, style);
}

// The background at a character position of a text pane; wxNullColour where none is set or
// the position lies outside the text.
inline wxColour BackgroundAt(wxTextCtrl* control, long position) {
  wxTextAttr style;
  return StyleAt(control, position, style) && style.HasBackgroundColour() ? style.GetBackgroundColour()
                                                                          : wxNullColour;
}

// The text colour at a character position of a text pane, as BackgroundAt.
inline wxColour TextColourAt(wxTextCtrl* control, long position) {
  wxTextAttr style;
  return StyleAt(control, position, style) && style.HasTextColour() ? style.GetTextColour() : wxNullColour;
}

}  // namespace Tarnwell
