// Find in files over the compared files (6048) and the two rule dialogs (6049, 6106).
#include <wx/dataview.h>
#include <wx/msgdlg.h>

#include "dialogs/find_in_files_dialog.h"
#include "dialogs/grammar_rules_dialog.h"
#include "dialogs/text_replacement_dialog.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/model/searchable_copies.h"
#include "mainwindow/results_model.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {

void MainFrame::OnFindInFiles(wxCommandEvent&) {
  // Copies of the rows and sources, taken before any dialog: a run completing under the
  // dialog replaces them. The sources are those the shown rows came from: while a run is in
  // progress lastSources already names the next run's.
  std::vector<ComparisonResult> rows;
  std::vector<SourceLocation> rowSources;
  if (resultsModel != nullptr) {
    wxDataViewItemArray items;
    resultsModel->GetResultItems(items);
    for (const wxDataViewItem& item : items)
      if (const ComparisonResult* row = resultsModel->GetResult(item)) rows.push_back(*row);
    rowSources = resultsModel->Sources();
  }
  SourceCopies copies(rowSources);  // fetched copies stay readable until the dialog has closed
  const SearchableCopies files = CollectSearchableCopies(rows, copies);
  if (files.filePaths.empty()) {
    wxMessageBox(ToWx(kNoFilesToSearchText), ToWx(kNoFilesToSearchTitle), wxOK | wxICON_INFORMATION, this);
    return;
  }
  FindInFilesDialog dialog(this, files.filePaths, files.displayNames, services.launcher);
  dialog.ShowModal();
}

void MainFrame::OnTextReplacementRules(wxCommandEvent&) {
  TextReplacementDialog dialog(this);
  dialog.ShowModal();
}

void MainFrame::OnGrammarRules(wxCommandEvent&) {
  GrammarRulesDialog dialog(this);
  dialog.ShowModal();
}

}  // namespace Tarnwell
