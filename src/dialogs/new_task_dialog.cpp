/*
 * Builds the "Schedule Script" dialog, lets the user browse for a script file, and on OK copies
 * every field into the task member. MissingTaskFields checks the task before the dialog closes.
 * The constructor creates the controls as children of the dialog and keeps pointers to them, which
 * OnBrowse and OnButton read later.
 */
#include "dialogs/new_task_dialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "compare/path_field.h"
#include "dialogs/model/task_scheduler_model.h"
#include "dialogs/show_box.h"
#include "platform/gui/text_edge.h"
#include "platform/file_dialog_wildcard.h"

namespace Tarnwell {
namespace {

enum ControlId { kBrowseId = 8100 };

constexpr int kLabelWidth = 100;

}  // namespace

// The browse entry comes first. The table is searched in order and OnBrowse does not skip the
// event, so the "..." button never reaches OnButton's wxID_ANY catch-all.
wxBEGIN_EVENT_TABLE(NewTaskDialog, wxDialog)
  EVT_BUTTON(kBrowseId, NewTaskDialog::OnBrowse)
  EVT_BUTTON(wxID_ANY, NewTaskDialog::OnButton)
wxEND_EVENT_TABLE()

NewTaskDialog::NewTaskDialog(wxWindow* parent) : wxDialog(parent, wxID_ANY, wxS("Schedule Script")) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);

  nameField = new wxTextCtrl(this, wxID_ANY);
  AddLabeledRow(sizer, wxS("Task name:"), nameField);

  auto* scriptRow = new wxBoxSizer(wxHORIZONTAL);
  scriptRow->Add(new wxStaticText(this, wxID_ANY, wxS("Script:"), wxDefaultPosition, FromDIP(wxSize(kLabelWidth, -1))),
                 0, wxALIGN_CENTER_VERTICAL);
  scriptField = new wxTextCtrl(this, wxID_ANY);
  scriptRow->Add(scriptField, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(4));
  scriptRow->Add(new wxButton(this, kBrowseId, wxS("..."), wxDefaultPosition, FromDIP(wxSize(30, -1)), wxBU_EXACTFIT),
                 0, wxALIGN_CENTER_VERTICAL);
  sizer->Add(scriptRow, 0, wxEXPAND | wxALL, FromDIP(6));

  scheduleChoice = new wxChoice(this, wxID_ANY);
  for (const char* schedule : kTaskSchedules) scheduleChoice->Append(ToWx(schedule));
  scheduleChoice->SetSelection(0);
  AddLabeledRow(sizer, wxS("Schedule:"), scheduleChoice);

  auto* timeRow = new wxBoxSizer(wxHORIZONTAL);
  timeRow->Add(new wxStaticText(this, wxID_ANY, wxS("Time:"), wxDefaultPosition, FromDIP(wxSize(kLabelWidth, -1))), 0,
               wxALIGN_CENTER_VERTICAL);
  const long spinStyle = wxSP_ARROW_KEYS;
  // 60 pixels at least: GTK's spin buttons need more room for their two buttons.
  const wxSize spinSize = FromDIP(wxSize(60, -1));
  // The spin controls start at the hour and minute of the default-constructed task.
  hourSpin = new wxSpinCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, spinSize, spinStyle, 0, 23, task.hour);
  minuteSpin = new wxSpinCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, spinSize, spinStyle, 0, 59, task.minute);
  // Each spin keeps its natural size but never falls below spinSize. IncTo raises a dimension only
  // where spinSize's is larger, and the -1 height never is.
  for (wxSpinCtrl* spin : {hourSpin, minuteSpin}) {
    wxSize natural = spin->GetBestSize();
    natural.IncTo(spinSize);
    spin->SetMinSize(natural);
  }
  timeRow->Add(new wxStaticText(this, wxID_ANY, wxS("Hour:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(4));
  timeRow->Add(hourSpin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(12));
  timeRow->Add(new wxStaticText(this, wxID_ANY, wxS("Minute:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(4));
  timeRow->Add(minuteSpin, 0, wxALIGN_CENTER_VERTICAL);
  sizer->Add(timeRow, 0, wxEXPAND | wxALL, FromDIP(6));

  sizer->AddStretchSpacer();
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, FromDIP(8));
  SetSizer(sizer);
  // 480 by 340 is the starting size. IncTo grows it to the sizer's best size when the content
  // needs more room, and never shrinks it.
  wxSize size = FromDIP(wxSize(480, 340));
  size.IncTo(GetBestSize());
  SetSize(size);
}

void NewTaskDialog::AddLabeledRow(wxSizer* sizer, const wxString& label, wxWindow* control) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, wxID_ANY, label, wxDefaultPosition, FromDIP(wxSize(kLabelWidth, -1))), 0,
           wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(8));
  row->Add(control, 1, wxALIGN_CENTER_VERTICAL);
  sizer->Add(row, 0, wxEXPAND | wxALL, FromDIP(6));
}

void NewTaskDialog::OnBrowse(wxCommandEvent&) {
  wxFileDialog chooser(this, wxS("Select script"), wxString(), wxString(),
                       ToWx(GtkFileDialogWildcard("TWL Script files (*.twlscript)|*.twlscript|All files (*.*)|*.*")),
                       wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  // Cancelling the chooser leaves both pickedScript and the field as they were.
  if (chooser.ShowModal() != wxID_OK) return;
  pickedScript = FromWx(chooser.GetPath());
  scriptField->SetValue(ToWx(pickedScript));
}

void NewTaskDialog::OnButton(wxCommandEvent& event) {
  // Every other button is skipped, Cancel among them, so wxDialog's default handling still runs
  // for it.
  if (event.GetId() != wxID_OK) {
    event.Skip();
    return;
  }
  task.name = FromWx(nameField->GetValue());
  // The browsed path is stored first, so TakePathFrom works on it together with the field's
  // current text.
  task.scriptPath = pickedScript;
  TakePathFrom(scriptField, task.scriptPath);
  task.schedule = FromWx(scheduleChoice->GetStringSelection());
  task.hour = hourSpin->GetValue();
  task.minute = minuteSpin->GetValue();
  // If a field is missing, a message box appears and the dialog stays open for correction. The
  // task keeps the values just read.
  if (std::optional<BoxText> missing = MissingTaskFields(task)) {
    ShowBox(*missing, this);
    return;
  }
  SetReturnCode(wxID_OK);  // EndDialog keeps the code only for a modal loop
  EndDialog(wxID_OK);
}

}  // namespace Tarnwell
