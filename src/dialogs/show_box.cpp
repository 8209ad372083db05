/*
 * Maps a BoxText icon to the matching wx icon flag, falling back to information, and shows the
 * message in a modal box with an OK button.
 */
#include "dialogs/show_box.h"

#include <wx/msgdlg.h>

#include "platform/gui/text_edge.h"

namespace Tarnwell {

void ShowBox(const BoxText& box, wxWindow* parent) {
  long icon = wxICON_INFORMATION;
  if (box.icon == BoxIcon::Warning) icon = wxICON_WARNING;
  if (box.icon == BoxIcon::Error) icon = wxICON_ERROR;
  wxMessageBox(ToWx(box.message), ToWx(box.caption), wxOK | icon, parent);
}

}  // namespace Tarnwell
