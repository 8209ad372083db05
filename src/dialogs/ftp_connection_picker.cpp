/*
 * Opens the connection dialog on an empty record and returns its result only after OK.
 */
#include "dialogs/ftp_connection_picker.h"

#include "dialogs/ftp_auth_dialog.h"

namespace Tarnwell {

std::optional<SourceLocation> PickFtpConnection(wxWindow* parent) {
  FtpAuthDialog dialog(parent, SourceLocation());
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return dialog.GetLocation();
}

}  // namespace Tarnwell
