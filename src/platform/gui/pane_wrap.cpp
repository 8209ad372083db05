/*
 * Turns wrapping on or off by clearing or setting wxTE_DONTWRAP in the pane's window style.
 */
#include "platform/gui/pane_wrap.h"

#include <wx/textctrl.h>

namespace Tarnwell {

void SetWrap(wxTextCtrl* pane, bool on) {
  long style = pane->GetWindowStyleFlag();
  pane->SetWindowStyleFlag(on ? (style & ~wxTE_DONTWRAP) : (style | wxTE_DONTWRAP));
}

}  // namespace Tarnwell
