/*
 * Builds the CSV/TSV comparison window and connects its buttons. The window has two file rows,
 * each with a Browse button and a label for the delimiter detected in the browsed file. Below them
 * are an options row whose starting values come from CsvDialogOptions, a status line, two
 * read-only grids in a vertical split, and an Export and Close row. Browsing stores the chosen
 * path and asks the dialog's comparator for its delimiter. The Compare button and the two-file
 * constructor both pass control to RunComparison. Export starts disabled, and Close and Escape
 * both end the dialog through the shared close handlers.
 */
#include "compare/csv_comparison_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "compare/close_handlers.h"
#include "compare/model/csv_comparison_model.h"
#include "platform/gui/text_edge.h"
#include "platform/file_dialog_wildcard.h"

namespace Tarnwell {
namespace {

// Starts with no rows or columns; each run adds them. Cells cannot be edited and default to white,
// so only cells given the differing colour stand out.
wxGrid* MakeResultGrid(wxWindow* parent) {
  auto* grid = new wxGrid(parent, wxID_ANY);
  grid->CreateGrid(0, 0);
  grid->EnableEditing(false);
  grid->SetDefaultCellBackgroundColour(*wxWHITE);
  return grid;
}

}  // namespace

// Maps each button id to its handler. The delimiter choice has no entry, so changing it takes
// effect only at the next comparison.
wxBEGIN_EVENT_TABLE(CSVComparisonDialog, wxDialog)
  EVT_BUTTON(CSVComparisonDialog::kBrowseFile1Id, CSVComparisonDialog::OnBrowseFile1)
  EVT_BUTTON(CSVComparisonDialog::kBrowseFile2Id, CSVComparisonDialog::OnBrowseFile2)
  EVT_BUTTON(CSVComparisonDialog::kCompareId, CSVComparisonDialog::OnCompare)
  EVT_BUTTON(CSVComparisonDialog::kExportId, CSVComparisonDialog::OnExport)
  EVT_BUTTON(wxID_CLOSE, CSVComparisonDialog::OnClose)
  EVT_CHAR_HOOK(CSVComparisonDialog::OnCharHook)
wxEND_EVENT_TABLE()

CSVComparisonDialog::CSVComparisonDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx(kCsvDialogTitle), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX) {
  BuildControls();
  // 1400 x 800 at first, but never larger than the screen's work area.
  wxSize size = FromDIP(wxSize(1400, 800));
  // DecTo shrinks each dimension separately. On a 1280 x 720 work area at 100% scale the dialog
  // becomes 1280 x 720; on a 1920 x 1080 work area it stays 1400 x 800.
  size.DecTo(wxDisplay(this).GetClientArea().GetSize());
  SetSize(size);
  Centre();
}

CSVComparisonDialog::CSVComparisonDialog(wxWindow* parent, const std::string& file1, const std::string& file2)
    : CSVComparisonDialog(parent) {
  path1 = file1;
  path2 = file2;
  file1Field->SetValue(ToWx(path1));
  file2Field->SetValue(ToWx(path2));
  Centre();
  // The comparison runs directly, without a Compare click. The options are still at their starting
  // values because the user cannot have changed them yet.
  RunComparison();
}

CSVComparisonDialog::~CSVComparisonDialog() = default;

void CSVComparisonDialog::BuildControls() {
  auto* sizer = new wxBoxSizer(wxVERTICAL);

  auto* filesBox = new wxStaticBoxSizer(wxVERTICAL, this, wxS("CSV Files"));
  // Controls inside a static box sizer are created as children of its box.
  wxWindow* filesParent = filesBox->GetStaticBox();
  // Assigns the caller's pointer members by reference, so each call fills in one file's field,
  // browse button and delimiter label.
  auto addFileRow = [&](const wxString& label, wxTextCtrl*& field, wxButton*& browse, int browseId,
                        wxStaticText*& delimiterLabel) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(filesParent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    field = new wxTextCtrl(filesParent, wxID_ANY);
    row->Add(field, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    browse = new wxButton(filesParent, browseId, wxS("Browse..."));
    row->Add(browse, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    // Wide enough for the longest delimiter text, so showing one moves nothing.
    delimiterLabel = new wxStaticText(filesParent, wxID_ANY, wxString());
    delimiterLabel->SetMinSize(delimiterLabel->GetTextExtent(ToWx(DetectedDelimiterText(';'))));
    row->Add(delimiterLabel, 0, wxALIGN_CENTER_VERTICAL);
    filesBox->Add(row, 0, wxEXPAND | wxALL, 5);
  };
  addFileRow(wxS("File 1:"), file1Field, browse1Button, kBrowseFile1Id, delimiter1Label);
  addFileRow(wxS("File 2:"), file2Field, browse2Button, kBrowseFile2Id, delimiter2Label);
  sizer->Add(filesBox, 0, wxEXPAND | wxALL, 5);

  auto* optionsBox = new wxStaticBoxSizer(wxHORIZONTAL, this, wxS("Comparison Options"));
  wxWindow* optionsParent = optionsBox->GetStaticBox();
  optionsBox->Add(new wxStaticText(optionsParent, wxID_ANY, wxS("Delimiter:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  delimiterChoice = new wxChoice(optionsParent, kDelimiterId);
  for (const std::string& label : DelimiterChoiceLabels()) delimiterChoice->Append(ToWx(label));
  // The first entry is selected at the start. ApplyDialogOptions decides what each index means
  // when a run reads the selection.
  delimiterChoice->SetSelection(0);
  optionsBox->Add(delimiterChoice, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
  auto addCheck = [&](const wxString& label, bool checked) {
    auto* check = new wxCheckBox(optionsParent, wxID_ANY, label);
    check->SetValue(checked);
    optionsBox->Add(check, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    return check;
  };
  // A default-constructed CsvDialogOptions supplies the starting check states and tolerance text,
  // so the controls start where the options model does.
  const CsvDialogOptions initial;
  hasHeadersCheck = addCheck(wxS("Has Headers"), initial.hasHeaders);
  ignoreCaseCheck = addCheck(wxS("Ignore Case"), initial.ignoreCase);
  trimWhitespaceCheck = addCheck(wxS("Trim Whitespace"), initial.trimWhitespace);
  optionsBox->Add(new wxStaticText(optionsParent, wxID_ANY, wxS("Tolerance %:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  toleranceField = new wxTextCtrl(optionsParent, wxID_ANY, ToWx(initial.toleranceText), wxDefaultPosition,
                                  wxSize(FromDIP(60), -1));
  optionsBox->Add(toleranceField, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
  compareButton = new wxButton(optionsParent, kCompareId, wxS("Compare"));
  optionsBox->Add(compareButton, 0, wxALIGN_CENTER_VERTICAL);
  sizer->Add(optionsBox, 0, wxEXPAND | wxALL, 5);

  // Shows the two-files prompt until a successful run replaces it with a summary. Each run resets
  // it to this prompt before comparing.
  statusLine = new wxStaticText(this, wxID_ANY, ToWx(kSelectTwoFilesStatus));
  wxFont statusFont = statusLine->GetFont();
  statusFont.SetPointSize(statusFont.GetPointSize() + 1);
  statusFont.SetWeight(wxFONTWEIGHT_BOLD);
  statusLine->SetFont(statusFont);
  sizer->Add(statusLine, 0, wxEXPAND | wxALL, 5);

  // Live update redraws both grids while the sash is being dragged.
  splitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxSP_LIVE_UPDATE);
  grid1 = MakeResultGrid(splitter);
  grid2 = MakeResultGrid(splitter);
  // Gravity 0.5 splits any change in the splitter's width equally between the two grids, and
  // neither pane can be dragged narrower than 200 DIP.
  splitter->SetSashGravity(0.5);
  splitter->SetMinimumPaneSize(FromDIP(200));
  splitter->SplitVertically(grid1, grid2);
  sizer->Add(splitter, 1, wxEXPAND | wxALL, 5);

  auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
  exportButton = new wxButton(this, kExportId, wxS("Export Results..."));
  // There is nothing to export until a run succeeds; RunComparison enables the button then.
  exportButton->Disable();
  buttonRow->Add(exportButton, 0);
  // The stretch spacer keeps Export at the left edge and pushes Close to the right.
  buttonRow->AddStretchSpacer();
  closeButton = new wxButton(this, wxID_CLOSE, wxS("Close"));
  buttonRow->Add(closeButton, 0);
  sizer->Add(buttonRow, 0, wxEXPAND | wxALL, 5);

  SetSizer(sizer);
}

void CSVComparisonDialog::OnBrowseFile1(wxCommandEvent&) {
  BrowseFor(file1Field, delimiter1Label, path1, kSelectFirstFileTitle);
}

void CSVComparisonDialog::OnBrowseFile2(wxCommandEvent&) {
  BrowseFor(file2Field, delimiter2Label, path2, kSelectSecondFileTitle);
}

void CSVComparisonDialog::BrowseFor(wxTextCtrl* field, wxStaticText* delimiterLabel, std::string& path,
                                    const char* title) {
  // wxFD_FILE_MUST_EXIST keeps the picker from returning a path that does not exist.
  wxFileDialog picker(this, ToWx(title), wxString(), wxString(), ToWx(GtkFileDialogWildcard(kCsvOpenWildcard)),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  // Cancel leaves the stored path, the field and the delimiter label unchanged.
  if (picker.ShowModal() != wxID_OK) return;
  path = FromWx(picker.GetPath());
  field->SetValue(ToWx(path));
  delimiterLabel->SetLabel(ToWx(DetectedDelimiterText(comparator.DetectDelimiter(path))));
}

void CSVComparisonDialog::OnCompare(wxCommandEvent&) { RunComparison(); }

// Uses the same handlers as the other compare windows, so both Close and Escape end the dialog
// with wxID_CLOSE.
void CSVComparisonDialog::OnClose(wxCommandEvent&) { OnCloseButton(*this); }

void CSVComparisonDialog::OnCharHook(wxKeyEvent& event) { CloseOnEscape(*this, event); }

}  // namespace Tarnwell
