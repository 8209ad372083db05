/*
 * Builds the FTP connection form and runs its events. The constructor lays out grouped fields and
 * then copies in an FTP or SFTP record when it is given one. Protocol changes reset the port and
 * option boxes through UpdateProtocolControls. OK and Test Connection both run ValidateInput and
 * then BuildLocation, so location only changes after the checks pass. The connection test runs
 * synchronously; when it meets an unknown SSH host key or an untrusted certificate, the user may
 * store it, and the test then runs again.
 */
#include "dialogs/ftp_auth_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/model/ftp_connection_check.h"
#include "dialogs/rgb_to_wx.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

// Ids for the two controls the event table routes by id; OK uses the stock wxID_OK.
constexpr int kIdProtocol = 6000;
constexpr int kIdTestConnection = 6001;
const wxColour kHintColour(100, 100, 100);

// Grey explanatory text placed under a group's fields.
wxStaticText* Hint(wxWindow* parent, const wxString& text) {
  auto* hint = new wxStaticText(parent, wxID_ANY, text);
  hint->SetForegroundColour(kHintColour);
  return hint;
}

// A labelled box across the dialog holding a two-column grid whose second column stretches.
struct FieldGroup {
  // The grid is built with two columns and 5-pixel gaps, and column 1 grows, so the text fields
  // stretch with the dialog while the labels keep their width.
  FieldGroup(wxWindow* dialog, wxSizer* column, const wxString& title)
      : box(new wxStaticBoxSizer(wxVERTICAL, dialog, title)), grid(new wxFlexGridSizer(2, 5, 5)) {
    grid->AddGrowableCol(1);
    box->Add(grid, 0, wxEXPAND | wxALL, 5);
    column->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  }

  // Controls are parented to the static box itself, not the dialog, as wxStaticBoxSizer children
  // should be.
  wxWindow* Parent() const { return box->GetStaticBox(); }

  // Adds a label and its field as one grid row; style passes through, for example wxTE_PASSWORD.
  wxTextCtrl* AddField(const wxString& label, const wxString& value, long style = 0) {
    grid->Add(new wxStaticText(Parent(), wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* field = new wxTextCtrl(Parent(), wxID_ANY, value, wxDefaultPosition, wxDefaultSize, style);
    grid->Add(field, 1, wxEXPAND);
    return field;
  }

  wxStaticBoxSizer* box;
  wxFlexGridSizer* grid;
};

}  // namespace

// Test Connection and OK are routed by id; the TLS box is bound dynamically at the end of the
// constructor.
wxBEGIN_EVENT_TABLE(FtpAuthDialog, wxDialog)
  EVT_CHOICE(kIdProtocol, FtpAuthDialog::OnProtocolChanged)
  EVT_BUTTON(kIdTestConnection, FtpAuthDialog::OnTestConnection)
  EVT_BUTTON(wxID_OK, FtpAuthDialog::OnOk)
wxEND_EVENT_TABLE()

FtpAuthDialog::FtpAuthDialog(wxWindow* parent, const SourceLocation& initial)
    : wxDialog(parent, wxID_ANY, wxS("FTP/SFTP Connection Settings"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      location(initial) {
  auto* column = new wxBoxSizer(wxVERTICAL);

  auto* heading = new wxStaticText(this, wxID_ANY, wxS("Configure FTP, FTPS, or SFTP Server Connection"));
  heading->SetFont(GetFont().Bold().Scaled(1.2f));
  column->Add(heading, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);

  auto* protocolBox = new wxStaticBoxSizer(wxVERTICAL, this, wxS("Protocol"));
  protocolChoice = new wxChoice(protocolBox->GetStaticBox(), kIdProtocol);
  protocolChoice->Append(wxS("FTP (File Transfer Protocol)"));
  protocolChoice->Append(wxS("FTPS (FTP over TLS/SSL)"));
  protocolChoice->Append(wxS("SFTP (SSH File Transfer Protocol)"));
  // Item order must follow FtpProtocol's values, because the selection index is cast to
  // FtpProtocol both here and in Fields.
  protocolChoice->SetSelection(0);
  protocolBox->Add(protocolChoice, 0, wxEXPAND | wxALL, 5);
  column->Add(protocolBox, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

  FieldGroup server(this, column, wxS("Server Settings"));
  hostField = server.AddField(wxS("Host:"), wxString());
  // The FTP default; a record or a later protocol change overwrites it.
  portField = server.AddField(wxS("Port:"), wxS("21"));
  remotePathField = server.AddField(wxS("Remote Path:"), wxS("/"));

  FieldGroup authentication(this, column, wxS("Authentication"));
  userField = authentication.AddField(wxS("Username:"), wxString());
  passwordField = authentication.AddField(wxS("Password:"), wxString(), wxTE_PASSWORD);
  authentication.box->Add(Hint(authentication.Parent(), wxS("Leave username empty for anonymous FTP access")), 0,
                          wxLEFT | wxRIGHT | wxBOTTOM, 5);

  auto* optionsBox = new wxStaticBoxSizer(wxVERTICAL, this, wxS("Options"));
  wxWindow* optionsParent = optionsBox->GetStaticBox();
  tlsCheck = new wxCheckBox(optionsParent, wxID_ANY, wxS("Use TLS/SSL encryption (FTPS) (recommended)"));
  optionsBox->Add(tlsCheck, 0, wxALL, 5);
  tlsWarning = new wxStaticText(optionsParent, wxID_ANY,
                                wxS("Warning: credentials and data will be transmitted in plaintext without TLS."));
  tlsWarning->SetForegroundColour(wxColour(200, 0, 0));
  optionsBox->Add(tlsWarning, 0, wxLEFT | wxRIGHT | wxBOTTOM, 20);
  passiveCheck = new wxCheckBox(optionsParent, wxID_ANY, wxS("Use passive mode (recommended for firewalls)"));
  passiveCheck->SetValue(true);
  optionsBox->Add(passiveCheck, 0, wxALL, 5);
  column->Add(optionsBox, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

  FieldGroup display(this, column, wxS("Display Name"));
  nameField = display.AddField(wxS("Name:"), wxString());
  display.box->Add(Hint(display.Parent(), wxS("Friendly name for this source (e.g., \"Production Server\")")), 0,
                   wxLEFT | wxRIGHT | wxBOTTOM, 5);

  statusLabel = new wxStaticText(this, wxID_ANY, wxString());
  column->Add(statusLabel, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

  auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
  testButton = new wxButton(this, kIdTestConnection, wxS("Test Connection"));
  buttonRow->Add(testButton, 0, wxALL, 5);
  buttonRow->AddStretchSpacer();
  buttonRow->Add(new wxButton(this, wxID_OK), 0, wxALL, 5);
  buttonRow->Add(new wxButton(this, wxID_CANCEL), 0, wxALL, 5);
  column->Add(buttonRow, 0, wxEXPAND | wxALL, 10);
  SetSizer(column);

  // Only FTP_SERVER and SFTP_SERVER records fill the fields; any other record keeps the defaults
  // set above.
  const bool fromRecord = initial.type == FTP_SERVER || initial.type == SFTP_SERVER;
  const FtpAuthFields fields = FieldsFromLocation(initial);
  if (fromRecord) {
    protocolChoice->SetSelection(static_cast<int>(fields.protocol));
    hostField->ChangeValue(ToWx(fields.host));
    portField->ChangeValue(ToWx(fields.port));
    userField->ChangeValue(ToWx(fields.userName));
    passwordField->ChangeValue(ToWx(fields.password));
    remotePathField->ChangeValue(ToWx(fields.remotePath));
    nameField->ChangeValue(ToWx(fields.displayName));
    tlsCheck->SetValue(fields.useTls);
    passiveCheck->SetValue(fields.passive);
  }
  // With a record, keepPort is true, so its saved port stays in place; without one, the selected
  // protocol's own port is written.
  UpdateProtocolControls(fromRecord);
  // Under construction the warning only sets its visibility; the final size is computed below, so
  // no refit is needed here.
  UpdateTlsWarning(false);

  tlsCheck->Bind(wxEVT_CHECKBOX, &FtpAuthDialog::OnTlsToggled, this);

  // The given size, grown where the contents need more (larger fonts).
  wxSize size = FromDIP(wxSize(500, 600));
  // IncTo only enlarges, so the size is 500x600 DIP unless the best size is larger in either
  // direction.
  size.IncTo(GetBestSize());
  SetSize(size);
  Centre(wxBOTH);
}

FtpAuthDialog::~FtpAuthDialog() = default;

// A protocol change always replaces the port with that protocol's default, discarding any port the
// user typed.
void FtpAuthDialog::OnProtocolChanged(wxCommandEvent&) {
  UpdateProtocolControls(false);
  UpdateTlsWarning(true);
}

// The testing text is painted first, because CheckFtpConnection blocks until the server answers or
// fails.
void FtpAuthDialog::OnTestConnection(wxCommandEvent&) {
  if (!ValidateInput()) return;
  BuildLocation();
  ShowStatus(kConnectionTestingText, kTestRunningColour);
  FtpConnectionCheck check = CheckFtpConnection(location);
  // When the user declines the host key, the first check's status is shown as it stands.
  if (check.unknownHostKey &&
      wxMessageBox(ToWx(TrustHostKeyQuestion(*check.unknownHostKey)), ToWx(kTrustHostKeyTitle),
                   wxYES_NO | wxICON_QUESTION, this) == wxYES) {
    std::string error;
    if (TrustSftpHostKey(*check.unknownHostKey, &error)) {
      check = CheckFtpConnection(location);
    } else {
      // Storing the key failed, so the earlier result is kept and only its text is replaced with
      // the reason.
      check.status = "[X] Connection failed: the host key could not be stored: " + error;
    }
  }
  // Runs after a possible host-key retry, so it sees a certificate the second check reported.
  if (check.untrustedCertificate) AskToTrustCertificate(check);
  ShowStatus(check.status, check.colour);
}

void FtpAuthDialog::AskToTrustCertificate(FtpConnectionCheck& check) {
  // The PEM is copied because check can be reassigned below, which would destroy a string it still
  // referred to.
  const std::string pem = *check.untrustedCertificate;
  // With no question produced, the method returns without asking, and the first check's status
  // stays.
  std::optional<std::string> question = TrustCertificateQuestion(location.ftpHost, pem);
  if (!question || wxMessageBox(ToWx(*question), ToWx(kTrustCertificateTitle), wxYES_NO | wxICON_QUESTION, this) != wxYES)
    return;
  std::string error;
  if (TrustFtpsCertificate(location, pem, &error)) {
    check = CheckFtpConnection(location);
  } else {
    check.status = "[X] Connection failed: the certificate could not be stored: " + error;
  }
}

// Invalid input keeps the dialog open with focus in the failing field; location is rebuilt only
// after validation passes.
void FtpAuthDialog::OnOk(wxCommandEvent&) {
  if (!ValidateInput()) return;
  BuildLocation();
  SetReturnCode(wxID_OK);  // EndDialog keeps the code only for a modal loop
  EndDialog(wxID_OK);
}

void FtpAuthDialog::OnTlsToggled(wxCommandEvent&) { UpdateTlsWarning(true); }

// Enables the TLS and passive boxes per protocol and sets the TLS tick; the port is replaced
// unless keepPort is set.
void FtpAuthDialog::UpdateProtocolControls(bool keepPort) {
  const FtpProtocolControls controls = ProtocolControls(static_cast<FtpProtocol>(protocolChoice->GetSelection()));
  if (!keepPort) portField->ChangeValue(ToWx(controls.port));
  tlsCheck->Enable(controls.tlsEnabled);
  tlsCheck->SetValue(controls.tlsTicked);
  passiveCheck->Enable(controls.passiveEnabled);
}

// Example: FTP with TLS unticked shows the warning, and SFTP never does. An unchanged visibility
// returns early, so no relayout happens.
void FtpAuthDialog::UpdateTlsWarning(bool fitOnChange) {
  // SFTP runs over SSH: it is encrypted without TLS.
  const bool show = !tlsCheck->GetValue() && protocolChoice->GetSelection() != static_cast<int>(FtpProtocol::Sftp);
  if (tlsWarning->IsShown() == show) return;
  tlsWarning->Show(show);
  if (!fitOnChange) return;
  Layout();
  // Fit resizes the dialog to the shown contents, so hiding the warning shrinks it again.
  Fit();
}

// Runs the model's checks on a snapshot of the fields; a problem names the one field to focus.
bool FtpAuthDialog::ValidateInput() {
  const FtpAuthFields fields = Fields();
  if (const std::optional<FtpInputProblem> problem = Tarnwell::ValidateInput(fields)) {
    wxMessageBox(ToWx(problem->message), ToWx(kFtpValidationCaption), wxOK | wxICON_ERROR, this);
    switch (problem->field) {
      case FtpAuthField::Host: hostField->SetFocus(); break;
      case FtpAuthField::Port: portField->SetFocus(); break;
      case FtpAuthField::UserName: userField->SetFocus(); break;
    }
    return false;
  }
  // The remote path is only normalized, never rejected; when normalization changes it, the field
  // is updated to match before the record is built.
  const std::string remotePath = CheckedRemotePath(fields.remotePath);
  if (remotePath != fields.remotePath) remotePathField->ChangeValue(ToWx(remotePath));
  return true;
}

// Reads the fields again, so it reflects any remote path ValidateInput just rewrote.
void FtpAuthDialog::BuildLocation() { location = Tarnwell::BuildLocation(Fields()); }

// Snapshot of every control, shared by validation and by building the record.
FtpAuthFields FtpAuthDialog::Fields() const {
  FtpAuthFields fields;
  fields.protocol = static_cast<FtpProtocol>(protocolChoice->GetSelection());
  fields.host = FromWx(hostField->GetValue());
  fields.port = FromWx(portField->GetValue());
  fields.remotePath = FromWx(remotePathField->GetValue());
  fields.userName = FromWx(userField->GetValue());
  fields.password = FromWx(passwordField->GetValue());
  fields.displayName = FromWx(nameField->GetValue());
  fields.useTls = tlsCheck->GetValue();
  fields.passive = passiveCheck->GetValue();
  return fields;
}

// Colour and text come from the connection check model's result.
void FtpAuthDialog::ShowStatus(const std::string& text, RgbColour colour) {
  statusLabel->SetForegroundColour(ToWxColour(colour));
  statusLabel->SetLabel(ToWx(text));
  // A long reason wraps at the dialog's width (a word longer than that widens it); the dialog
  // grows to keep every line in view.
  statusLabel->Wrap(GetClientSize().GetWidth() - FromDIP(20));
  // The size only grows, never shrinks, so a short status after a long one leaves the dialog at
  // its larger size.
  wxSize size = GetSize();
  size.IncTo(GetBestSize());
  SetSize(size);
  Layout();
  // Update paints now, so the testing text appears before the blocking check starts.
  Update();
}

}  // namespace Tarnwell
