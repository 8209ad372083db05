/*
 * Builds the source dialog: a kind choice, a location field with a browse button and a
 * display-name field, laid out in labelled rows. sourceType holds the kind; the choice changes it
 * through AddSourceTypeAfterChoice, and UpdateForType then relabels and enables the browse button
 * and sets the location hint. OnBrowse fills the location from a folder or archive-file picker,
 * or, for FTP, from pickFtpConnection, which also fills the display name and keeps the whole
 * record in configuredLocation. GetSourceLocation hands the initial record, the kind, that record
 * and both fields to AddSourceResult, which builds the result.
 */
#include "viewer/add_source_dialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <utility>

#include "platform/file_dialog_wildcard.h"
#include "platform/gui/text_edge.h"
#include "viewer/model/add_source_model.h"

namespace Tarnwell {
namespace {

// A label, centred vertically, and its control in one row of the dialog's sizer; the labels
// share labelWidth, so the fields line up.
void AddLabelledRow(wxSizer* sizer, wxStaticText* label, int labelWidth, wxWindow* control,
                    wxWindow* trailing = nullptr) {
  label->SetMinSize(wxSize(labelWidth, -1));
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(label, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  // Only the control stretches; the label and the optional trailing button keep their natural
  // width.
  row->Add(control, 1, wxALL, 5);
  if (trailing != nullptr) row->Add(trailing, 0, wxALL, 5);
  sizer->Add(row, 0, wxEXPAND);
}

}  // namespace

AddSourceDialog::AddSourceDialog(wxWindow* parent, const SourceLocation& initial, FtpConnectionPicker picker)
    : wxDialog(parent, wxID_ANY, ToWx(kAddSourceTitle), wxDefaultPosition, wxDefaultSize),
      sourceType(initial.type),
      initialLocation(initial),
      pickFtpConnection(std::move(picker)) {
  wxArrayString labels;
  for (const AddSourceKind& kind : AddSourceKinds()) labels.Add(ToWx(kind.label));
  typeChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, labels);
  typeChoice->SetSelection(AddSourceChoiceIndexOf(initial.type));
  locationText = new wxTextCtrl(this, wxID_ANY, ToWx(initial.location));
  browseButton = new wxButton(this, wxID_ANY, wxS("Browse..."));
  displayNameText = new wxTextCtrl(this, wxID_ANY, ToWx(initial.displayName));

  auto* typeLabel = new wxStaticText(this, wxID_ANY, wxS("Type:"));
  auto* locationLabel = new wxStaticText(this, wxID_ANY, wxS("Location:"));
  auto* nameLabel = new wxStaticText(this, wxID_ANY, wxS("Display Name:"));
  // labelWidth ends as the largest best width of the three labels: labels 40, 70 and 110 pixels
  // wide all get 110, so the three controls start at the same x.
  int labelWidth = 0;
  for (wxStaticText* label : {typeLabel, locationLabel, nameLabel})
    labelWidth = std::max(labelWidth, label->GetBestSize().GetWidth());

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  AddLabelledRow(sizer, typeLabel, labelWidth, typeChoice);
  AddLabelledRow(sizer, locationLabel, labelWidth, locationText, browseButton);
  AddLabelledRow(sizer, nameLabel, labelWidth, displayNameText);
  sizer->Add(new wxStaticText(this, wxID_ANY, ToWx(AddSourceExamplesText())), 0, wxALL, 10);
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
  SetSizer(sizer);
  SetSize(FromDIP(wxSize(500, 300)));
  // Set after the designed 500 by 300 DIP size, so the user cannot shrink the dialog below what
  // its contents need.
  SetMinSize(GetBestSize());
  CentreOnParent(wxBOTH);

  typeChoice->Bind(wxEVT_CHOICE, &AddSourceDialog::OnTypeChanged, this);
  browseButton->Bind(wxEVT_BUTTON, &AddSourceDialog::OnBrowse, this);
  // Sets the browse button and hint for the initial kind before the dialog is shown.
  UpdateForType();
}

AddSourceDialog::~AddSourceDialog() = default;

SourceLocation AddSourceDialog::GetSourceLocation() const {
  AddSourceEntries entries;
  entries.initial = initialLocation;
  entries.sourceType = sourceType;
  entries.configured = configuredLocation;
  entries.location = FromWx(locationText->GetValue());
  entries.displayName = FromWx(displayNameText->GetValue());
  return AddSourceResult(entries);
}

void AddSourceDialog::OnTypeChanged(wxCommandEvent&) {
  // The new kind depends on both the picked index and the previous sourceType.
  sourceType = AddSourceTypeAfterChoice(typeChoice->GetSelection(), sourceType);
  UpdateForType();
}

void AddSourceDialog::UpdateForType() {
  const AddSourceBrowseState state = AddSourceBrowseStateOf(sourceType);
  browseButton->SetLabel(ToWx(state.label));
  const bool picksFtp = AddSourceBrowseOf(sourceType) == AddSourceBrowse::FtpDialog;
  // The FTP kind also needs a picker: with an empty pickFtpConnection the button stays disabled
  // even when the state enables it.
  browseButton->Enable(state.enabled && (!picksFtp || pickFtpConnection));
  locationText->SetHint(ToWx(state.hint));
  // Laid out again because the new label can change the button's width.
  Layout();
}

void AddSourceDialog::OnBrowse(wxCommandEvent&) {
  switch (AddSourceBrowseOf(sourceType)) {
    case AddSourceBrowse::Folder:
    case AddSourceBrowse::GitFolder: {
      // Both folder kinds share one directory picker and differ only in its title.
      const bool git = AddSourceBrowseOf(sourceType) == AddSourceBrowse::GitFolder;
      wxDirDialog dialog(this, ToWx(git ? kChooseGitRepositoryTitle : kChooseDirectoryTitle));
      if (dialog.ShowModal() == wxID_OK) locationText->SetValue(dialog.GetPath());
      break;
    }
    case AddSourceBrowse::ArchiveFile: {
      wxFileDialog dialog(this, ToWx(kChooseArchiveTitle), wxString(), wxString(),
                          ToWx(GtkFileDialogWildcard(kAddSourceArchiveWildcard)), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
      if (dialog.ShowModal() == wxID_OK) locationText->SetValue(dialog.GetPath());
      break;
    }
    case AddSourceBrowse::FtpDialog: {
      // Tested before the call, since invoking an empty std::function throws
      // std::bad_function_call.
      if (!pickFtpConnection) break;
      std::optional<SourceLocation> record = pickFtpConnection(this);
      // A cancelled picker leaves the fields and configuredLocation as they were.
      if (!record) break;
      locationText->SetValue(ToWx(record->location));
      displayNameText->SetValue(ToWx(record->displayName));
      // Moved only after its location and display name have been copied into the fields.
      configuredLocation = std::move(*record);
      break;
    }
    case AddSourceBrowse::None:
      break;
  }
}

}  // namespace Tarnwell
