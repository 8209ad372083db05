// The two similarity search commands: Find Similar Files (6037) and Find All Duplicates (6038).
#include "compare/model/similarity/similarity_search_model.h"
#include "compare/similarity_search_dialog.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/model/similarity_target.h"

namespace Tarnwell {

// Opens the dialog in find-similar mode with the window's launcher. When a result row is selected,
// its file is preset as the target.
void MainFrame::OnFindSimilarFiles(wxCommandEvent&) {
  SimilaritySearchDialog dialog(this, kFindSimilarMode);
  dialog.UseDesktop(services.launcher, nullptr);
  if (const ComparisonResult* row = GetSelectedResult()) dialog.SetTargetFile(SimilarityTargetOf(*row));
  dialog.ShowModal();
}

// Duplicate mode gets no preset target, unlike Find Similar Files.
void MainFrame::OnFindAllDuplicates(wxCommandEvent&) {
  SimilaritySearchDialog dialog(this, kFindDuplicatesMode);
  dialog.UseDesktop(services.launcher, nullptr);
  dialog.ShowModal();
}

}  // namespace Tarnwell
