// The colour key row: one swatch per colour the comparison paints; a click picks another.
#include <wx/colordlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/gui/text_edge.h"
#include "presentation/theme_manager.h"
#include "viewer/model/colour_key.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {
namespace {

// Returns a reference into the theme's colours rather than a copy, so a swatch can later write its
// chosen colour straight back into the theme. MovedTo breaks out of the switch and reaches the
// final return.
wxColour& ThemeColourOf(ThemeColours& colours, const ColourKeyEntry& entry) {
  switch (entry.colour) {
    case KeyColour::Identical: return colours.identical;
    case KeyColour::Majority: return colours.majority;
    case KeyColour::Cluster: return colours.clusters[entry.cluster];
    case KeyColour::MovedFrom: return colours.movedFrom;
    case KeyColour::MovedTo: break;
  }
  return colours.movedTo;
}

}  // namespace

void NWayDiffViewerDialog::BuildColourKey() {
  // A reference to the theme manager's current colours, so the swatches point into that live
  // object. The number of cluster entries in the key follows clusters.size().
  ThemeColours& colours = ThemeManager::Instance()->current;
  for (const ColourKeyEntry& entry : ColourKeyEntries(colours.clusters.size()))
    AddColourKeySwatch(ThemeColourOf(colours, entry), entry.caption);
}

void NWayDiffViewerDialog::AddColourKeySwatch(wxColour& themeColour, const std::string& caption) {
  auto* swatch = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(14, 14), wxNO_BORDER);
  swatch->SetBackgroundColour(themeColour);
  swatch->SetToolTip(wxS("Click to change colour"));
  swatch->SetCursor(wxCursor(wxCURSOR_HAND));
  // The lambda keeps the theme colour's address, not its value, so a click edits the theme entry
  // itself. The address stays usable only while that colour's storage is not moved or freed.
  wxColour* colour = &themeColour;
  swatch->Bind(wxEVT_LEFT_DOWN, [this, swatch, colour](wxMouseEvent&) { OnSwatchClick(swatch, *colour); });
  colourKeySizer->Add(swatch, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
  colourKeySizer->Add(new wxStaticText(this, wxID_ANY, ToWx(caption)), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
}

void NWayDiffViewerDialog::OnSwatchClick(wxPanel* swatch, wxColour& themeColour) {
  wxColourData data;
  data.SetColour(themeColour);
  data.SetChooseFull(true);
  wxColourDialog dialog(this, &data);
  // Cancelling the dialog leaves both the theme colour and the swatch as they were.
  if (dialog.ShowModal() != wxID_OK) return;
  ApplySwatchColour(swatch, themeColour, dialog.GetColourData().GetColour());
}

void NWayDiffViewerDialog::ApplySwatchColour(wxPanel* swatch, wxColour& themeColour, const wxColour& chosen) {
  // The theme is written first, because RunComparison recolours the panes from the theme. The
  // merge pane is redrawn only while it is shown.
  themeColour = chosen;
  swatch->SetBackgroundColour(themeColour);
  swatch->Refresh();
  RunComparison();
  if (mergeShown) UpdateMergePane();
}

}  // namespace Tarnwell
