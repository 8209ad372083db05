/*
 * Builds the version comparison in the constructor: it reads one version record per path, in
 * order, then lays out their error lines and property columns at a size of 600 by 400.
 */
#include "compare/version_compare_dialog.h"

#include "compare/model/version_record.h"
#include "compare/property_compare_layout.h"

namespace Tarnwell {

VersionCompareDialog::VersionCompareDialog(wxWindow* parent, const std::vector<std::string>& paths)
    : wxDialog(parent, wxID_ANY, wxS("Version Compare"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER) {
  std::vector<VersionRecord> records;
  records.reserve(paths.size());
  for (const std::string& path : paths) records.push_back(ReadVersionRecord(path));
  LayOutPropertyCompareDialog(*this, ErrorLinesOf(records), PropertyColumnsOf(records), VersionGridBaseKeys(), wxSize(600, 400));
}

}  // namespace Tarnwell
