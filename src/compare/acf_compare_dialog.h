#pragma once
#include <wx/dialog.h>

#include <cstddef>
#include <string>
#include <vector>

#include "compare/model/acf_compare_model.h"

class wxCheckBox;
class wxListCtrl;

namespace Tarnwell {

// "ACF Comparison  -  <n> differences": lists every key of two or more ACF files (flattened to
// "outer/inner" paths) with each file's value and its status, "Same", "Different" or "Missing",
// tints the rows that disagree, and with "Show differences only" ticked hides the "Same" rows
// (the title keeps counting every differing key). Opened by the built-in ACF viewer plugin;
// the caller shows it with ShowModal and deletes it.
class AcfCompareDialog : public wxDialog {
 public:
  // Reads the files at paths (names label the columns) before returning; a file that cannot be
  // read is reported in a "Load Failed" box at once and its keys count as missing.
  AcfCompareDialog(wxWindow* parent, const std::vector<std::string>& paths, const std::vector<std::string>& names);

  // Refills the list and the title from entries and fileCount, leaving out "Same" rows when
  // differencesOnly is set.
  void Populate(bool differencesOnly);

 private:
  void OnDifferencesOnly(wxCommandEvent& event);

  AcfEntries entries;
  size_t fileCount = 0;
  wxListCtrl* list = nullptr;
  wxCheckBox* differencesOnlyCheck = nullptr;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
