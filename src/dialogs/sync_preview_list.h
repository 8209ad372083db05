#pragma once
#include <wx/listctrl.h>

#include <array>
#include <vector>

#include "dialogs/model/sync_preview_model.h"

namespace Tarnwell {

// The plan list of "Sync Preview": a virtual report list whose row k shows rows[k] ("Action",
// "File", "Size", "Modified") on its action's background, so that a plan of a hundred
// thousand files opens at once.
class SyncPreviewList : public wxListCtrl {
 public:
  SyncPreviewList(wxWindow* parent, std::vector<SyncPreviewRow> rows);

 protected:
  wxString OnGetItemText(long item, long column) const override;
  wxItemAttr* OnGetItemAttr(long item) const override;

 private:
  // Widens the columns whose title or longest cells need more than their width.
  void WidenColumns();

  std::vector<SyncPreviewRow> rows;
  std::vector<wxItemAttr> attributes;  // one per row background, in the order first met
  std::vector<int> attributeOfRow;     // index into attributes, -1 for none
};

}  // namespace Tarnwell
