#pragma once

class wxDialog;
class wxKeyEvent;

namespace Tarnwell {

// Closing handlers that the compare windows share.

// Ends dialog with the close code 5001 (wxID_CLOSE): its modal loop when it runs one, else it is
// hidden with that return code. Nothing else.
void OnCloseButton(wxDialog& dialog);

// A char-hook handler: Escape closes dialog as OnCloseButton does; every other key is skipped
// on to its normal handling. Keeps no state.
void CloseOnEscape(wxDialog& dialog, wxKeyEvent& event);

}  // namespace Tarnwell
