#pragma once
#include <wx/listctrl.h>

#include <vector>

#include "dialogs/model/find_in_files.h"

namespace Tarnwell {

// The result list of "Find in Files": a virtual report list whose row k shows match k
// ("File", "Line", "Content"), so that a search with a million hits fills it at once.
class FindResultList : public wxListCtrl {
 public:
  // matches and files must outlive the list; ShowMatches tells it when they changed.
  FindResultList(wxWindow* parent, const std::vector<FindMatch>* matches, const SearchedFiles* files);

  // Shows as many rows as there are matches, drawn afresh.
  void ShowMatches();

 protected:
  wxString OnGetItemText(long item, long column) const override;

 private:
  const std::vector<FindMatch>* matches;
  const SearchedFiles* files;
};

}  // namespace Tarnwell
