// Opening the selected row's versions in the viewer that suits the file kind (menu 6028).
#include <wx/msgdlg.h>

#include "cli/source_copies.h"
#include "compare/csv_comparison_dialog.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/model/command_context.h"
#include "mainwindow/model/file_opened_notice.h"
#include "mainwindow/model/open_selected_result.h"
#include "mainwindow/model/pdf_text_copies.h"
#include "mainwindow/model/result_notes.h"
#include "platform/gui/text_edge.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {

// Plans which viewer suits the selected row and shows it modally. With no selected row it does
// nothing.
void MainFrame::OnOpenSelectedResult(wxCommandEvent&) {
  CommandContext context = MakeCommandContext();
  if (!context.selected) return;
  // Declared first, so the providers and the copies they fetched outlive every viewer below.
  SourceCopies providers(context.lastRunSources);
  // The plan carries the row, the paths and labels of its versions from the last run's sources,
  // and the viewer kind that the switch below acts on.
  const OpenSelectedResultPlan plan = PlanOpenSelectedResult(*context.selected, context.lastRunSources, providers);

  switch (plan.viewer) {
    // CSV rows get a choice. Yes opens the table comparison on the first two paths only, No falls
    // back to the text viewer, and Cancel or closing the box does nothing.
    case ResultViewer::CsvOffer: {
      const int answer = wxMessageBox(ToWx(kCsvOfferText), ToWx(kCsvOfferTitle),
                                      wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
      if (answer == wxCANCEL) return;
      if (answer == wxYES) {
        CSVComparisonDialog dialog(this, plan.paths[0], plan.paths[1]);
        dialog.ShowModal();
        return;
      }
      ShowTextViewer(plan, context);
      return;
    }
    case ResultViewer::PdfText:
      ShowPdfText(plan);
      return;
    case ResultViewer::Text:
      ShowTextViewer(plan, context);
      return;
  }
}

// The viewer compares the text files from texts.ViewerPaths() rather than the PDFs, and the
// original PDF paths are passed on separately. texts is declared before viewer, so it lives until
// the dialog has closed.
void MainFrame::ShowPdfText(const OpenSelectedResultPlan& plan) {
  PdfTextCopies texts(plan.paths, plan.row.relativePath);
  NWayDiffViewerDialog viewer(this, texts.ViewerPaths(), plan.labels, PdfTextFileName(plan.row.relativePath), false);
  viewer.launcher = services.launcher;
  viewer.SetPdfSourcePaths(plan.paths);
  viewer.filesInLocalFolders.assign(plan.paths.size(), false);  // the panes show extracted text
  viewer.ShowModal();
}

// Announces the opened file to the collaboration session, then shows the N-way viewer with any
// notes stored for this session and relative path.
void MainFrame::ShowTextViewer(const OpenSelectedResultPlan& plan, CommandContext& context) {
  const std::string& relativePath = plan.row.relativePath;
  AnnounceFileOpened(context.collabSession, relativePath);
  NWayDiffViewerDialog viewer(this, plan.paths, plan.labels, relativePath, plan.row.isMinorDiff);
  viewer.launcher = services.launcher;
  viewer.filesInLocalFolders = plan.inLocalFolders;
  if (auto notes = LoadResultNotes(context.sessionManager, context.currentSessionName, relativePath)) {
    viewer.SetAnnotations(*notes);
  }
  viewer.ShowModal();
  // Runs after the modal viewer closes, so notes added or edited there are kept per session and
  // path. They are stored even when none were loaded.
  StoreResultNotes(context.sessionManager, context.currentSessionName, relativePath, viewer.annotations);
}

}  // namespace Tarnwell
