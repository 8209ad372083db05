#pragma once
#include <wx/dialog.h>

#include <memory>
#include <string>
#include <vector>

#include "dialogs/model/find_in_files.h"

class wxCheckBox;
class wxListEvent;
class wxStaticText;
class wxTextCtrl;

namespace Tarnwell {

class FindResultList;
class Launcher;

// "Find in Files": searches the given files line by line for a text or a regular expression
// and lists every matching line; activating a row opens its file with the desktop's default
// application. "Close" ends the modal loop with wxID_CLOSE; the window hands nothing back.
class FindInFilesDialog : public wxDialog {
 public:
  // Path i is shown under displayNames[i] (its path where displayNames is shorter). launcher
  // opens the files (null: the desktop's xdg-open).
  FindInFilesDialog(wxWindow* parent, const std::vector<std::string>& filePaths,
                    const std::vector<std::string>& displayNames, std::shared_ptr<Launcher> launcher = nullptr);
  ~FindInFilesDialog() override;

  // Replaces matches by the lines that match pattern; a regular expression that does not
  // compile says "Invalid regular expression." and leaves matches empty.
  void Search(const std::string& pattern, bool useRegex, bool caseSensitive);
  // Shows matches in the list and their summary below it.
  void FillResults();

 private:
  void OnSearch();
  void OnResultActivated(wxListEvent& event);

  wxTextCtrl* searchText = nullptr;
  wxCheckBox* regexCheck = nullptr;
  wxCheckBox* caseCheck = nullptr;
  FindResultList* resultList = nullptr;
  wxStaticText* statusText = nullptr;
  SearchedFiles files;
  std::vector<FindMatch> matches;  // row k of resultList shows matches[k]
  std::shared_ptr<Launcher> launcher;
};

}  // namespace Tarnwell
