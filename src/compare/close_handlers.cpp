/*
 * Close behaviour shared by the compare dialogs: the close button and Escape both end a dialog
 * with wxID_CLOSE.
 */
#include "compare/close_handlers.h"

#include <wx/dialog.h>
#include <wx/event.h>

namespace Tarnwell {

void OnCloseButton(wxDialog& dialog) {
  dialog.SetReturnCode(wxID_CLOSE);
  if (dialog.IsModal())
    dialog.EndModal(wxID_CLOSE);
  else
    dialog.Hide();
}

void CloseOnEscape(wxDialog& dialog, wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE)
    OnCloseButton(dialog);
  else
    event.Skip();
}

}  // namespace Tarnwell
