// Copying a difference band's rows from one pane into its neighbour (the gutter arrows).
#include <wx/textctrl.h>

#include "platform/gui/text_edge.h"
#include "viewer/model/gutter_geometry.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {
namespace {

// GetLineText returns each line without its line feed, so the lines passed to HunkCopyEdits carry
// none.
std::vector<std::string> LinesOf(const wxTextCtrl* control) {
  std::vector<std::string> lines;
  for (int i = 0; i < control->GetNumberOfLines(); ++i) lines.push_back(FromWx(control->GetLineText(i)));
  return lines;
}

}  // namespace

// HunkCopyEdits works out the row edits from both panes' whole texts. An edit either appends a
// line at the end, after a leading line feed so it starts a new line, or replaces an existing
// row's text and keeps that row's line ending.
void NWayDiffViewerDialog::CopyHunkLines(wxTextCtrl* source, wxTextCtrl* target, int startRow, int rowCount) {
  const std::vector<HunkRowEdit> edits = HunkCopyEdits(LinesOf(source), LinesOf(target), startRow, rowCount);
  for (const HunkRowEdit& edit : edits) {
    if (edit.append) {
      target->AppendText(wxS("\n") + ToWx(edit.text));
      continue;
    }
    const long start = target->XYToPosition(0, edit.row);
    // An edit for a row the target does not have is skipped.
    if (start < 0) continue;
    target->Replace(start, start + target->GetLineLength(edit.row), ToWx(edit.text));
  }
}

// Whether a copy is refused is decided by the target pane's index. A control that belongs to no
// pane is never refused.
bool NWayDiffViewerDialog::RefuseCopyInto(const wxTextCtrl* target) {
  for (size_t i = 0; i < sourcePanes.size(); ++i)
    if (sourcePanes[i].text == target) return RefusePaneWrite(i);
  return false;
}

}  // namespace Tarnwell
