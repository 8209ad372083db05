#pragma once
#include <wx/gdicmn.h>

#include <string>

class wxWindow;

namespace Tarnwell {

// Shows a report of the history commands modally: a titled dialog of the given size (in
// device-independent pixels) with an optional heading line, the text in a read-only, unwrapped
// 9-point fixed-pitch pane, and an OK button on the right.
void ShowHistoryReport(wxWindow* parent, const std::string& title, const wxSize& size, const std::string& heading,
                       const std::string& text);

}  // namespace Tarnwell
