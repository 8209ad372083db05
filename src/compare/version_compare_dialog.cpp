#include "compare/version_compare_dialog.h"

#include <wx/display.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "compare/model/version_record.h"
#include "compare/property_grid.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

constexpr int kBorder = 5;
const wxSize kMinimumSize(600, 400);

}  // namespace

VersionCompareDialog::VersionCompareDialog(wxWindow* parent, const std::vector<std::string>& paths)
    : wxDialog(parent, wxID_ANY, wxS("Version Compare"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER) {
  std::vector<VersionRecord> records;
  records.reserve(paths.size());
  for (const std::string& path : paths) records.push_back(ReadVersionRecord(path));

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  for (const VersionRecord& record : records)
    if (!record.error.empty())
      sizer->Add(new wxStaticText(this, wxID_ANY, ToWx(record.fileName + ": " + record.error)), 0, wxALL, FromDIP(kBorder));
  auto* grid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
  FillPropertyGrid(*grid, PropertyColumnsOf(records), VersionGridBaseKeys());
  sizer->Add(grid, 1, wxEXPAND | wxALL, FromDIP(kBorder));
  sizer->Add(CreateStdDialogButtonSizer(wxOK), 0, wxEXPAND | wxALL, FromDIP(kBorder));
  SetSizer(sizer);

  SetMinSize(FromDIP(kMinimumSize));
  Fit();
  // Many files or long values are scrolled in the grid rather than making the window larger
  // than the screen.
  wxSize size = GetSize();
  size.DecTo(wxDisplay(this).GetClientArea().GetSize());
  SetSize(size);
  Centre(wxBOTH);
}

}  // namespace Tarnwell
