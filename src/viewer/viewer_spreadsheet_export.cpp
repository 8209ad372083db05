// The "Export to Spreadsheet..." button: the panes side by side in a CSV file.
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "analysis/line_record.h"
#include "core/logger.h"
#include "platform/atomic_file.h"
#include "platform/gui/text_edge.h"
#include "platform/pane_text.h"
#include "viewer/nway_diff_viewer_dialog.h"
#include "platform/file_dialog_wildcard.h"

namespace Tarnwell {
namespace {

// The lines the control holds now, edits included, turned back from the pane's text form by
// PaneText::FromPane and then cut by SplitLines.
std::vector<std::string> DisplayLinesOf(const wxTextCtrl& text) {
  return SplitLines(PaneText::FromPane(FromWx(text.GetValue())));
}

}  // namespace

// One column per pane that has a text control, in pane order, with the merge result added last
// only while the merge pane is shown.
std::vector<ExportColumn> NWayDiffViewerDialog::ExportColumns() const {
  std::vector<ExportColumn> columns;
  for (const SourcePane& pane : sourcePanes) {
    if (pane.text == nullptr) continue;
    const std::string header = pane.header != nullptr ? FromWx(pane.header->GetLabel()) : std::string();
    // The index passed is the number of columns so far, so a pane skipped for having no text
    // control leaves no gap: if pane 0 is skipped, pane 1 is named with index 0.
    columns.push_back({ExportColumnName(header, columns.size()), DisplayLinesOf(*pane.text)});
  }
  if (mergeShown && mergeText != nullptr) columns.push_back({kMergeResultColumn, DisplayLinesOf(*mergeText)});
  return columns;
}

// Columns are gathered before the save dialog opens, so when there is nothing to export the user
// is told so and never asked for a path; the CSV text is built only after a path is chosen.
void NWayDiffViewerDialog::ExportCsv() {
  const std::vector<ExportColumn> columns = ExportColumns();
  if (columns.empty()) {
    wxMessageBox(ToWx(kNothingToExportText), ToWx(kNothingToExportCaption), wxOK | wxICON_INFORMATION, nullptr);
    return;
  }
  wxFileDialog chooser(this, ToWx(kExportPrompt), wxString(), ToWx(kExportDefaultFile), ToWx(GtkFileDialogWildcard(kExportWildcard)),
                       wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (chooser.ShowModal() != wxID_OK) return;
  const std::string path = FromWx(chooser.GetPath());

  const SpreadsheetExport exported = BuildSpreadsheetExport(columns);
  std::string error;
  // The error detail goes to the log only; the user sees the shorter failure text for the path.
  if (!WriteFileAtomically(path, exported.text, &error)) {
    Logger::Instance().Warning("NWayDiffViewerDialog: cannot export to " + path + ": " + error);
    wxMessageBox(ToWx(ExportFailedText(path)), ToWx(kExportFailedCaption), wxOK | wxICON_ERROR, nullptr);
    return;
  }
  const int answer = wxMessageBox(ToWx(ExportCompleteText(exported.rows, path)), ToWx(kExportCompleteCaption),
                                  wxYES_NO | wxICON_INFORMATION, nullptr);
  // Without a launcher, answering Yes does nothing more.
  if (answer == wxYES && launcher != nullptr) launcher->OpenFile(path);
}

// The find and print buttons are optional, but the export button is used unchecked, so it must
// exist by now. The first search and each repeat go to the same OnFindNext handler.
void NWayDiffViewerDialog::BindOutputHandlers() {
  if (findButton != nullptr) findButton->Bind(wxEVT_BUTTON, &NWayDiffViewerDialog::OnFindButton, this);
  if (printButton != nullptr) printButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PrintReport(); });
  exportButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ExportCsv(); });
  Bind(wxEVT_FIND, &NWayDiffViewerDialog::OnFindNext, this);
  Bind(wxEVT_FIND_NEXT, &NWayDiffViewerDialog::OnFindNext, this);
  Bind(wxEVT_FIND_CLOSE, &NWayDiffViewerDialog::OnFindClose, this);
}

}  // namespace Tarnwell
