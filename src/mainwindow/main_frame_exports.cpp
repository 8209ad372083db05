// The exports of a run's rows, the folder compare report and the filter list's editor.
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "cli/collab_session.h"
#include "dialogs/filter_dialog.h"
#include "engine/report_exporter.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/model/result_exports.h"
#include "platform/gui/text_edge.h"
#include "platform/file_dialog_wildcard.h"

namespace Tarnwell {
namespace {

// The save-file dialog of an export; empty when the user did not choose a file.
std::string AskSavePath(wxWindow* parent, const char* title, const char* defaultName, const char* wildcard) {
  // The wildcard is passed through GtkFileDialogWildcard first. wxFD_OVERWRITE_PROMPT makes the
  // dialog itself confirm replacing an existing file, so no caller asks a second time.
  wxFileDialog dialog(parent, ToWx(title), wxString(), ToWx(defaultName), ToWx(GtkFileDialogWildcard(wildcard)),
                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  // Cancel gives the empty string, and every caller reads that as "stop here".
  if (dialog.ShowModal() != wxID_OK) return {};
  return FromWx(dialog.GetPath());
}

// The report's options: the four kinds of rows and whether the browser opens the file.
struct ReportChoice {
  // Filled from the first four boxes in dialog order: differences, identical, orphans, minor.
  ReportCategories categories;
  // Starts true, like its box, which is ticked when the dialog opens.
  bool openInBrowser = true;
};

// Every box starts ticked. On OK the states are copied into choice and true is returned; on Cancel
// choice is left untouched and false is returned.
bool AskReportChoice(wxWindow* parent, ReportChoice& choice) {
  wxDialog dialog(parent, wxID_ANY, ToWx(kReportDialogTitle), wxDefaultPosition, wxDefaultSize,
                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(&dialog, wxID_ANY, wxS("Include in report:")), 0, wxALL, 10);
  // Each box is appended below the previous one, so the order of the addBox calls is the order on
  // screen.
  auto addBox = [&](const wxString& label) {
    auto* box = new wxCheckBox(&dialog, wxID_ANY, label);
    box->SetValue(true);
    sizer->Add(box, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    return box;
  };
  wxCheckBox* differences = addBox(wxS("Files with differences"));
  wxCheckBox* identical = addBox(wxS("Identical files"));
  wxCheckBox* orphans = addBox(wxS("Orphans (only in one source)"));
  wxCheckBox* minor = addBox(wxS("Minor differences (whitespace / line endings)"));
  // The line separates the row categories from the browser option below it.
  sizer->Add(new wxStaticLine(&dialog), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  wxCheckBox* browser = addBox(wxS("Open report in browser when done"));
  sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
  dialog.SetSizerAndFit(sizer);
  // The minimum width of 340 DIP is set after the first fit, and the second Fit widens the dialog
  // to it. The height of -1 leaves the height to the sizer.
  dialog.SetMinSize(wxSize(dialog.FromDIP(340), -1));
  dialog.Fit();
  if (dialog.ShowModal() != wxID_OK) return false;
  // The brace list is positional, so its order must match the member order of ReportCategories.
  choice.categories = {differences->GetValue(), identical->GetValue(), orphans->GetValue(), minor->GetValue()};
  choice.openInBrowser = browser->GetValue();
  return true;
}

}  // namespace

// The command stays enabled only while no run is in progress.
void MainFrame::OnUpdateLastRunCommand(wxUpdateUIEvent& event) { event.Enable(!running); }

// The checks run in this order: running, no rows, save path, write. Each format's ExportTexts
// supplies the dialog texts, the writer and both messages. The writer always gets allResults and
// lastSources.
void MainFrame::ExportResults(ExportFormat format) {
  if (running) return;
  if (allResults.empty()) {
    wxMessageBox(ToWx(kNoResultsToExportText), ToWx(kNoResultsToExportTitle), wxOK | wxICON_INFORMATION);
    return;
  }
  const ExportTexts& texts = ExportTextsOf(format);
  const std::string path = AskSavePath(this, texts.dialogTitle, texts.defaultFileName, texts.wildcard);
  if (path.empty()) return;
  if (texts.write(allResults, lastSources, path)) {
    wxMessageBox(ToWx(texts.successText), ToWx(kExportSucceededTitle), wxOK | wxICON_INFORMATION);
  } else {
    wxMessageBox(ToWx(texts.failureText), ToWx(kExportFailedTitle), wxOK | wxICON_ERROR);
  }
}

void MainFrame::OnExportCsv(wxCommandEvent&) { ExportResults(ExportFormat::Csv); }

void MainFrame::OnExportHtml(wxCommandEvent&) { ExportResults(ExportFormat::Html); }

void MainFrame::OnExportJson(wxCommandEvent&) { ExportResults(ExportFormat::Json); }

// The rows are filtered by the chosen categories before any file is asked for. With only
// "Identical files" ticked and every row differing, rows is empty, so the user sees the
// nothing-to-report box and never a save dialog.
void MainFrame::OnFolderCompareReport(wxCommandEvent&) {
  if (running) return;
  if (allResults.empty()) {
    wxMessageBox(ToWx(kNoReportResultsText), ToWx(kNoReportResultsTitle), wxOK | wxICON_INFORMATION);
    return;
  }
  ReportChoice choice;
  if (!AskReportChoice(this, choice)) return;
  const std::vector<ComparisonResult> rows = SelectReportRows(allResults, choice.categories);
  if (rows.empty()) {
    wxMessageBox(ToWx(kNothingToReportText), ToWx(kNothingToReportTitle), wxOK | wxICON_INFORMATION);
    return;
  }
  const std::string path = AskSavePath(this, kSaveReportTitle, kReportFileName, kHtmlWildcard);
  if (path.empty()) return;
  if (!ReportExporter::ExportHtml(rows, lastSources, path)) {
    wxMessageBox(ToWx(kReportFailedText), ToWx(kExportFailedTitle), wxOK | wxICON_ERROR);
    return;
  }
  // The saved file is opened as a file URL built by wxFileName::FileNameToURL, and the busy cursor
  // lasts only while OpenUrl runs. The saved box is skipped on this path.
  if (choice.openInBrowser) {
    wxBusyCursor busy;
    services.launcher->OpenUrl(FromWx(wxFileName::FileNameToURL(wxFileName(ToWx(path)))));
    return;
  }
  // The count shown is the filtered row count, not allResults.size().
  wxMessageBox(ToWx(ReportSavedText(path, rows.size())), ToWx(kReportSavedTitle), wxOK | wxICON_INFORMATION);
}

// The filters are replaced only on OK. The box reports how many filters there are and whether
// results exist.
void MainFrame::OnEditFilters(wxCommandEvent&) {
  FilterDialog dialog(this, options.filters);
  if (dialog.ShowModal() != wxID_OK) return;
  options.filters = dialog.GetFilters();
  wxMessageBox(ToWx(FilterUpdatedText(options.filters.size(), !allResults.empty())), ToWx(kFiltersTitle),
               wxOK | wxICON_INFORMATION);
  // The message is sent only with a connected session, and it carries the number of rows shown
  // now.
  if (collabSession && collabSession->IsConnected()) collabSession->Send(FilterChangedMessage(shownResults.size()));
}

}  // namespace Tarnwell
