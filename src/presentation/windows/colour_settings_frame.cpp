/*
 * Builds the colour settings dialog. A notebook holds a base-theme choice, a scrolling page of
 * pickers for the diff, cluster, moved-block and result-row colours, and a page of interface
 * pickers that is enabled only for a selection where UiColoursEditable holds. Each picker starts
 * from ThemeManager::Instance()->current. Pickers for named members sit in fixed arrays in step
 * with their row tables, and MemberPickers pairs them back with their members, so ShowColours and
 * ApplyPickerColours can walk them in one loop. Cluster pickers sit in a vector sized by the
 * current cluster count. Apply and OK collect every picker into a new ThemeColours and hand it,
 * with the chosen index, to StorePickerColours; Reset only changes what the pickers show.
 */
#include "presentation/windows/colour_settings_frame.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <algorithm>

#include "platform/gui/text_edge.h"
#include "presentation/theme_manager.h"

namespace Tarnwell {
namespace {

// A horizontal line across sizer, with margin above and below.
void AddSeparator(wxWindow* parent, wxSizer* sizer, int margin) {
  // Margins go only on top and bottom, so the line spans the sizer's full width.
  sizer->Add(new wxStaticLine(parent, wxID_ANY), 0, wxEXPAND | wxTOP | wxBOTTOM, margin);
}

// The most of its rows a scrolling page shows at once, so the dialog fits a 1280x800 screen.
constexpr int kMaxScrolledHeight = 460;

// A panel that scrolls vertically in steps of 12 pixels.
wxScrolledWindow* MakeVerticalScroller(wxWindow* parent) {
  // Never allocated smaller than its scroll bar: GTK complains about a bar given less room
  // than it needs ("gtk_box_gadget_distribute: assertion 'size >= 0' failed").
  auto* scroller = new wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(200, 200), wxVSCROLL);
  // A zero horizontal rate leaves vertical scrolling only.
  scroller->SetScrollRate(0, 12);
  return scroller;
}

// Gives scroller its rows; it asks for their whole width and for as much of their height as fits.
void SetScrolledRows(wxScrolledWindow* scroller, wxSizer* rows) {
  scroller->SetSizer(rows);
  // Read after SetSizer, so the minimum covers every row.
  const wxSize content = rows->GetMinSize();
  // The width adds the system scroll bar's width so the bar does not cover labels or pickers. The
  // height is capped at kMaxScrolledHeight DIPs: rows needing 900 pixels at scale 1 ask for 460
  // and scroll the rest.
  scroller->SetMinSize(wxSize(content.x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, scroller),
                              std::min(content.y, scroller->FromDIP(kMaxScrolledHeight))));
}

}  // namespace

ColourSettingsFrame::ColourSettingsFrame(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxS("Colour Settings"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  // Computed before any page is built, because AddColourRow gives every label this width so
  // pickers line up across pages.
  rowLabelWidth = RowLabelWidth();
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* notebook = new wxNotebook(this, wxID_ANY);
  BuildBaseThemePage(notebook);
  BuildDiffHighlightsPage(notebook);
  BuildUiColoursPage(notebook);
  column->Add(notebook, 1, wxEXPAND | wxALL, 8);
  column->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  column->Add(BuildButtonRow(), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(column);
  CentreOnParent();
  // Needed for the starting state, because SetSelection on the choice raises no wxEVT_CHOICE and
  // so OnBaseThemeChanged has not run.
  uiColoursPage->Enable(UiColoursEditable(baseThemeChoice->GetSelection()));
}

ColourSettingsFrame::~ColourSettingsFrame() = default;

int ColourSettingsFrame::RowLabelWidth() const {
  // Starts at 220 DIPs and widens to the widest label, counting the named rows and one cluster
  // label per current cluster.
  int width = FromDIP(220);
  auto widen = [&](const char* label) { width = std::max(width, GetTextExtent(ToWx(label)).GetWidth()); };
  for (const ColourRow& row : AllColourRows()) widen(row.label);
  // The std::string from ClusterRowLabel lives until the end of the full expression, which covers
  // the call to widen.
  for (size_t i = 0; i < ThemeManager::Instance()->current.clusters.size(); ++i) widen(ClusterRowLabel(i).c_str());
  return width;
}

void ColourSettingsFrame::BuildBaseThemePage(wxNotebook* notebook) {
  auto* page = new wxPanel(notebook, wxID_ANY);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(page, wxID_ANY,
                              wxS("Select the base colour scheme. Choose 'Custom' to define\n"
                                  "your own UI colours in the 'UI Colours' tab.")),
             0, wxALL, 12);

  auto* choiceRow = new wxBoxSizer(wxHORIZONTAL);
  choiceRow->Add(new wxStaticText(page, wxID_ANY, wxS("Base theme:")), 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 8);
  baseThemeChoice = new wxChoice(page, wxID_ANY);
  for (BaseTheme theme : {BaseTheme::Light, BaseTheme::Dark, BaseTheme::Colorblind, BaseTheme::Custom})
    baseThemeChoice->Append(ToWx(BaseThemeDisplayName(theme)));
  // The same selection index is later passed to UiColoursEditable, StorePickerColours and
  // ResetColours, so they see the entries in the order appended above.
  baseThemeChoice->SetSelection(ChoiceIndexOfBaseTheme(ThemeManager::Instance()->baseTheme));
  baseThemeChoice->Bind(wxEVT_CHOICE, &ColourSettingsFrame::OnBaseThemeChanged, this);
  choiceRow->Add(baseThemeChoice, 0, wxALIGN_CENTER_VERTICAL);
  sizer->Add(choiceRow, 0, wxLEFT | wxRIGHT | wxBOTTOM, 12);

  sizer->Add(new wxStaticText(page, wxID_ANY,
                              wxS("Note: Diff highlight colours (Highlights tab) are applied on top\n"
                                  "of the base theme and saved independently.")),
             0, wxLEFT, 12);
  page->SetSizer(sizer);
  notebook->AddPage(page, wxS("Base Theme"));
}

void ColourSettingsFrame::BuildDiffHighlightsPage(wxNotebook* notebook) {
  wxScrolledWindow* page = MakeVerticalScroller(notebook);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(page, wxID_ANY,
                              wxS("These colours are used in the N-way diff viewer and colour key.\n"
                                  "Changes apply to all base themes.")),
             0, wxALL, 12);
  // Fills diffHighlightPickers index by index with kDiffHighlightRows; MemberPickers relies on
  // that pairing later.
  AddColourRows(page, sizer, kDiffHighlightRows, diffHighlightPickers);
  AddSeparator(page, sizer, 6);

  // Cleared so the vector holds exactly this page's pickers, one per current cluster.
  clusterPickers.clear();
  // The cluster count is read only here, so later ShowColours calls are limited to this many
  // pickers.
  const std::vector<wxColour>& clusters = ThemeManager::Instance()->current.clusters;
  for (size_t i = 0; i < clusters.size(); ++i)
    clusterPickers.push_back(AddColourRow(page, sizer, ToWx(ClusterRowLabel(i)), clusters[i]));
  AddSeparator(page, sizer, 6);

  AddColourRows(page, sizer, kMovedBlockRows, movedBlockPickers);
  AddSeparator(page, sizer, 6);

  sizer->Add(new wxStaticText(page, wxID_ANY, wxS("Result list row colours:")), 0, wxLEFT | wxBOTTOM, 12);
  AddColourRows(page, sizer, kResultRowColourRows, rowPickers);
  SetScrolledRows(page, sizer);
  notebook->AddPage(page, wxS("Diff Highlights"));
}

void ColourSettingsFrame::BuildUiColoursPage(wxNotebook* notebook) {
  // Kept as a member so OnBaseThemeChanged can enable or disable the whole page, its pickers
  // included.
  uiColoursPage = new wxPanel(notebook, wxID_ANY);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(uiColoursPage, wxID_ANY,
                              wxS("Custom UI colours  -  only active when Base Theme is set to 'Custom'.")),
             0, wxALL, 8);

  // Only the rows scroll; the note above them stays in view.
  wxScrolledWindow* rows = MakeVerticalScroller(uiColoursPage);
  auto* rowSizer = new wxBoxSizer(wxVERTICAL);
  AddColourRows(rows, rowSizer, kUiColourRows, uiPickers);
  SetScrolledRows(rows, rowSizer);
  sizer->Add(rows, 1, wxEXPAND);
  uiColoursPage->SetSizer(sizer);
  notebook->AddPage(uiColoursPage, wxS("UI Colours"));
}

wxSizer* ColourSettingsFrame::BuildButtonRow() {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* resetButton = new wxButton(this, wxID_ANY, wxS("Reset to Defaults"));
  auto* applyButton = new wxButton(this, wxID_ANY, wxS("Apply"));
  auto* okButton = new wxButton(this, wxID_ANY, wxS("OK"));
  auto* cancelButton = new wxButton(this, wxID_ANY, wxS("Cancel"));
  row->Add(resetButton, 0, wxRIGHT, 8);
  row->AddStretchSpacer();
  row->Add(applyButton, 0, wxRIGHT, 4);
  row->Add(okButton, 0, wxRIGHT, 4);
  row->Add(cancelButton, 0);

  resetButton->Bind(wxEVT_BUTTON, &ColourSettingsFrame::OnReset, this);
  applyButton->Bind(wxEVT_BUTTON, &ColourSettingsFrame::OnApply, this);
  okButton->Bind(wxEVT_BUTTON, &ColourSettingsFrame::OnOK, this);
  // Cancel closes without storing anything. Picker changes since the last Apply are dropped, while
  // what Apply already stored stays.
  cancelButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialog(wxID_CANCEL); });
  SetEscapeId(cancelButton->GetId());  // Escape and the close box press Cancel
  return row;
}

wxColourPickerCtrl* ColourSettingsFrame::AddColourRow(wxWindow* parent, wxSizer* sizer, const wxString& label,
                                                      const wxColour& colour) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->AddSpacer(12);  // in line with the page's text
  // A fixed label width of rowLabelWidth makes every picker start at the same x.
  row->Add(new wxStaticText(parent, wxID_ANY, label, wxDefaultPosition, wxSize(rowLabelWidth, -1)), 0,
           wxRIGHT | wxALIGN_CENTER_VERTICAL, 8);
  auto* picker =
      new wxColourPickerCtrl(parent, wxID_ANY, colour, wxDefaultPosition, wxDefaultSize, wxCLRP_SHOW_LABEL);
  row->Add(picker, 0, wxALIGN_CENTER_VERTICAL);
  sizer->Add(row, 0, wxEXPAND | wxBOTTOM, 4);
  return picker;
}

template <size_t N>
void ColourSettingsFrame::AddColourRows(wxWindow* parent, wxSizer* sizer, const std::array<ColourRow, N>& rows,
                                        std::array<wxColourPickerCtrl*, N>& pickers) {
  for (size_t i = 0; i < N; ++i) {
    // Each picker starts at the manager's current colour for the row's member.
    pickers[i] = AddColourRow(parent, sizer, ToWx(rows[i].label), ThemeManager::Instance()->current.*rows[i].member);
    if (rows[i].separatorAfter) AddSeparator(parent, sizer, 4);
  }
}

// Cluster pickers are not included; ShowColours and ApplyPickerColours handle them by index.
std::vector<std::pair<wxColourPickerCtrl*, wxColour ThemeColours::*>> ColourSettingsFrame::MemberPickers() const {
  std::vector<std::pair<wxColourPickerCtrl*, wxColour ThemeColours::*>> pickers;
  auto add = [&pickers](const auto& rows, const auto& rowPickers) {
    for (size_t i = 0; i < rows.size(); ++i) pickers.emplace_back(rowPickers[i], rows[i].member);
  };
  add(kDiffHighlightRows, diffHighlightPickers);
  add(kMovedBlockRows, movedBlockPickers);
  add(kResultRowColourRows, rowPickers);
  add(kUiColourRows, uiPickers);
  return pickers;
}

void ColourSettingsFrame::ShowColours(const ThemeColours& colours) {
  for (const auto& [picker, member] : MemberPickers()) picker->SetColour(colours.*member);
  // Shows only as many clusters as both sides have. For example, 6 pickers and a set of 4 update
  // the first 4 and leave the last two as they were.
  const size_t shown = std::min(clusterPickers.size(), colours.clusters.size());
  for (size_t i = 0; i < shown; ++i) clusterPickers[i]->SetColour(colours.clusters[i]);
}

void ColourSettingsFrame::ApplyPickerColours() {
  // Built fresh from the pickers, so the stored set is what the dialog shows, with one cluster per
  // cluster picker.
  ThemeColours shown;
  for (const auto& [picker, member] : MemberPickers()) shown.*member = picker->GetColour();
  for (wxColourPickerCtrl* picker : clusterPickers) shown.clusters.push_back(picker->GetColour());
  // The raw choice index goes along; StorePickerColours decides from it how the manager is
  // updated.
  StorePickerColours(*ThemeManager::Instance(), baseThemeChoice->GetSelection(), shown);
}

void ColourSettingsFrame::OnApply(wxCommandEvent&) {
  ApplyPickerColours();
  // The dialog stays open after Apply, so the user can keep editing.
  wxMessageBox(ToWx(kAppliedMessage), ToWx(kAppliedCaption), wxOK | wxICON_INFORMATION, this);
}

void ColourSettingsFrame::OnOK(wxCommandEvent&) {
  ApplyPickerColours();
  EndDialog(wxID_OK);
}

void ColourSettingsFrame::OnReset(wxCommandEvent&) {
  // Any answer but Yes leaves the pickers unchanged.
  if (wxMessageBox(ToWx(kResetQuestion), ToWx(kResetCaption), wxYES_NO | wxICON_QUESTION, this) != wxYES) return;
  // Reset changes only the pickers; nothing reaches the manager until Apply or OK.
  ShowColours(ResetColours(baseThemeChoice->GetSelection()));
}

void ColourSettingsFrame::OnBaseThemeChanged(wxCommandEvent&) {
  // Changing the choice does not switch the theme; that happens only through Apply or OK.
  uiColoursPage->Enable(UiColoursEditable(baseThemeChoice->GetSelection()));
}

}  // namespace Tarnwell
