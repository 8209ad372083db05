// The bug report form: its layout, the live checks and the submission flow.
#include "tools/bug_report_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/gui/text_edge.h"
#include "tools/model/bug_report_submission.h"

namespace Tarnwell {
namespace {

const char* const kDescriptionHint =
    "Please describe the issue or feedback in detail:\n"
    "- What were you trying to do?\n"
    "- What happened instead?\n"
    "- Steps to reproduce (for bugs)\n"
    "- Expected vs actual behavior\n"
    "- Any error messages\n"
    "\n"
    "For feature requests, describe the desired functionality.";

// Makes an 8-point label; the default nullptr colour leaves the theme's foreground.
wxStaticText* SmallText(wxWindow* parent, const wxString& text, const wxColour* colour = nullptr) {
  auto* label = new wxStaticText(parent, wxID_ANY, text);
  wxFont font = label->GetFont();
  font.SetPointSize(8);
  label->SetFont(font);
  if (colour != nullptr) label->SetForegroundColour(*colour);
  return label;
}

}  // namespace

// Submit and Cancel use the stock ids wxID_OK and wxID_CANCEL, and their handlers here do not
// skip, so the dialog's own handling of those ids is not reached.
wxBEGIN_EVENT_TABLE(BugReportDialog, wxDialog)
  EVT_BUTTON(wxID_OK, BugReportDialog::OnSubmit)
  EVT_BUTTON(wxID_CANCEL, BugReportDialog::OnCancel)
wxEND_EVENT_TABLE()

BugReportDialog::BugReportDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxS("Submit Bug Report / Feedback"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      machineId(BugReportMachineId()) {
  // Sizes are in device-independent pixels, so 600x700 becomes 1200x1400 pixels at 200% scaling;
  // the minimum is set once the controls exist.
  SetSize(FromDIP(wxSize(600, 700)));
  CreateControls();
  SetMinSize(FromDIP(wxSize(500, 600)));
  Centre(wxBOTH);
}

BugReportDialog::~BugReportDialog() = default;

void BugReportDialog::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* header = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
  header->SetBackgroundColour(wxColour(240, 240, 240));
  auto* headerSizer = new wxBoxSizer(wxVERTICAL);
  auto* heading = new wxStaticText(header, wxID_ANY, wxS("Help Us Improve Tarnwell"));
  wxFont headingFont = heading->GetFont();
  headingFont.SetPointSize(14);
  headingFont.SetWeight(wxFONTWEIGHT_BOLD);
  heading->SetFont(headingFont);
  headerSizer->Add(heading, 0, wxALL, 10);
  auto* subtitle = new wxStaticText(header, wxID_ANY, wxS("Submit bugs, feature requests, or feedback."));
  subtitle->SetForegroundColour(wxColour(80, 80, 80));
  headerSizer->Add(subtitle, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
  header->SetSizer(headerSizer);
  top->Add(header, 0, wxEXPAND);
  top->Add(new wxStaticLine(this), 0, wxEXPAND | wxTOP | wxBOTTOM, 5);

  auto* form = new wxPanel(this);
  // Two columns with 10-pixel gaps, a label then its field on each row; column 1 grows so the
  // fields widen with the dialog.
  auto* grid = new wxFlexGridSizer(2, 10, 10);
  grid->AddGrowableCol(1);
  grid->Add(new wxStaticText(form, wxID_ANY, wxS("Your Name:*")), 0, wxALIGN_CENTER_VERTICAL);
  nameField = new wxTextCtrl(form, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(300, -1));
  nameField->SetHint(wxS("Enter your full name"));
  grid->Add(nameField, 1, wxEXPAND);
  grid->Add(new wxStaticText(form, wxID_ANY, wxS("Email Address:*")), 0, wxALIGN_CENTER_VERTICAL);
  emailField = new wxTextCtrl(form, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(300, -1));
  emailField->SetHint(wxS("your.email@example.com"));
  grid->Add(emailField, 1, wxEXPAND);
  form->SetSizer(grid);
  top->Add(form, 0, wxEXPAND | wxALL, 15);

  top->Add(new wxStaticText(this, wxID_ANY, wxS("Description:*")), 0, wxLEFT | wxRIGHT, 15);
  descriptionField = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(-1, 150),
                                    wxTE_MULTILINE | wxTE_WORDWRAP);
  descriptionField->SetMinSize(wxSize(-1, 120));
  // GTK shows a multi-line control's hint on its first line only, so the whole text is also
  // the control's tool tip.
  descriptionField->SetHint(ToWx(kDescriptionHint));
  descriptionField->SetToolTip(ToWx(kDescriptionHint));
  top->Add(descriptionField, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 15);
  // Starts at a count of 0, since no text event has fired yet.
  counterLabel = new wxStaticText(this, wxID_ANY, ToWx(DescriptionCounterText(0)));
  counterLabel->SetForegroundColour(wxColour(100, 100, 100));
  top->Add(counterLabel, 0, wxALIGN_RIGHT | wxRIGHT | wxTOP, 15);

  top->Add(SmallText(this, wxS("Machine ID (automatic):")), 0, wxLEFT | wxRIGHT | wxTOP, 15);
  const wxColour grey(100, 100, 100);
  // An empty machine ID only shows as "unknown" here; machineId itself stays empty for submission
  // and for the clipboard text.
  machineIdLabel = SmallText(this, ToWx(machineId.empty() ? std::string("unknown") : machineId), &grey);
  top->Add(machineIdLabel, 0, wxLEFT | wxRIGHT, 15);
  const wxColour green(0, 100, 0);
  top->Add(SmallText(this,
                     wxS("Your Machine ID is included to help us:\n  - Track duplicate reports\n"
                         "  - Provide better support if needed"),
                     &green),
           0, wxLEFT | wxRIGHT | wxTOP, 15);

  privacyCheck =
      new wxCheckBox(this, wxID_ANY, wxS("I understand my name, email, and machine ID will be sent to Tarnwell support"));
  top->Add(privacyCheck, 0, wxALL, 15);
  const wxColour privacyGrey(80, 80, 80);
  top->Add(SmallText(this,
                     wxS("Privacy: We never share your data with third parties.\n"
                         "This information is used only for bug fixes and product support."),
                     &privacyGrey),
           0, wxLEFT | wxRIGHT | wxBOTTOM, 15);
  top->Add(new wxStaticLine(this), 0, wxEXPAND | wxTOP | wxBOTTOM, 10);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* required = new wxStaticText(this, wxID_ANY, wxS("* Required fields"));
  required->SetForegroundColour(wxColour(150, 150, 150));
  buttons->Add(required, 0, wxALIGN_CENTER_VERTICAL);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, wxID_CANCEL, wxS("Cancel")), 0, wxRIGHT, 5);
  auto* submit = new wxButton(this, wxID_OK, wxS("Submit Report"));
  submit->SetDefault();
  buttons->Add(submit);
  top->Add(buttons, 0, wxEXPAND | wxALL, 15);

  SetSizer(top);
  // Bound after all controls exist; the email colour and the counter update on every edit, not
  // only on submit.
  emailField->Bind(wxEVT_TEXT, &BugReportDialog::OnEmailChanged, this);
  descriptionField->Bind(wxEVT_TEXT, &BugReportDialog::OnDescriptionChanged, this);
}

// Read afresh on each call, so validation, submission and the clipboard copy all see the current
// text and check state.
BugReportFields BugReportDialog::Fields() const {
  return {FromWx(nameField->GetValue()), FromWx(emailField->GetValue()), FromWx(descriptionField->GetValue()),
          privacyCheck->GetValue()};
}

// Only the first problem found is reported. Name, Email and Description move focus to their field,
// while None shows the message and moves no focus.
bool BugReportDialog::ValidateInput() {
  const std::optional<BugReportProblem> problem = ValidateBugReport(Fields());
  if (!problem) return true;
  wxMessageBox(ToWx(problem->message), ToWx(kValidationErrorCaption), wxOK | wxICON_WARNING, this);
  switch (problem->focus) {
    case BugReportField::Name: nameField->SetFocus(); break;
    case BugReportField::Email: emailField->SetFocus(); break;
    case BugReportField::Description: descriptionField->SetFocus(); break;
    case BugReportField::None: break;
  }
  return false;
}

// Qualified with Tarnwell:: because an unqualified SubmitReport here would name this member
// function, not the free function that sends the report.
bool BugReportDialog::SubmitReport() { return Tarnwell::SubmitReport(ConfiguredBugReportDestination(), Fields(), machineId); }

// The order is validation, then a Yes/No confirmation, then sending; a failed check or a No
// returns with the dialog open and the text kept.
void BugReportDialog::OnSubmit(wxCommandEvent&) {
  if (!ValidateInput()) return;
  if (wxMessageBox(wxS("Submit this bug report to Tarnwell support?"), wxS("Confirm Submission"),
                   wxYES_NO | wxICON_QUESTION, this) != wxYES)
    return;
  if (SubmitReport()) {
    wxMessageBox(wxS("Bug report submitted successfully!\n\n"
                     "Your report has been created as a GitHub Issue and will be reviewed shortly.\n\n"
                     "Thank you for helping improve Tarnwell!"),
                 wxS("Report Submitted"), wxOK | wxICON_INFORMATION, this);
    EndDialog(wxID_OK);
    return;
  }
  // A failed send leaves the dialog open after the clipboard offer, so the user can try again.
  OfferClipboardCopy();
}

void BugReportDialog::OnCancel(wxCommandEvent&) { EndDialog(wxID_CANCEL); }

// The clipboard text is built from the same Fields, machineId and BuildSystemInfo; the
// confirmation names the address from BugReportSupportEmail.
void BugReportDialog::OfferClipboardCopy() {
  const int answer = wxMessageBox(
      wxS("Failed to submit bug report to GitHub. This could be due to:\n- No internet connection\n"
          "- GitHub API temporarily unavailable\n\n"
          "Would you like to copy the report to clipboard so you can email it manually?"),
      wxS("Submission Failed"), wxYES_NO | wxICON_WARNING, this);
  // A No, or a clipboard that cannot be opened, returns silently, with no confirmation box.
  if (answer != wxYES || !wxTheClipboard->Open()) return;
  // The clipboard takes ownership of the data object, so it is not deleted here; Close follows
  // every successful Open.
  wxTheClipboard->SetData(new wxTextDataObject(ToWx(ClipboardReportText(Fields(), machineId, BuildSystemInfo()))));
  wxTheClipboard->Close();
  wxMessageBox(ToWx(CopiedToClipboardText(BugReportSupportEmail())), wxS("Copied to Clipboard"),
               wxOK | wxICON_INFORMATION, this);
}

void BugReportDialog::OnEmailChanged(wxCommandEvent&) {
  const std::string email = FromWx(emailField->GetValue());
  // An empty field keeps the default background, so an untouched form is not flagged; a non-empty
  // invalid address turns it light red (255, 220, 220).
  emailField->SetBackgroundColour(email.empty() || IsValidEmail(email) ? wxNullColour : wxColour(255, 220, 220));
  // Refresh repaints the control so the new background shows at once.
  emailField->Refresh();
}

void BugReportDialog::OnDescriptionChanged(wxCommandEvent&) {
  const size_t characters = CharacterCount(FromWx(descriptionField->GetValue()));
  const CounterColour colour = DescriptionCounterColour(characters);
  counterLabel->SetLabel(ToWx(DescriptionCounterText(characters)));
  counterLabel->SetForegroundColour(wxColour(colour.red, colour.green, colour.blue));
  counterLabel->Refresh();
  // The counter is right-aligned, so a longer or shorter label needs a fresh layout to stay flush
  // with the right edge.
  Layout();
}

}  // namespace Tarnwell
