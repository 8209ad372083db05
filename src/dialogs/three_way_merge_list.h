#pragma once
#include <wx/listctrl.h>

#include <vector>

#include "dialogs/model/three_way_merge_item.h"

namespace Tarnwell {

// The three-way folder merge's item list: a virtual report list whose row i shows item i's
// path, status and resolution on its state's colour, read from the items when drawn, so a
// list of many items fills at once.
class ThreeWayMergeList : public wxListView {
 public:
  // items must outlive the list.
  ThreeWayMergeList(wxWindow* parent, const std::vector<ThreeWayMergeItem>* items);

  // Shows every item afresh, with no row selected.
  void RefreshAll();

  // What the list draws in a row: the item's texts, and its state's background.
  wxString OnGetItemText(long item, long column) const override;
  wxItemAttr* OnGetItemAttr(long item) const override;

 private:
  const std::vector<ThreeWayMergeItem>* items;  // not owned
  mutable wxItemAttr rowAttr;                    // handed out for one row at a time
};

}  // namespace Tarnwell
