#pragma once
#include <wx/dialog.h>

#include <string>
#include <vector>

#include "analysis/csv_comparator.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxGrid;
class wxSplitterWindow;
class wxStaticText;
class wxTextCtrl;

namespace Tarnwell {

// "CSV/TSV Comparison": compares two delimited tables and shows them side by side in two
// read-only grids, the differing cells tinted, with a one-line summary; exports the comparison
// as one side-by-side delimited file. Everything runs on the user-interface thread; callers
// build it on their stack and show it with ShowModal.
class CSVComparisonDialog : public wxDialog {
 public:
  // Control ids of the dialog's event table; Close is wxID_CLOSE (5001).
  enum ControlId { kBrowseFile1Id = 7999, kBrowseFile2Id = 8000, kCompareId = 8001, kDelimiterId = 8002,
                   kExportId = 8004 };

  // An empty dialog: no files, no results, Export disabled.
  explicit CSVComparisonDialog(wxWindow* parent);
  // A dialog on two files, compared before the constructor returns (a failure message is
  // therefore shown before the dialog is).
  CSVComparisonDialog(wxWindow* parent, const std::string& file1, const std::string& file2);
  ~CSVComparisonDialog() override;

 private:
  void BuildControls();
  void OnBrowseFile1(wxCommandEvent& event);
  void OnBrowseFile2(wxCommandEvent& event);
  void OnCompare(wxCommandEvent& event);
  void OnExport(wxCommandEvent& event);
  void OnClose(wxCommandEvent& event);
  void OnCharHook(wxKeyEvent& event);

  // Lets the user pick an existing file for field; OK stores it in path and shows the file's
  // delimiter in delimiterLabel (the delimiter choice stays as it is).
  void BrowseFor(wxTextCtrl* field, wxStaticText* delimiterLabel, std::string& path, const char* title);
  // Compares the two fields' files with the option controls' values and shows the outcome.
  void RunComparison();
  void FillGrid(wxGrid* grid, const std::vector<CSVRow>& rows, const std::vector<std::string>& headers);
  void ShowResults();
  // The controls that a run disables while it lasts.
  void EnableInputs(bool enable);

  wxTextCtrl* file1Field = nullptr;
  wxTextCtrl* file2Field = nullptr;
  wxButton* browse1Button = nullptr;
  wxButton* browse2Button = nullptr;
  wxStaticText* delimiter1Label = nullptr;  // the delimiter detected in each browsed file
  wxStaticText* delimiter2Label = nullptr;
  wxButton* compareButton = nullptr;
  wxButton* closeButton = nullptr;
  wxButton* exportButton = nullptr;
  wxChoice* delimiterChoice = nullptr;
  wxCheckBox* hasHeadersCheck = nullptr;
  wxCheckBox* ignoreCaseCheck = nullptr;
  wxCheckBox* trimWhitespaceCheck = nullptr;
  wxTextCtrl* toleranceField = nullptr;
  wxSplitterWindow* splitter = nullptr;
  wxGrid* grid1 = nullptr;
  wxGrid* grid2 = nullptr;
  wxStaticText* statusLine = nullptr;
  CSVComparator comparator;  // its options, a detected delimiter too, last as long as the dialog
  // The byte paths behind the fields (a name that is not UTF-8 still works while its field is
  // left as the dialog filled it).
  std::string path1;
  std::string path2;
  CSVCompareResult lastResult;  // what the export writes; success false until a run succeeds

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
