/*
 * Lists a registry's file-viewer plugins in a report list, shows the selected plugin's description
 * and handled extensions, and toggles a plugin's enabled state by activating its row or pressing
 * the toggle button. The one-argument constructor uses the registry's Instance. The other keeps a
 * reference to the registry it is given, so that registry must outlive the dialog. Row i stands
 * for registry.plugins[i] because PopulateList appends one row per plugin in index order, and the
 * handlers pass row indexes straight to the registry.
 */
#include "compare/plugin_manager_dialog.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <array>

#include "compare/model/plugin_manager_model.h"
#include "platform/gui/list_rows.h"
#include "platform/gui/text_edge.h"

using Tarnwell::ToWx;

namespace {

constexpr int kIntroWrapWidth = 520;
constexpr int kDescriptionWrapWidth = 500;
constexpr int kDialogWidth = 560;
constexpr int kDialogHeight = 380;

// Heading and width of each of the five columns. The first column has no heading.
constexpr std::array<Tarnwell::ListColumn, 5> kColumns{
    {{"", 28}, {"Name", 150}, {"Extensions", 90}, {"Source", 140}, {"Status", 80}}};

}  // namespace

wxBEGIN_EVENT_TABLE(PluginManagerDialog, wxDialog)
  EVT_LIST_ITEM_SELECTED(wxID_ANY, PluginManagerDialog::OnItemSelected)
  EVT_LIST_ITEM_ACTIVATED(wxID_ANY, PluginManagerDialog::OnItemActivated)
wxEND_EVENT_TABLE()

PluginManagerDialog::PluginManagerDialog(wxWindow* parent)
    : PluginManagerDialog(parent, Tarnwell::FileViewerPluginRegistry::Instance()) {}

PluginManagerDialog::PluginManagerDialog(wxWindow* parent, Tarnwell::FileViewerPluginRegistry& registry)
    : wxDialog(parent, wxID_ANY, ToWx(Tarnwell::kPluginManagerTitle), wxDefaultPosition, wxSize(kDialogWidth, kDialogHeight),
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER),
      registry(registry) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);

  auto* intro = new wxStaticText(this, wxID_ANY, ToWx(Tarnwell::kPluginManagerIntro));
  intro->Wrap(FromDIP(kIntroWrapWidth));
  sizer->Add(intro, 0, wxALL, FromDIP(8));

  pluginList = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
  Tarnwell::AppendListColumns(pluginList, kColumns);
  sizer->Add(pluginList, 1, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(8));

  auto* detailsBox = new wxStaticBoxSizer(wxVERTICAL, this, ToWx(Tarnwell::kPluginDetailsBoxLabel));
  descriptionLabel = new wxStaticText(detailsBox->GetStaticBox(), wxID_ANY, wxString());
  descriptionLabel->Wrap(FromDIP(kDescriptionWrapWidth));
  extensionsLabel = new wxStaticText(detailsBox->GetStaticBox(), wxID_ANY, wxString());
  detailsBox->Add(descriptionLabel, 0, wxALL, FromDIP(4));
  detailsBox->Add(extensionsLabel, 0, wxALL, FromDIP(4));
  sizer->Add(detailsBox, 0, wxEXPAND | wxALL, FromDIP(8));

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* toggleButton = new wxButton(this, wxID_APPLY, ToWx(Tarnwell::kTogglePluginLabel));
  buttons->Add(toggleButton, 0, wxRIGHT, FromDIP(8));
  buttons->AddStretchSpacer();
  // The stock wxID_OK button has no handler here; wxDialog's default handling ends the dialog with
  // it.
  buttons->Add(new wxButton(this, wxID_OK, ToWx(Tarnwell::kPluginManagerCloseLabel)), 0);
  sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(8));

  SetSizer(sizer);
  // The base-class constructor took the size without FromDIP. Setting it again here scales it for
  // the display.
  SetSize(FromDIP(wxSize(kDialogWidth, kDialogHeight)));
  Centre(wxBOTH);

  PopulateList();
  // The toggle button is bound here through Bind, while the event table handles only the list
  // events.
  toggleButton->Bind(wxEVT_BUTTON, &PluginManagerDialog::OnToggle, this);
}

void PluginManagerDialog::PopulateList() {
  pluginList->DeleteAllItems();
  // Rows are appended in index order, which keeps row numbers equal to plugin indexes.
  for (size_t i = 0; i < registry.plugins.size(); ++i) {
    const std::array<std::string, 5> cells = Tarnwell::PluginRowCells(registry, i);
    Tarnwell::AppendListRow(pluginList, cells);
  }
}

void PluginManagerDialog::OnItemSelected(wxListEvent& event) {
  const long row = event.GetIndex();
  if (row < 0) return;
  const std::optional<Tarnwell::PluginDetails> details = Tarnwell::PluginDetailsOf(registry, static_cast<size_t>(row));
  // An index the model cannot describe leaves both detail labels as they were.
  if (!details) return;
  descriptionLabel->SetLabel(ToWx(details->description));
  extensionsLabel->SetLabel(ToWx(details->handles));
  // SetLabel discards the earlier wrapping, so the new description is wrapped again. Layout is
  // then needed because the labels' heights may have changed.
  descriptionLabel->Wrap(FromDIP(kDescriptionWrapWidth));
  Layout();
}

void PluginManagerDialog::OnItemActivated(wxListEvent& event) { TogglePluginRow(event.GetIndex()); }

void PluginManagerDialog::OnToggle(wxCommandEvent&) {
  // Starting from -1, GetNextItem returns the first selected row. In this single-selection list
  // that is the only selected row, or -1 when none is selected.
  TogglePluginRow(pluginList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void PluginManagerDialog::TogglePluginRow(long row) {
  // A negative row, or a toggle the model refuses, changes nothing.
  if (row < 0 || !Tarnwell::TogglePlugin(registry, static_cast<size_t>(row))) return;
  const bool enabled = registry.plugins[static_cast<size_t>(row)]->enabled;
  // Only the mark and status cells are rewritten instead of repopulating the list, so the
  // selection and scroll position stay.
  pluginList->SetItem(row, Tarnwell::kPluginMarkColumn, ToWx(Tarnwell::PluginEnabledMark(enabled)));
  pluginList->SetItem(row, Tarnwell::kPluginStatusColumn, ToWx(Tarnwell::PluginStatusText(enabled)));
}
