#pragma once
#include <wx/dialog.h>

#include <string>

#include "platform/scheduled_task.h"

class wxChoice;
class wxSizer;
class wxSpinCtrl;
class wxTextCtrl;

namespace Tarnwell {

// "Schedule Script": asks for one new scheduled task (name, script, schedule, start time).
// Callers build it on their stack, run ShowModal and, on wxID_OK, read GetTask(); OK closes
// the dialog only when name and script are both filled in.
class NewTaskDialog : public wxDialog {
 public:
  explicit NewTaskDialog(wxWindow* parent);

  // What the fields held when OK closed the dialog; the name as typed, without a prefix.
  const ScheduledTask& GetTask() const { return task; }

 private:
  // A row of a 100-pixel label and control taking the remaining width.
  void AddLabeledRow(wxSizer* sizer, const wxString& label, wxWindow* control);
  void OnBrowse(wxCommandEvent& event);
  void OnButton(wxCommandEvent& event);

  ScheduledTask task;
  std::string pickedScript;  // the path the chooser gave, kept while the field shows it
  wxTextCtrl* nameField = nullptr;
  wxTextCtrl* scriptField = nullptr;
  wxChoice* scheduleChoice = nullptr;
  wxSpinCtrl* hourSpin = nullptr;
  wxSpinCtrl* minuteSpin = nullptr;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
