/*
 * Lets the user choose a base mode (the first source, one picked source or no base) over a list of
 * sources. Three radio buttons in one group drive it: each change rewrites the wrapped description
 * under them and enables the source list only for modes BaseSourceListEnabled allows, selecting
 * the first line when none is. OK turns the button that is on and the list selection into baseMode
 * and baseIndex through ChosenBase. Both OK and Cancel end the dialog through Finish, so the
 * return code is kept whether or not the dialog runs modally.
 */
#include "viewer/base_selection_dialog.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

// Width in device-independent pixels at which the description wraps; UpdateDescription scales it
// with FromDIP.
constexpr int kDescriptionWrapWidth = 550;

}  // namespace

// All three radio ids share OnModeChanged.
wxBEGIN_EVENT_TABLE(BaseSelectionDialog, wxDialog)
  EVT_RADIOBUTTON(kIdFirstSourceMode, BaseSelectionDialog::OnModeChanged)
  EVT_RADIOBUTTON(kIdExplicitBaseMode, BaseSelectionDialog::OnModeChanged)
  EVT_RADIOBUTTON(kIdNoBaseMode, BaseSelectionDialog::OnModeChanged)
  EVT_LISTBOX(kIdBaseSourceList, BaseSelectionDialog::OnSourceSelected)
  EVT_BUTTON(wxID_OK, BaseSelectionDialog::OnOK)
  EVT_BUTTON(wxID_CANCEL, BaseSelectionDialog::OnCancel)
wxEND_EVENT_TABLE()

BaseSelectionDialog::BaseSelectionDialog(wxWindow* parent, const std::vector<std::string>& sourceLabels,
                                         const std::vector<std::string>& sourcePaths)
    : wxDialog(parent, wxID_ANY, ToWx(kBaseSelectionTitle), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER),
      labels(sourceLabels),
      paths(sourcePaths) {
  // BuildLayout must run first, because both updates read the radio buttons and the list it
  // creates.
  BuildLayout();
  UpdateDescription();
  UpdateSourceList();
  CentreOnParent(wxBOTH);
}

BaseSelectionDialog::~BaseSelectionDialog() = default;

void BaseSelectionDialog::BuildLayout() {
  auto* sizer = new wxBoxSizer(wxVERTICAL);

  auto* heading = new wxStaticText(this, wxID_ANY, ToWx(kBaseSelectionTitle));
  heading->SetFont(heading->GetFont().Bold().Scaled(1.2f));
  sizer->Add(heading, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);
  sizer->Add(new wxStaticText(this, wxID_ANY, ToWx(kBaseSelectionIntro)), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

  auto* modeBox = new wxStaticBoxSizer(wxVERTICAL, this, wxS("Base Mode"));
  wxWindow* modeParent = modeBox->GetStaticBox();
  // wxRB_GROUP on the first button starts the group, so exactly one of the three is on; the first
  // starts on.
  firstSourceButton = new wxRadioButton(modeParent, kIdFirstSourceMode, ToWx(BaseModeLabel(BaseModeButton::FirstSource)),
                                        wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  explicitBaseButton = new wxRadioButton(modeParent, kIdExplicitBaseMode, ToWx(BaseModeLabel(BaseModeButton::ExplicitBase)));
  noBaseButton = new wxRadioButton(modeParent, kIdNoBaseMode, ToWx(BaseModeLabel(BaseModeButton::NoBase)));
  firstSourceButton->SetValue(true);
  for (wxRadioButton* button : {firstSourceButton, explicitBaseButton, noBaseButton}) modeBox->Add(button, 0, wxALL, 5);
  sizer->Add(modeBox, 0, wxEXPAND | wxALL, 10);

  descriptionLine = new wxStaticText(this, wxID_ANY, wxString());
  sizer->Add(descriptionLine, 0, wxEXPAND | wxALL, 10);

  auto* sourceBox = new wxStaticBoxSizer(wxVERTICAL, this, wxS("Sources"));
  // Created as a child of the static box, as wxStaticBoxSizer expects of its contents.
  sourceList = new wxListBox(sourceBox->GetStaticBox(), kIdBaseSourceList, wxDefaultPosition, wxSize(-1, 200), 0,
                             nullptr, wxLB_SINGLE);
  // BaseSourceListItems builds the lines from labels and paths; the first line, if any, starts
  // selected.
  for (const std::string& item : BaseSourceListItems(labels, paths)) sourceList->Append(ToWx(item));
  if (sourceList->GetCount() > 0) sourceList->SetSelection(0);
  sourceBox->Add(sourceList, 1, wxEXPAND | wxALL, 5);
  sizer->Add(sourceBox, 1, wxEXPAND | wxALL, 10);

  auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
  buttonRow->AddStretchSpacer();
  auto* okButton = new wxButton(this, wxID_OK, wxS("OK"));
  okButton->SetDefault();
  auto* cancelButton = new wxButton(this, wxID_CANCEL, wxS("Cancel"));
  buttonRow->Add(okButton, 0, wxALL, 5);
  buttonRow->Add(cancelButton, 0, wxALL, 5);
  sizer->Add(buttonRow, 0, wxEXPAND | wxALL, 10);

  SetSizer(sizer);
  // The designed size, grown where the contents need more (larger fonts, long paths).
  wxSize size = FromDIP(wxSize(600, 500));
  // IncTo grows each dimension on its own: a designed 600 by 500 with a best size of 700 by 400
  // opens at 700 by 500.
  size.IncTo(GetBestSize());
  SetSize(size);
}

BaseModeButton BaseSelectionDialog::ButtonOn() const {
  if (firstSourceButton->GetValue()) return BaseModeButton::FirstSource;
  if (explicitBaseButton->GetValue()) return BaseModeButton::ExplicitBase;
  // The group keeps one button on, so NoBase is reached only when the other two are off.
  return BaseModeButton::NoBase;
}

void BaseSelectionDialog::UpdateDescription() {
  descriptionLine->SetLabel(ToWx(BaseModeDescription(ButtonOn())));
  // Wrapped after the label is set, then laid out so the dialog makes room for the new number of
  // lines.
  descriptionLine->Wrap(FromDIP(kDescriptionWrapWidth));
  Layout();
}

void BaseSelectionDialog::UpdateSourceList() {
  const bool enabled = BaseSourceListEnabled(ButtonOn());
  sourceList->Enable(enabled);
  if (enabled && sourceList->GetSelection() == wxNOT_FOUND && sourceList->GetCount() > 0) sourceList->SetSelection(0);
}

void BaseSelectionDialog::Finish(int code) {
  SetReturnCode(code);  // EndDialog keeps the code only for a modal loop
  EndDialog(code);
}

void BaseSelectionDialog::OnModeChanged(wxCommandEvent&) {
  UpdateDescription();
  UpdateSourceList();
}

void BaseSelectionDialog::OnSourceSelected(wxCommandEvent&) {
  const int selection = sourceList->GetSelection();
  // OnOK sets baseIndex again from ChosenBase, so this value only tracks the latest click.
  if (selection != wxNOT_FOUND) baseIndex = static_cast<uint64_t>(selection);
}

void BaseSelectionDialog::OnOK(wxCommandEvent&) {
  // The raw selection is passed on and may be wxNOT_FOUND when the list is empty.
  const BaseChoice choice = ChosenBase(ButtonOn(), sourceList->GetSelection());
  baseMode = choice.mode;
  baseIndex = choice.index;
  Finish(wxID_OK);
}

// Cancel leaves baseMode as it was.
void BaseSelectionDialog::OnCancel(wxCommandEvent&) { Finish(wxID_CANCEL); }

}  // namespace Tarnwell
