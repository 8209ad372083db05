#pragma once
#include <wx/dialog.h>

#include <string>

#include "tools/model/bug_report.h"

class wxCheckBox;
class wxCommandEvent;
class wxStaticText;
class wxTextCtrl;

namespace Tarnwell {

// The modal form that sends a bug report, feature request or feedback as an issue to the
// configured tracker, and offers to copy the report to the clipboard when sending fails. The
// owner builds it on its stack and runs ShowModal; it ends with wxID_OK once a report was
// accepted and with wxID_CANCEL on "Cancel" or the close box. Every failure keeps it open with
// the user's text.
class BugReportDialog : public wxDialog {
 public:
  explicit BugReportDialog(wxWindow* parent);
  ~BugReportDialog() override;

  // The fields as they stand.
  BugReportFields Fields() const;
  // True when the fields pass every check; else the first failure's message box, with its
  // field focused.
  bool ValidateInput();
  // Sends the report to the configured destination; true when the tracker accepted it.
  bool SubmitReport();

 private:
  void CreateControls();
  void OnSubmit(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnEmailChanged(wxCommandEvent& event);
  void OnDescriptionChanged(wxCommandEvent& event);
  void OfferClipboardCopy();

  wxTextCtrl* nameField = nullptr;
  wxTextCtrl* emailField = nullptr;
  wxTextCtrl* descriptionField = nullptr;
  wxStaticText* machineIdLabel = nullptr;
  wxStaticText* counterLabel = nullptr;
  wxCheckBox* privacyCheck = nullptr;
  std::string machineId;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
