#pragma once
#include <wx/dialog.h>

#include "dialogs/model/ftp_auth_dialog_model.h"
#include "dialogs/model/ftp_connection_check.h"
#include "records/source_location.h"
#include "viewer/model/rgb_colour.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxStaticText;
class wxTextCtrl;

namespace Tarnwell {

// "FTP/SFTP Connection Settings": describes one FTP, FTPS or SFTP server (protocol, host,
// port, remote folder, credentials, TLS and passive mode, display name), checks the entries,
// can list the remote folder once as a test, and hands back the source record. Callers show
// it modally and take GetLocation() only when ShowModal returned wxID_OK.
class FtpAuthDialog : public wxDialog {
 public:
  // Fills the fields from initial when it is an FTP_SERVER or SFTP_SERVER record; any other
  // record leaves the defaults (FTP, port 21, remote path "/").
  FtpAuthDialog(wxWindow* parent, const SourceLocation& initial);
  ~FtpAuthDialog() override;

  // A copy of initial until OK or Test Connection passed the checks; after that the record
  // built last from the fields.
  SourceLocation GetLocation() const { return location; }

 private:
  void OnProtocolChanged(wxCommandEvent& event);
  void OnTestConnection(wxCommandEvent& event);
  // Offers the certificate the test met; trusted, the test runs again into check.
  void AskToTrustCertificate(FtpConnectionCheck& check);
  void OnOk(wxCommandEvent& event);
  void OnTlsToggled(wxCommandEvent& event);

  // Applies the selected protocol's port and option-box states; keepPort leaves the port
  // field as it is (construction from a record). The TLS warning is the caller's to update.
  void UpdateProtocolControls(bool keepPort);
  // Shows the plaintext warning exactly while the TLS box is unticked; refits the dialog when
  // that changes its visibility, unless still under construction.
  void UpdateTlsWarning(bool fitOnChange);
  // The first failed check in an error box, with the focus put into its field; a blank remote
  // path becomes "/". True when every check passed.
  bool ValidateInput();
  // The record of the current fields becomes the result.
  void BuildLocation();
  FtpAuthFields Fields() const;
  void ShowStatus(const std::string& text, RgbColour colour);

  SourceLocation location;
  wxChoice* protocolChoice = nullptr;
  wxTextCtrl* hostField = nullptr;
  wxTextCtrl* portField = nullptr;
  wxTextCtrl* userField = nullptr;
  wxTextCtrl* passwordField = nullptr;
  wxTextCtrl* remotePathField = nullptr;
  wxTextCtrl* nameField = nullptr;
  wxCheckBox* tlsCheck = nullptr;
  wxStaticText* tlsWarning = nullptr;
  wxCheckBox* passiveCheck = nullptr;
  wxButton* testButton = nullptr;
  wxStaticText* statusLabel = nullptr;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
