// The notes and the PDF sources that the opener hands the viewer before showing it.
#include <wx/collpane.h>
#include <wx/listbox.h>

#include "platform/gui/text_edge.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {

void NWayDiffViewerDialog::SetAnnotations(const std::vector<HunkAnnotation>& notes) {
  annotations = notes;
  if (notesList == nullptr) return;
  notesList->Clear();
  for (const HunkAnnotation& note : annotations) {
    notesList->Append(ToWx("Diff " + std::to_string(note.hunkIndex + 1) + ": " + note.text));
  }
  if (!annotations.empty()) {
    notesPane->Expand();
    Layout();
  }
}

void NWayDiffViewerDialog::SetPdfSourcePaths(const std::vector<std::string>& paths) { pdfSourcePaths = paths; }

}  // namespace Tarnwell
