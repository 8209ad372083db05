// The CSV/TSV comparison dialog's run, its grids and its export.
#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "compare/csv_comparison_dialog.h"
#include "compare/model/csv_comparison_export.h"
#include "compare/model/csv_comparison_model.h"
#include "compare/path_field.h"
#include "platform/gui/text_edge.h"
#include "viewer/wx_colour.h"
#include "platform/file_dialog_wildcard.h"

namespace Tarnwell {
namespace {

// The space wxGrid leaves around a column's widest text when it fits the column.
constexpr long kColumnTextMargin = 10;

// Skips deleting when there are no rows or columns. Both grids are emptied at the start of each
// run, so old results never mix with new ones.
void ClearGrid(wxGrid* grid) {
  if (grid->GetNumberRows() > 0) grid->DeleteRows(0, grid->GetNumberRows());
  if (grid->GetNumberCols() > 0) grid->DeleteCols(0, grid->GetNumberCols());
}

// StringToLines splits the text at line breaks, and GetTextBoxSize reports the widest line. A cell
// with several lines is therefore as wide as its longest line.
long TextWidth(const wxGrid& grid, wxDC& dc, const wxFont& font, const wxString& text) {
  wxArrayString lines;
  grid.StringToLines(text, lines);
  long width = 0;
  long height = 0;
  dc.SetFont(font);
  grid.GetTextBoxSize(dc, lines, &width, &height);
  return width;
}

// Fits every column to its label and its widest cells and keeps that as its minimum width, as
// wxGrid::AutoSizeColumns does, but measures only the cells WidestCellRows picks: measuring
// each cell of 100,000 rows froze the dialog for seconds.
void FitColumns(wxGrid* grid, const std::vector<CSVRow>& rows) {
  // One client DC on the grid window serves every measurement; the font is set again for each
  // text.
  wxClientDC dc(grid->GetGridWindow());
  for (int column = 0; column < grid->GetNumberCols(); ++column) {
    long width = TextWidth(*grid, dc, grid->GetLabelFont(), grid->GetColLabelValue(column));
    // The column label's width is the floor. Only the rows that WidestCellRows returns are
    // measured, at most kMeasuredCellsPerColumn per column.
    for (size_t r : WidestCellRows(rows, static_cast<size_t>(column), kMeasuredCellsPerColumn)) {
      const int row = static_cast<int>(r);
      width = std::max(width, TextWidth(*grid, dc, grid->GetCellFont(row, column), grid->GetCellValue(row, column)));
    }
    // A width of 0, such as an empty label with no measured text, falls back to the grid's default
    // column size. Otherwise, a text 90 pixels wide gives a column of 100 pixels.
    const int fitted = width > 0 ? static_cast<int>(width + kColumnTextMargin) : grid->GetDefaultColSize();
    // Also setting the minimal width stops the user from dragging the column narrower than its
    // fitted text.
    grid->SetColMinimalWidth(column, fitted);
    grid->SetColSize(column, fitted);
  }
}

}  // namespace

void CSVComparisonDialog::RunComparison() {
  // Both paths are refreshed from their fields before the emptiness check.
  TakePathFrom(file1Field, path1);
  TakePathFrom(file2Field, path2);
  // A missing path stops the run before anything is cleared, so the previous results stay on
  // screen.
  if (path1.empty() || path2.empty()) {
    wxMessageBox(ToWx(kMissingFilesMessage), ToWx(kMissingFilesCaption), wxOK | wxICON_ERROR);
    return;
  }
  // Inputs are disabled for the run and re-enabled at the end, whether it succeeds or fails. Close
  // and Export are not in the list.
  EnableInputs(false);
  ClearGrid(grid1);
  ClearGrid(grid2);
  // If the run fails, the grids stay empty and the status line keeps this prompt.
  statusLine->SetLabel(ToWx(kSelectTwoFilesStatus));

  // Gathers the delimiter index, the three check states and the tolerance text into one options
  // value. ApplyDialogOptions writes them into the comparator, which keeps them for later runs and
  // for the export's delimiter.
  ApplyDialogOptions({delimiterChoice->GetSelection(), hasHeadersCheck->GetValue(), ignoreCaseCheck->GetValue(),
                      trimWhitespaceCheck->GetValue(), FromWx(toleranceField->GetValue())},
                     comparator);
  // lastResult is replaced by every run that gets this far. After a failure its success is false,
  // so OnExport returns without writing.
  lastResult = comparator.Compare(path1, path2);
  if (lastResult.success) {
    ShowResults();
    exportButton->Enable();
  } else {
    wxMessageBox(ToWx(ComparisonFailedMessage(lastResult.errorMessage)), ToWx(kComparisonFailedCaption),
                 wxOK | wxICON_ERROR);
  }
  EnableInputs(true);
}

void CSVComparisonDialog::EnableInputs(bool enable) {
  for (wxWindow* control : std::initializer_list<wxWindow*>{
           file1Field, file2Field, browse1Button, browse2Button, compareButton, delimiterChoice, hasHeadersCheck,
           ignoreCaseCheck, trimWhitespaceCheck, toleranceField})
    control->Enable(enable);
}

void CSVComparisonDialog::ShowResults() {
  FillGrid(grid1, lastResult.rows1, lastResult.headers1);
  FillGrid(grid2, lastResult.rows2, lastResult.headers2);
  statusLine->SetLabel(ToWx(ComparisonSummary(lastResult)));
}

void CSVComparisonDialog::FillGrid(wxGrid* grid, const std::vector<CSVRow>& rows,
                                   const std::vector<std::string>& headers) {
  // With no columns, the grid stays as ClearGrid left it: no rows and no columns.
  const GridColumns columns = GridColumnsOf(rows, headers);
  if (columns.count == 0) return;
  // Batching holds back repaints until EndBatch, so filling thousands of cells does not redraw the
  // grid after each one.
  grid->BeginBatch();
  grid->AppendRows(static_cast<int>(rows.size()));
  grid->AppendCols(columns.count);
  for (int32_t i = 0; i < columns.count; ++i) grid->SetColLabelValue(i, ToWx(columns.labels[i]));
  const wxColour differing = ToWxColour(kDifferingCellColour);
  for (size_t r = 0; r < rows.size(); ++r) {
    const int row = static_cast<int>(r);
    bool multiLine = false;
    // A row with fewer values than the column count leaves its trailing cells blank and unshaded.
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const int column = static_cast<int>(c);
      grid->SetCellValue(row, column, ToWx(rows[r][c].value));
      if (rows[r][c].changed) grid->SetCellBackgroundColour(row, column, differing);
      multiLine = multiLine || rows[r][c].value.find('\n') != std::string::npos;
    }
    // A cell holding line breaks shows all its lines; other rows keep the default height.
    if (multiLine) grid->AutoSizeRow(row, false);
  }
  // Runs after every value is set, because FitColumns reads the text back from the grid's cells.
  FitColumns(grid, rows);
  grid->EndBatch();
  // Repaints once, with all values, colours and sizes in place.
  grid->ForceRefresh();
}

void CSVComparisonDialog::OnExport(wxCommandEvent&) {
  // Does nothing unless the last run succeeded.
  if (!lastResult.success) return;
  wxFileDialog picker(this, ToWx(kExportDialogTitle), wxString(), ToWx(kExportDefaultName), ToWx(GtkFileDialogWildcard(kExportWildcard)),
                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  // wxFD_OVERWRITE_PROMPT asks before an existing file is replaced. Cancel ends the export without
  // writing.
  if (picker.ShowModal() != wxID_OK) return;
  // Uses the delimiter that the comparator holds after the last run as the separator in the
  // exported file.
  const ExportOutcome outcome = ExportComparison(lastResult, comparator.delimiter, FromWx(picker.GetPath()));
  // Success and failure are both reported in one message box, with its icon chosen by
  // outcome.written.
  wxMessageBox(ToWx(outcome.message), ToWx(outcome.caption), wxOK | (outcome.written ? wxICON_INFORMATION : wxICON_ERROR));
}

}  // namespace Tarnwell
