#pragma once
#include <wx/dialog.h>

#include <string>
#include <vector>

#include "analysis/xlsx/xlsx_workbook.h"
#include "compare/model/excel_compare_model.h"

class wxChoice;
class wxGrid;
class wxSizer;
class wxStaticText;
class wxTextCtrl;

namespace Tarnwell {

class ExcelSheetTable;

// "Excel Table Compare": one worksheet of each of two .xlsx workbooks side by side in two
// read-only grids, compared cell by cell by position (ClassifyCells): pink cells differ, amber
// cells exist on one side only, the first row is tinted as the header. Either file can be
// replaced through its "Browse..." button (which loads but does not compare); choosing a sheet
// compares at once when both workbooks hold sheets. Runs on the user-interface thread; the
// caller builds it on its stack and shows it with ShowModal, and Close ends it with 5001.
class ExcelCompareDialog : public wxDialog {
 public:
  // Control ids of the event table; Close is wxID_CLOSE (5001).
  enum ControlId { kBrowseFirstId = 11999, kBrowseSecondId = 12000, kCompareId = 12001,
                   kFirstSheetChoiceId = 12002, kSecondSheetChoiceId = 12003 };

  // Loads each non-empty path (UTF-8 bytes) and compares when both are given; a workbook that
  // fails to load shows "Load Failed" before the dialog is shown.
  ExcelCompareDialog(wxWindow* parent, const std::string& firstPathIn, const std::string& secondPathIn);
  ~ExcelCompareDialog() override;

 private:
  void CreateControls();
  wxSizer* CreateFileRow(wxWindow* panel, const wxString& label, wxTextCtrl*& pathField, wxChoice*& sheetChoice,
                         int browseId, int choiceId);
  wxGrid* CreateGrid(wxWindow* parent, ExcelSheetTable*& table);

  bool LoadWorkbook(int side);
  void FillSheetChoice(int side);
  void Compare();
  void FillGrid(wxGrid* grid, ExcelSheetTable* table, const XlsxSheet& sheet);
  void ClassifyCells(const XlsxSheet& first, const XlsxSheet& second);
  void ColourCells();
  void Browse(int side);

  void OnBrowseFirst(wxCommandEvent& event);
  void OnBrowseSecond(wxCommandEvent& event);
  void OnCompareButton(wxCommandEvent& event);
  void OnSheetChoice(wxCommandEvent& event);
  void OnClose(wxCommandEvent& event);

  XlsxWorkbook firstWorkbook;
  XlsxWorkbook secondWorkbook;
  std::string firstPath;
  std::string secondPath;
  int firstSheetIndex = 0;
  int secondSheetIndex = 0;
  std::vector<std::vector<CellStatus>> cellStatus;
  int differingCells = 0;
  int differingRows = 0;
  wxTextCtrl* firstPathField = nullptr;
  wxTextCtrl* secondPathField = nullptr;
  wxChoice* firstSheetChoice = nullptr;
  wxChoice* secondSheetChoice = nullptr;
  wxGrid* firstGrid = nullptr;
  wxGrid* secondGrid = nullptr;
  wxStaticText* statusLabel = nullptr;
  ExcelSheetTable* firstTable = nullptr;   // owned by firstGrid
  ExcelSheetTable* secondTable = nullptr;  // owned by secondGrid

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
