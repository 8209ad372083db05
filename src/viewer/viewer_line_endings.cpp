// The line-ending question asked once over the finished window: view normalised or fix on disk.
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include "platform/gui/text_edge.h"
#include "viewer/model/line_ending_check.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {

// Nothing is asked unless some pair of sources differs only in line endings.
void NWayDiffViewerDialog::CheckLineEndingDifferences() {
  const auto pair = FindLineEndingOnlyPair(SourceContents());
  if (!pair) return;
  // Fixing on disk is offered only when every source to be rewritten lies in a local folder.
  // Otherwise the status line explains why the question is not offered.
  if (!AllInLocalFolders(SourcesToNormalize(SourceContents(), *pair), filesInLocalFolders)) {
    // Only the program's copy would change: the question is not offered.
    if (statusLabel != nullptr) statusLabel->SetLabel(ToWx(kOnlyLocalFilesFixable));
    return;
  }
  wxMessageDialog question(this, ToWx(LineEndingDifferenceMessage()), wxS("Line Ending Difference Auto-Detected"),
                           wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
  question.SetYesNoLabels(wxS("Fix Files on Disk"), wxS("Just View Normalized"));
  // Yes rewrites the files on disk and returns. Any other answer switches the view to normalised
  // line endings.
  if (question.ShowModal() == wxID_YES) return FixLineEndingsOnDisk(*pair);
  // The checkbox is kept in step with the option before the view is refreshed.
  if (normalizeLineEndsCheck != nullptr) normalizeLineEndsCheck->SetValue(true);
  options.normalizeLineEnds = true;
  RefreshView();
}

// Sources whose index is out of range or whose path is empty are skipped and do not count as
// failures. A single failed rewrite shows the error and leaves the panes unreloaded.
void NWayDiffViewerDialog::FixLineEndingsOnDisk(std::pair<size_t, size_t> pair) {
  bool allRewritten = true;
  for (size_t source : SourcesToNormalize(SourceContents(), pair))
    if (source < filePaths.size() && !filePaths[source].empty() && !RewriteWithUnixLineEndings(filePaths[source]))
      allRewritten = false;
  if (!allRewritten) {
    wxMessageBox(wxS("Failed to normalize some files."), wxS("Error"), wxOK | wxICON_ERROR, nullptr);
    return;
  }
  wxMessageBox(wxS("Files normalized successfully!"), wxS("Success"), wxOK | wxICON_INFORMATION, nullptr);
  // On success every pane is reloaded from disk, so the comparison reruns on the rewritten files.
  for (size_t i = 0; i < filePaths.size(); ++i) LoadTextPane(i, filePaths[i]);
  RunComparison();
}

}  // namespace Tarnwell
