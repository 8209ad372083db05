/*
 * Lays out a property compare dialog in one pass. It stacks the error lines, a filled property
 * grid and an OK button row in a vertical sizer, then sizes the dialog to its contents, bounded
 * below by the minimum and above by the screen, and centres it.
 */
#include "compare/property_compare_layout.h"

#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "compare/property_grid.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

constexpr int kBorder = 5;

}  // namespace

void LayOutPropertyCompareDialog(wxDialog& dialog, const std::vector<std::string>& errorLines,
                                 const std::vector<PropertyColumn>& columns, const std::vector<std::string>& baseKeys,
                                 const wxSize& minimumSize) {
  const int border = dialog.FromDIP(kBorder);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  for (const std::string& line : errorLines) sizer->Add(new wxStaticText(&dialog, wxID_ANY, ToWx(line)), 0, wxALL, border);
  auto* grid = new wxGrid(&dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
  FillPropertyGrid(*grid, columns, baseKeys);
  sizer->Add(grid, 1, wxEXPAND | wxALL, border);
  sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK), 0, wxEXPAND | wxALL, border);
  dialog.SetSizer(sizer);

  // Fit honours the minimum set just before it. The fitted size is then clipped in each dimension
  // to the display's client area, so a grid with many files scrolls inside a dialog that stays on
  // screen.
  dialog.SetMinSize(dialog.FromDIP(minimumSize));
  dialog.Fit();
  wxSize size = dialog.GetSize();
  size.DecTo(wxDisplay(&dialog).GetClientArea().GetSize());
  dialog.SetSize(size);
  dialog.Centre(wxBOTH);
}

}  // namespace Tarnwell
