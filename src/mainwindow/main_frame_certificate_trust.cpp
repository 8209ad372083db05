// After a run that failed on an FTPS server whose certificate nobody vouches for: the question
// the FTP dialog's connection test asks, and with Yes the certificate trusted and the run again.
#include <wx/msgdlg.h>

#include "dialogs/model/ftp_connection_check.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/main_frame_ids.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {

bool MainFrame::OfferCertificateTrust() {
  bool trusted = false;
  for (const SourceLocation& source : lastSources) {
    if (source.type != FTP_SERVER || !source.useTls) continue;
    const FtpConnectionCheck check = CheckFtpConnection(source);
    if (!check.untrustedCertificate) continue;
    const std::optional<std::string> question = TrustCertificateQuestion(source.ftpHost, *check.untrustedCertificate);
    if (!question || wxMessageBox(ToWx(*question), ToWx(kTrustCertificateTitle), wxYES_NO | wxICON_QUESTION, this) != wxYES)
      continue;
    std::string error;
    if (TrustFtpsCertificate(source, *check.untrustedCertificate, &error)) {
      trusted = true;
    } else {
      wxMessageBox(ToWx("The certificate could not be stored: " + error), ToWx(kTrustCertificateTitle),
                   wxOK | wxICON_ERROR, this);
    }
  }
  if (trusted) {
    wxCommandEvent compare(wxEVT_BUTTON, kIdCompare);
    CallAfter([this, compare]() mutable { OnCompare(compare); });
  }
  return trusted;
}

}  // namespace Tarnwell
