/*
 * Reads one MediaRecord per path, in order. It hands their error lines, per-file property columns
 * and the fixed MediaGridBaseKeys rows to LayOutPropertyCompareDialog, together with a 640 by 420
 * size.
 */
#include "compare/media_compare_dialog.h"

#include "compare/media_record.h"
#include "compare/property_compare_layout.h"

namespace Tarnwell {

MediaCompareDialog::MediaCompareDialog(wxWindow* parent, const std::vector<std::string>& paths)
    : wxDialog(parent, wxID_ANY, wxS("Media Compare"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER) {
  std::vector<MediaRecord> records;
  records.reserve(paths.size());
  for (const std::string& path : paths) records.push_back(ReadMediaRecord(path));
  LayOutPropertyCompareDialog(*this, ErrorLinesOf(records), PropertyColumnsOf(records), MediaGridBaseKeys(), wxSize(640, 420));
}

}  // namespace Tarnwell
