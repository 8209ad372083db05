/*
 * Shows one worksheet from each of two .xlsx workbooks in side-by-side grids and colours their
 * cells by a position-wise comparison. Each side keeps a path, a loaded XlsxWorkbook, a sheet
 * choice and a selected sheet index, picked by a side number where 1 means the first file and any
 * other value the second. Loading fills the sheet choice. Compare then copies the two selected
 * sheets into the grids' ExcelSheetTable objects, replaces the cellStatus that both tables read by
 * reference, and repaints. The constructor, the Compare button and a sheet change run Compare;
 * Browse only loads.
 */
#include "compare/excel_compare_dialog.h"

#include <wx/button.h>
#include <algorithm>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "compare/close_handlers.h"
#include "compare/excel_sheet_table.h"
#include "platform/gui/text_edge.h"
#include "platform/file_dialog_wildcard.h"

namespace Tarnwell {
namespace {

const wxSize kMinimumSize(1000, 650);
constexpr int kSheetChoiceWidth = 140;
constexpr int kMinimumPaneSize = 200;
constexpr int kCellMargin = 14;

wxFont BoldFont(wxWindow* window) {
  wxFont font = window->GetFont();
  font.SetWeight(wxFONTWEIGHT_BOLD);
  return font;
}

}  // namespace

wxBEGIN_EVENT_TABLE(ExcelCompareDialog, wxDialog)
  EVT_BUTTON(ExcelCompareDialog::kBrowseFirstId, ExcelCompareDialog::OnBrowseFirst)
  EVT_BUTTON(ExcelCompareDialog::kBrowseSecondId, ExcelCompareDialog::OnBrowseSecond)
  EVT_BUTTON(ExcelCompareDialog::kCompareId, ExcelCompareDialog::OnCompareButton)
  EVT_CHOICE(ExcelCompareDialog::kFirstSheetChoiceId, ExcelCompareDialog::OnSheetChoice)
  EVT_CHOICE(ExcelCompareDialog::kSecondSheetChoiceId, ExcelCompareDialog::OnSheetChoice)
  EVT_BUTTON(wxID_CLOSE, ExcelCompareDialog::OnClose)
wxEND_EVENT_TABLE()

ExcelCompareDialog::ExcelCompareDialog(wxWindow* parent, const std::string& firstPathIn,
                                       const std::string& secondPathIn)
    : wxDialog(parent, wxID_ANY, wxS("Excel Table Compare"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX) {
  CreateControls();
  if (!firstPathIn.empty()) {
    firstPathField->ChangeValue(ToWx(firstPathIn));
    firstPath = firstPathIn;
    LoadWorkbook(1);
  }
  if (!secondPathIn.empty()) {
    secondPathField->ChangeValue(ToWx(secondPathIn));
    secondPath = secondPathIn;
    LoadWorkbook(2);
  }
  // Comparing needs both paths, and Compare still returns early if either workbook holds no
  // sheets.
  if (!firstPathIn.empty() && !secondPathIn.empty()) Compare();
  Centre(wxBOTH);
}

ExcelCompareDialog::~ExcelCompareDialog() = default;

void ExcelCompareDialog::CreateControls() {
  auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  // CreateFileRow stores the new text field and sheet choice into the member pointers passed by
  // reference, so the handlers can reach each row's controls later.
  sizer->Add(CreateFileRow(panel, wxS("File 1:"), firstPathField, firstSheetChoice, kBrowseFirstId,
                           kFirstSheetChoiceId),
             0, wxEXPAND | wxALL, FromDIP(6));
  sizer->Add(CreateFileRow(panel, wxS("File 2:"), secondPathField, secondSheetChoice, kBrowseSecondId,
                           kSecondSheetChoiceId),
             0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(6));

  auto* actions = new wxBoxSizer(wxHORIZONTAL);
  auto* compare = new wxButton(panel, kCompareId, wxS("Compare"));
  compare->SetFont(BoldFont(panel));
  actions->Add(compare, 0, wxRIGHT, FromDIP(16));
  statusLabel = new wxStaticText(panel, wxID_ANY, wxString());
  actions->Add(statusLabel, 0, wxALIGN_CENTER_VERTICAL);
  actions->AddStretchSpacer();
  actions->Add(new wxStaticText(panel, wxID_ANY, wxS("Pink = different  |  Amber = absent in other")), 0,
               wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(8));
  actions->Add(new wxButton(panel, wxID_CLOSE, wxS("Close")), 0);
  sizer->Add(actions, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(6));

  auto* splitter = new wxSplitterWindow(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_LIVE_UPDATE | wxSP_3D);
  splitter->SetMinimumPaneSize(FromDIP(kMinimumPaneSize));
  // Both tables are built over the same cellStatus member, so one classification colours both
  // grids.
  firstGrid = CreateGrid(splitter, firstTable);
  secondGrid = CreateGrid(splitter, secondTable);
  splitter->SplitVertically(firstGrid, secondGrid);
  // Gravity 0.5 gives each grid half of any change in the dialog's width.
  splitter->SetSashGravity(0.5);
  sizer->Add(splitter, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(4));
  panel->SetSizer(sizer);

  auto* outer = new wxBoxSizer(wxVERTICAL);
  outer->Add(panel, 1, wxEXPAND);
  SetSizer(outer);
  // After the sizer, which would otherwise set its own smaller minimum.
  SetMinSize(FromDIP(kMinimumSize));
  Fit();
}

wxSizer* ExcelCompareDialog::CreateFileRow(wxWindow* panel, const wxString& label, wxTextCtrl*& pathField,
                                           wxChoice*& sheetChoice, int browseId, int choiceId) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* caption = new wxStaticText(panel, wxID_ANY, label);
  caption->SetFont(BoldFont(panel));
  row->Add(caption, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(4));
  pathField = new wxTextCtrl(panel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  row->Add(pathField, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(4));
  row->Add(new wxButton(panel, browseId, wxS("Browse...")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(8));
  row->Add(new wxStaticText(panel, wxID_ANY, wxS("Sheet:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(4));
  sheetChoice = new wxChoice(panel, choiceId);
  sheetChoice->SetMinSize(wxSize(FromDIP(kSheetChoiceWidth), -1));
  row->Add(sheetChoice, 0, wxALIGN_CENTER_VERTICAL);
  return row;
}

// The grid owns the table because the second SetTable argument is true, and deletes it. The table
// pointer is returned through the reference so FillGrid can feed it sheets.
wxGrid* ExcelCompareDialog::CreateGrid(wxWindow* parent, ExcelSheetTable*& table) {
  auto* grid = new wxGrid(parent, wxID_ANY);
  table = new ExcelSheetTable(cellStatus);
  grid->SetTable(table, true, wxGrid::wxGridSelectCells);
  grid->SetDefaultCellFont(wxFont(wxFontInfo(9).Family(wxFONTFAMILY_TELETYPE)));
  grid->EnableEditing(false);
  return grid;
}

// On failure the workbook's error message is shown, false is returned and the sheet choice is left
// as it was.
bool ExcelCompareDialog::LoadWorkbook(int side) {
  XlsxWorkbook& workbook = side == 1 ? firstWorkbook : secondWorkbook;
  if (!workbook.Load(side == 1 ? firstPath : secondPath)) {
    wxMessageBox(ToWx(workbook.errorMessage), wxS("Load Failed"), wxOK | wxICON_ERROR, this);
    return false;
  }
  FillSheetChoice(side);
  return true;
}

// Lists every sheet name in order and selects the first. For a workbook without sheets the choice
// ends empty and the side's index keeps its old value, which Compare never reads because it
// returns early on an empty workbook.
void ExcelCompareDialog::FillSheetChoice(int side) {
  const XlsxWorkbook& workbook = side == 1 ? firstWorkbook : secondWorkbook;
  wxChoice* choice = side == 1 ? firstSheetChoice : secondSheetChoice;
  choice->Clear();
  for (const XlsxSheet& sheet : workbook.sheets) choice->Append(ToWx(sheet.name));
  if (workbook.sheets.empty()) return;
  (side == 1 ? firstSheetIndex : secondSheetIndex) = 0;
  choice->SetSelection(0);  // sends no event, so nothing is compared
}

void ExcelCompareDialog::Compare() {
  // Until both workbooks have sheets the grids keep their last contents.
  if (firstWorkbook.sheets.empty() || secondWorkbook.sheets.empty()) return;
  // An out-of-range index falls back to the first sheet. GetSelection gives -1 when nothing is
  // selected, and a reloaded workbook may have fewer sheets than the remembered index: for
  // example, index 3 into a two-sheet workbook becomes 0.
  if (firstSheetIndex < 0 || static_cast<size_t>(firstSheetIndex) >= firstWorkbook.sheets.size()) firstSheetIndex = 0;
  if (secondSheetIndex < 0 || static_cast<size_t>(secondSheetIndex) >= secondWorkbook.sheets.size())
    secondSheetIndex = 0;
  const XlsxSheet& first = firstWorkbook.sheets[firstSheetIndex];
  const XlsxSheet& second = secondWorkbook.sheets[secondSheetIndex];

  // Batching holds back repaints while both tables change size and contents, until the new
  // classification is in place.
  firstGrid->BeginBatch();
  secondGrid->BeginBatch();
  FillGrid(firstGrid, firstTable, first);
  FillGrid(secondGrid, secondTable, second);
  // The new cellStatus must be stored before ColourCells repaints, since both tables read it
  // through GetAttr as each cell is drawn.
  ClassifyCells(first, second);
  ColourCells();
  firstGrid->EndBatch();
  secondGrid->EndBatch();

  statusLabel->SetLabel(ToWx(ExcelCompareSummary(first.cells.size(), second.cells.size(), differingCells, differingRows)));
  // The summary text can change length, so the sizers are laid out again.
  Layout();
}

// ShowSheet receives a copy of sheet, so the grid keeps its cells even after the workbook is
// loaded again.
void ExcelCompareDialog::FillGrid(wxGrid* grid, ExcelSheetTable* table, const XlsxSheet& sheet) {
  table->ShowSheet(sheet);
  // The cell font is fixed-pitch, so the text with the most characters is the widest one.
  wxClientDC dc(grid->GetGridWindow());
  dc.SetFont(grid->GetDefaultCellFont());
  const std::vector<std::string> longest = LongestTextPerColumn(sheet);
  const int margin = grid->FromDIP(kCellMargin);
  // Each column gets the wider of its longest text and its label, plus the margin. For example, a
  // longest text 70 pixels wide under a 20-pixel label gets 70 plus the 14-DIP margin.
  for (size_t c = 0; c < longest.size(); ++c) {
    int width = std::max(dc.GetTextExtent(ToWx(longest[c])).GetWidth(),
                         dc.GetTextExtent(grid->GetColLabelValue(static_cast<int>(c))).GetWidth());
    grid->SetColSize(static_cast<int>(c), width + margin);
  }
}

// The qualified call reaches the free Tarnwell::ClassifyCells, not this member. The move assigns
// into the same cellStatus object, so the references held by both tables stay valid and see the
// new statuses.
void ExcelCompareDialog::ClassifyCells(const XlsxSheet& first, const XlsxSheet& second) {
  CellClassification result = Tarnwell::ClassifyCells(first, second);
  cellStatus = std::move(result.cellStatus);
  differingCells = result.differingCells;
  differingRows = result.differingRows;
}

void ExcelCompareDialog::ColourCells() {
  // The tables colour every cell from cellStatus as it is drawn; the grids only repaint.
  firstGrid->ForceRefresh();
  secondGrid->ForceRefresh();
}

// Cancelling keeps the current path and workbook. A picked file is shown and loaded, but nothing
// is compared until the Compare button or a sheet change.
void ExcelCompareDialog::Browse(int side) {
  wxFileDialog dialog(this, wxS("Open Excel File"), wxString(), wxString(),
                      ToWx(GtkFileDialogWildcard("Excel files (*.xlsx)|*.xlsx|All files (*.*)|*.*")), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return;
  std::string& path = side == 1 ? firstPath : secondPath;
  path = FromWx(dialog.GetPath());
  (side == 1 ? firstPathField : secondPathField)->ChangeValue(ToWx(path));
  LoadWorkbook(side);
}

void ExcelCompareDialog::OnBrowseFirst(wxCommandEvent&) { Browse(1); }

void ExcelCompareDialog::OnBrowseSecond(wxCommandEvent&) { Browse(2); }

void ExcelCompareDialog::OnCompareButton(wxCommandEvent&) {
  if (firstPath.empty() || secondPath.empty()) {
    wxMessageBox(wxS("Please select both files first."), wxS("Missing Files"), wxOK | wxICON_WARNING, this);
    return;
  }
  // A choice with nothing selected gives -1, which Compare turns into 0.
  firstSheetIndex = firstSheetChoice->GetSelection();
  secondSheetIndex = secondSheetChoice->GetSelection();
  Compare();
}

// One handler serves both choices, so both selections are read again; the comparison runs only
// when both workbooks hold sheets.
void ExcelCompareDialog::OnSheetChoice(wxCommandEvent&) {
  firstSheetIndex = firstSheetChoice->GetSelection();
  secondSheetIndex = secondSheetChoice->GetSelection();
  if (!firstWorkbook.sheets.empty() && !secondWorkbook.sheets.empty()) Compare();
}

void ExcelCompareDialog::OnClose(wxCommandEvent&) { OnCloseButton(*this); }

}  // namespace Tarnwell
