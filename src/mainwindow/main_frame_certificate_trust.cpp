// After a run that failed on a server (FTPS, or WebDAV, S3 or a web page over https) whose
// certificate nobody vouches for: the question the FTP dialog's connection test asks, and with
// Yes the certificate trusted for that host and the run again.
#include <wx/msgdlg.h>

#include "dialogs/model/ftp_connection_check.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/main_frame_ids.h"
#include "mainwindow/model/untrusted_source_certificate.h"
#include "platform/gui/text_edge.h"
#include "platform/trusted_certificates.h"

namespace Tarnwell {

bool MainFrame::OfferCertificateTrust() {
  bool trusted = false;
  for (const SourceLocation& source : lastSources) {
    const std::optional<UntrustedSourceCertificate> certificate = UntrustedCertificateOf(source);
    if (!certificate) continue;
    const std::optional<std::string> question = TrustCertificateQuestion(certificate->host, certificate->pem);
    if (!question || wxMessageBox(ToWx(*question), ToWx(kTrustCertificateTitle), wxYES_NO | wxICON_QUESTION, this) != wxYES)
      continue;
    std::string error;
    if (TrustCertificate(certificate->host, certificate->port, certificate->pem, &error)) {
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
