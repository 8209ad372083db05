#pragma once
#include <wx/font.h>

namespace Tarnwell {

// The font of the viewer's text panes and labels that line up columns.
inline wxFont MonospaceFont(int pointSize) { return wxFont(wxFontInfo(pointSize).Family(wxFONTFAMILY_TELETYPE)); }

}  // namespace Tarnwell
