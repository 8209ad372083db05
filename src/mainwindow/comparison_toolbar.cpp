/*
 * Builds a horizontal strip of push buttons and filter toggles from the kToolbarButtons and
 * kFilterToggles tables, and routes their clicks to the owner's callbacks. The constructor creates
 * each control from its spec, stores its pointer in the matching named field in table order, and
 * adds a separator after any spec that ends a group. A push button's click maps by id offset to
 * one of the std::function fields through CallbackOf. A toggle's click maps by id offset back to
 * its table entry's mode, which SetFilterMode stores and paints on every toggle before
 * onFilterChanged fires. The event table's id ranges rely on the static_asserts below.
 */
#include "mainwindow/comparison_toolbar.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

#include "platform/gui/text_edge.h"
#include "viewer/wx_colour.h"

namespace Tarnwell {

// The push buttons' ids run without gaps in table order, and so do the toggles'.
static_assert(kIdToolbarExport - kIdToolbarSwap + 1 == static_cast<int>(kToolbarButtons.size()));
static_assert(kIdToolbarShowMinor - kIdToolbarShowAll + 1 == static_cast<int>(kFilterToggles.size()));

// clang-format off
wxBEGIN_EVENT_TABLE(ComparisonToolbar, wxPanel)
  EVT_COMMAND_RANGE(kIdToolbarSwap, kIdToolbarExport, wxEVT_BUTTON, ComparisonToolbar::OnToolButton)
  EVT_COMMAND_RANGE(kIdToolbarShowAll, kIdToolbarShowMinor, wxEVT_TOGGLEBUTTON, ComparisonToolbar::OnFilterToggle)
wxEND_EVENT_TABLE()
// clang-format on

ComparisonToolbar::ComparisonToolbar(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, wxS("panel")) {
  SetBackgroundColour(ToWxColour(kToolbarBackground));
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->AddSpacer(FromDIP(8));

  // These pointers must follow kToolbarButtons' order, since the loop stores the i-th built button
  // through the i-th pointer; any other order would point a field at the wrong button.
  wxButton** buttons[] = {&swapButton,       &compareButton, &copyToRightButton, &copyToLeftButton, &deleteButton,
                          &propertiesButton, &refreshButton, &viewButton,        &exportButton};
  auto addSeparator = [&] {
    auto* line = new wxStaticLine(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(1, 32)), wxLI_VERTICAL);
    sizer->Add(line, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, FromDIP(8));
  };
  for (size_t i = 0; i < kToolbarButtons.size(); ++i) {
    const ToolbarButtonSpec& spec = kToolbarButtons[i];
    wxButton* button = MakeToolButton(this, spec);
    button->Enable(spec.initiallyEnabled);
    sizer->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(4));
    *buttons[i] = button;
    if (spec.endsGroup) addSeparator();
  }

  auto* showLabel = new wxStaticText(this, wxID_ANY, wxS("Show:"));
  showLabel->SetForegroundColour(ToWxColour(kShowLabelColour));
  sizer->Add(showLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(4));
  wxToggleButton** toggles[] = {&allToggle, &diffsToggle, &sameToggle, &minorToggle};
  for (size_t i = 0; i < kFilterToggles.size(); ++i) {
    wxToggleButton* toggle = MakeFilterToggle(this, kFilterToggles[i]);
    bool last = i + 1 == kFilterToggles.size();
    // The last toggle gets no right border, so the stretch spacer follows it directly; the others
    // keep a 2 DIP gap.
    sizer->Add(toggle, 0, wxALIGN_CENTER_VERTICAL | (last ? 0 : wxRIGHT), last ? 0 : FromDIP(2));
    *toggles[i] = toggle;
  }
  // This runs after the loop because SetFilterMode reads all four toggle pointers; it gives the
  // toggles their look for the starting mode.
  SetFilterMode(FilterMode::All);
  sizer->AddStretchSpacer(1);
  SetSizer(sizer);
}

wxButton* ComparisonToolbar::MakeToolButton(wxWindow* parent, const ToolbarButtonSpec& spec) {
  auto* button = new wxButton(parent, spec.id, ToWx(spec.label), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, wxS("button"));
  // An empty artId means no icon, and a bitmap the art provider cannot supply leaves the button
  // with text only.
  if (*spec.artId != '\0') {
    wxBitmap bitmap =
        wxArtProvider::GetBitmap(wxString::FromAscii(spec.artId), wxASCII_STR(wxART_TOOLBAR), wxSize(16, 16));
    if (bitmap.IsOk()) button->SetBitmap(bitmap, wxLEFT);
  }
  button->SetToolTip(ToWx(spec.tooltip));
  return button;
}

wxToggleButton* ComparisonToolbar::MakeFilterToggle(wxWindow* parent, const FilterToggleSpec& spec) {
  auto* toggle = new wxToggleButton(parent, spec.id, ToWx(spec.label), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT,
                                    wxDefaultValidator, wxS("check"));
  toggle->SetToolTip(ToWx(spec.tooltip));
  // A 50 DIP minimum keeps short labels from shrinking the exact-fit toggle to its text width.
  toggle->SetMinSize(wxSize(FromDIP(50), -1));
  return toggle;
}

void ComparisonToolbar::SetFilterMode(FilterMode mode) {
  filterMode = mode;
  wxToggleButton* toggles[] = {allToggle, diffsToggle, sameToggle, minorToggle};
  for (size_t i = 0; i < kFilterToggles.size(); ++i) {
    // A toggle's look depends on its own mode and the current one, so each call repaints all four,
    // not just the one clicked.
    FilterToggleLook look = LookOfFilterToggle(kFilterToggles[i].mode, mode);
    toggles[i]->SetValue(look.pressed);
    toggles[i]->SetBackgroundColour(ToWxColour(look.background));
    toggles[i]->SetForegroundColour(ToWxColour(look.text));
    toggles[i]->Refresh();
  }
}

// The null checks skip a button that was never built.
void ComparisonToolbar::EnableCopyButtons(bool enable) {
  if (copyToRightButton) copyToRightButton->Enable(enable);
  if (copyToLeftButton) copyToLeftButton->Enable(enable);
}

void ComparisonToolbar::EnableCopyToRight(bool enable) {
  if (copyToRightButton) copyToRightButton->Enable(enable);
}

void ComparisonToolbar::EnableCopyToLeft(bool enable) {
  if (copyToLeftButton) copyToLeftButton->Enable(enable);
}

void ComparisonToolbar::EnableView(bool enable) {
  if (viewButton) viewButton->Enable(enable);
}

void ComparisonToolbar::EnableExport(bool enable) {
  if (exportButton) exportButton->Enable(enable);
}

void ComparisonToolbar::EnableSwap(bool enable) {
  if (swapButton) swapButton->Enable(enable);
}

void ComparisonToolbar::EnableRefresh(bool enable) {
  if (refreshButton) refreshButton->Enable(enable);
}

std::function<void()>* ComparisonToolbar::CallbackOf(int id) {
  std::function<void()>* callbacks[] = {&onSwap,       &onCompare, &onCopyToRight, &onCopyToLeft, &onDelete,
                                        &onProperties, &onRefresh, &onView,        &onExport};
  // Ids outside the push-button range give null. Inside it, the offset from kIdToolbarSwap indexes
  // the array, which must list the callbacks in kToolbarButtons' order; for example kIdToolbarSwap
  // + 2 gives onCopyToRight.
  if (id < kIdToolbarSwap || id > kIdToolbarExport) return nullptr;
  return callbacks[id - kIdToolbarSwap];
}

// The click ends here: the toolbar's ids are its own and never reach the main window's table.
void ComparisonToolbar::OnToolButton(wxCommandEvent& event) {
  std::function<void()>* callback = CallbackOf(event.GetId());
  // Both checks are needed: the pointer is null for a foreign id, and the std::function is empty
  // when the owner set no handler.
  if (callback && *callback) (*callback)();
}

void ComparisonToolbar::OnFilterToggle(wxCommandEvent& event) {
  // The event table routes only ids from kIdToolbarShowAll to kIdToolbarShowMinor here, and the
  // static_assert ties that span to the table's size, so the offset is a valid index.
  FilterMode mode = kFilterToggles[static_cast<size_t>(event.GetId() - kIdToolbarShowAll)].mode;
  // The mode is stored and painted before the callback runs, so a handler that calls GetFilterMode
  // sees the new mode.
  SetFilterMode(mode);
  if (onFilterChanged) onFilterChanged(mode);
}

}  // namespace Tarnwell
